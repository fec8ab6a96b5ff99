#pragma once
// The device's language, as the platform reports it. On this machine it is
// read from the locale environment (LC_ALL, LC_MESSAGES, LANG: "fr_FR.UTF-8"
// is French); tests set it. An engine reset reads the environment again.
#include <string_view>

namespace engine {

enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
  Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
  Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian,
  SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  ChineseSimplified, ChineseTraditional, Hindi, Unknown,
};

namespace Platform {
SystemLanguage systemLanguage();
void SetSystemLanguage(SystemLanguage language);
// The language of a locale name such as "pt_BR.UTF-8" or "zh_TW"; Unknown when unrecognised.
SystemLanguage LanguageOfLocale(std::string_view locale);
}  // namespace Platform

}  // namespace engine
