#pragma once
// Every text the player reads, by key. The texts come from the "LocData"
// asset, read on first use of anything here; the language is the player's
// saved choice, else the device's, else English. Texts in languages other
// than EN, FR, ID, DE, ES, IT and PT come wrapped in a font tag so the
// renderer draws them with a fallback font material.
//
// Lookups are hashed: a key is found in one look-up, with the same answers
// as a scan of the sheet's keys in order (the keys of a loaded sheet are unique).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "game/core/localization/LocalizationParameter.h"
#include "game/core/localization/LocalizationSet.h"

namespace Orvane::Distribution::Localization {

inline constexpr std::string_view _noLocalizationDatasetMessage = "No valid Localization dataset could be load.";
inline constexpr std::string_view _keyDoesNotExistMessage = "Key: <color=cyan>{0}</color> doesn't exist.";

// The text of `key`: the empty text (and a warning) for a blank key, the key
// itself (and an error) for a key the sheet lacks. A language the sheet
// lacks reads the English column. `logError` changes nothing: both are
// always logged.
std::string GetTranslation(std::string_view key, const std::optional<std::string>& languageCode = std::nullopt,
                           const LocalizationParameter* localizationParameter = nullptr, bool logError = true);
bool KeyExist(std::string_view key);
// Sets the chosen language without checking or saving it, then TranslateAll.
void SetLanguage(const std::string& langCode);
// Re-translates every active Translator, then every active FormattedTranslator,
// then raises languageChanged.
void TranslateAll();

engine::Event<>& languageChanged();
// A code that overrides the chosen language while it is not empty.
const std::string& ForcedLanguage();
void SetForcedLanguage(std::string code);

const LocalizationSet* Set();
const std::vector<std::string>& LanguageCodes();
const std::vector<std::string>& TranslationKeys();
bool IsValid();
// ForcedLanguage when set, else the chosen language ("EN" before initialisation).
std::string LanguageCode();
// Only "HE" counts as right-to-left.
bool IsRightToLeftLanguage();

// The widest text of the key over the languages (first wins a tie), for the debugger's layout checks.
std::string GetLongestString(std::string_view key);
// 4 for M W m w, 1 for I i l, 2 for anything else.
int32_t GetRoughLength(std::string_view word);

void Initialize();
void Mount();
void Dispose();

}  // namespace Orvane::Distribution::Localization
