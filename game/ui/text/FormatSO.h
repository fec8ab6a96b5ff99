#pragma once
// Per stat key: its names, icon, value template and display flags, with the
// colours of upgrades and downgrades (an authored asset).
#include <cstdint>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/core/Math.h"

struct FormatSettings {
  std::string LongName;
  std::string LocalizedLongName;  // a localisation key; may be empty
  std::string Acronym;
  std::string Icon;  // the sprite's name
  int16_t IconFontIndex = 0;
  bool RoundValue = false;    // shown rounded half to even
  bool IsPercentage = false;  // shown times 100
  std::string ValueFormat;    // both the main and the modifier value template

  // The acronym when asked; else the long name, translated when it has a key.
  std::string GetName(bool useAcronym) const;
};

class FormatSO {
 public:
  engine::Color UpgradeColor{0, 1, 0, 1};
  engine::Color DowngradeColor{1, 0, 0, 1};
  tsl::ordered_map<std::string, FormatSettings> Formats;  // by stat name

  // The key must exist: KeyNotFound otherwise.
  const FormatSettings& operator[](const std::string& key) const;
};
