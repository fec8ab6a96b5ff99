/*
 * Maps the device language to a sheet code and picks the starting language from those a set holds.
 * Localization::Initialize calls GetLanguageCode after mounting the sheet, since the choice
 * depends on its columns.
 */
#include "game/core/localization/LocalizationLanguageCode.h"

#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace Orvane::Distribution::LocalizationLanguageCode {

std::string ToLanguageCode(engine::SystemLanguage language) {
  using engine::SystemLanguage;
  switch (language) {
    case SystemLanguage::Arabic: return std::string(_arabicLanguageCode);
    // General and simplified Chinese share "ZH-CN"; only traditional Chinese gives "ZH-TW".
    case SystemLanguage::Chinese: return std::string(_chineseLanguageCode);
    case SystemLanguage::ChineseSimplified: return std::string(_chineseSimplifiedLanguageCode);
    case SystemLanguage::ChineseTraditional: return std::string(_chineseTraditionalLanguageCode);
    case SystemLanguage::French: return std::string(_frenchLanguageCode);
    case SystemLanguage::German: return std::string(_germanLanguageCode);
    case SystemLanguage::Hebrew: return std::string(hebrewLanguageCode);
    case SystemLanguage::Indonesian: return std::string(_indonesianLanguageCode);
    case SystemLanguage::Italian: return std::string(_italianLanguageCode);
    case SystemLanguage::Japanese: return std::string(_japaneseLanguageCode);
    case SystemLanguage::Korean: return std::string(_koreanLanguageCode);
    case SystemLanguage::Portuguese: return std::string(_portugueseLanguageCode);
    case SystemLanguage::Russian: return std::string(_russianLanguageCode);
    case SystemLanguage::Spanish: return std::string(_spanishLanguageCode);
    case SystemLanguage::Thai: return std::string(_thaiLanguageCode);
    default: return std::string(englishLanguageCode);
  }
}

std::string SystemLanguageToLanguageCode() { return ToLanguageCode(engine::Platform::systemLanguage()); }

std::string GetLanguageCode(const LocalizationSet& set) {
  std::string saved = engine::Preferences::GetString("Language");
  // A saved code the set lacks is passed over without a log entry, and the preference itself is
  // left as it is. With "KO" saved, a French device and a set of EN and FR, the result is "FR".
  if (!saved.empty() && set.Has(saved)) return saved;
  std::string system = SystemLanguageToLanguageCode();
  if (set.Has(system)) return system;
  engine::Log::Error(engine::Strings::Format(_noRegistryDefaultMessage, system));
  // The last resort is not looked up in the set, so callers cannot take the returned code as proof
  // that such a column exists.
  return std::string(englishLanguageCode);
}

}  // namespace Orvane::Distribution::LocalizationLanguageCode
