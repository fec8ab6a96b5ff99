#pragma once
// The language codes the game knows and the choice of the language to use.
#include <string>
#include <string_view>

#include "engine/platform/SystemLanguage.h"
#include "game/core/localization/LocalizationSet.h"

namespace Orvane::Distribution::LocalizationLanguageCode {

inline constexpr std::string_view englishLanguageCode = "EN";
inline constexpr std::string_view hebrewLanguageCode = "HE";
inline constexpr std::string_view _arabicLanguageCode = "AR";
inline constexpr std::string_view _chineseLanguageCode = "ZH-CN";
inline constexpr std::string_view _frenchLanguageCode = "FR";
inline constexpr std::string_view _germanLanguageCode = "DE";
inline constexpr std::string_view _indonesianLanguageCode = "ID";
inline constexpr std::string_view _italianLanguageCode = "IT";
inline constexpr std::string_view _japaneseLanguageCode = "JA";
inline constexpr std::string_view _koreanLanguageCode = "KO";
inline constexpr std::string_view _portugueseLanguageCode = "PT";
inline constexpr std::string_view _russianLanguageCode = "RU";
inline constexpr std::string_view _spanishLanguageCode = "ES";
inline constexpr std::string_view _thaiLanguageCode = "TH";
inline constexpr std::string_view _chineseSimplifiedLanguageCode = "ZH-CN";
inline constexpr std::string_view _chineseTraditionalLanguageCode = "ZH-TW";
inline constexpr std::string_view _noRegistryDefaultMessage =
    "{0} is not defined in the localization registry. Switching to English as default.";

// The preference "Language" when the set holds it, else the system
// language's code when the set holds it, else "EN" (with an error naming
// the system language's code).
std::string GetLanguageCode(const LocalizationSet& set);
// The device's system language as a code; "EN" for every language without one.
std::string SystemLanguageToLanguageCode();
std::string ToLanguageCode(engine::SystemLanguage language);

}  // namespace Orvane::Distribution::LocalizationLanguageCode
