#pragma once
// Debug builds only: steps through the sheet's languages (key L) and shows
// the widest text of every key in any language (key O), to check layouts.
// Created by Localization on its first use; kept across scene loads.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Orvane::Distribution {

class LocalizationDebugger : public engine::Behaviour {
 public:
  static constexpr char _debugKeyForNextLanguage = 'L';
  static constexpr char _debugKeyForLongestStringMode = 'O';

  bool longestStringModeEnabled = false;

  // Key L: longest-string mode off, force the next language of the sheet, TranslateAll.
  void NextLanguage();
  // Key O: longest-string mode on, TranslateAll.
  void EnableLongestStringMode();

 protected:
  void Awake() override;

 private:
  int32_t _forcedIndex = -1;
  std::vector<std::string> _languageCodes;
};

}  // namespace Orvane::Distribution
