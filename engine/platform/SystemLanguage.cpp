/*
 * Answers which language the device uses: an override wins if one is set, otherwise the locale
 * environment variables decide, read afresh on each call. The override lives in one function-local
 * static that an engine reset clears. Locale names are checked for special Chinese territories
 * first, then looked up in a table of language codes.
 */
#include "engine/platform/SystemLanguage.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "engine/loop/Player.h"

namespace engine::Platform {

namespace {

std::optional<SystemLanguage>& Override() {
  static std::optional<SystemLanguage> language;
  // This static's initialiser runs once, on the first call, so the reset hook is added a single
  // time; the lambda needs no capture because `language` is static.
  static const bool registered = (AddResetHook([] { language.reset(); }), true);
  (void)registered;
  return language;
}

SystemLanguage FromEnvironment() {
  // The first variable that is set and not empty decides, even if its locale is unrecognised:
  // LC_ALL=C gives Unknown without a look at LANG.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return LanguageOfLocale(value);
  return SystemLanguage::Unknown;
}

}  // namespace

SystemLanguage LanguageOfLocale(std::string_view locale) {
  // These checks must come before the table, whose "zh" entry would otherwise catch them; "zh_MO"
  // falls through to plain Chinese.
  if (locale.substr(0, 5) == "zh_TW" || locale.substr(0, 5) == "zh_HK") return SystemLanguage::ChineseTraditional;
  if (locale.substr(0, 5) == "zh_CN" || locale.substr(0, 5) == "zh_SG") return SystemLanguage::ChineseSimplified;
  static constexpr std::pair<std::string_view, SystemLanguage> codes[] = {
      {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
      {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
      {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
      {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},
      {"fo", SystemLanguage::Faroese},    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
      {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
      {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian},
      {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
      {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian},
      {"no", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
      {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian},
      {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
      {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
      {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
      {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},
  };
  // "fr_FR.UTF-8" leaves "fr"; without a separator the whole name is compared. The match is exact
  // and case-sensitive.
  std::string_view prefix = locale.substr(0, locale.find_first_of("_.@"));
  for (const auto& [code, language] : codes)
    if (prefix == code) return language;
  return SystemLanguage::Unknown;
}

SystemLanguage systemLanguage() {
  auto& language = Override();
  // An override of Unknown still counts as set and hides the environment.
  return language ? *language : FromEnvironment();
}

void SetSystemLanguage(SystemLanguage language) { Override() = language; }

}  // namespace engine::Platform
