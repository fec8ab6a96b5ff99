/*
 * Steps a forced language through a copy of the sheet's codes taken in Awake. Each change is
 * followed by TranslateAll, since setting the code or the flag refreshes no text.
 */
#include "game/core/localization/LocalizationDebugger.h"

#include "game/core/localization/Localization.h"

namespace Orvane::Distribution {

void LocalizationDebugger::Awake() {
  _languageCodes = Localization::LanguageCodes();
  engine::Object::DontDestroyOnLoad(this);
}

void LocalizationDebugger::NextLanguage() {
  if (_languageCodes.empty()) return;
  longestStringModeEnabled = false;
  // From -1 the first step gives 0; with 3 codes, 2 wraps to 0.
  _forcedIndex = (_forcedIndex + 1) % static_cast<int32_t>(_languageCodes.size());
  Localization::SetForcedLanguage(_languageCodes[_forcedIndex]);
  Localization::TranslateAll();
}

void LocalizationDebugger::EnableLongestStringMode() {
  longestStringModeEnabled = true;
  Localization::TranslateAll();
}

}  // namespace Orvane::Distribution
