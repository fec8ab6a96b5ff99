/*
 * Checks the way from a translation key to the text on screen. A JSON asset holds several sheets;
 * the selected one is mounted, and a key is looked up in it for a given language or the current
 * one, with English standing in for languages the sheet lacks. A forced language goes before the
 * one that was set, and without either the choice falls from the saved code to the system language
 * and then to English. Changing the sheet mounts the data again, and changing the language
 * refreshes the translator components. This state is global, so tests that try several set-ups
 * reset the engine between them.
 */
#include "game/core/localization/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Preferences.h"
#include "engine/loop/Application.h"
#include "engine/platform/SystemLanguage.h"
#include "game/core/localization/FormattedTranslator.h"
#include "game/core/localization/LocalizationIO.h"
#include "game/core/localization/LocalizationLanguageCode.h"
#include "game/core/localization/LocalizationService.h"
#include "game/core/localization/Translator.h"
#include "support/EngineTest.h"

namespace {

using namespace Orvane::Distribution;
using engine::LogLevel;

// The translations of a row stand in the order of languageCodes. "hello" is in both sheets with
// different English texts, so a test can see which sheet is mounted.
constexpr const char* kSheet = R"({
  "selectedSheetIndex": 0,
  "sheetVersions": [
    {"name": "Main", "languageCodes": ["EN", "FR", "JA"], "translationRows": [
      {"key": "hello", "translations": ["Hello", "Bonjour", "こんにちは"]},
      {"key": "wide", "translations": ["Wii", "Mmm", "WWW"]},
      {"key": "blank", "translations": ["", "", ""]},
      {"key": "langName", "translations": ["English", "Français", "日本語"]}
    ]},
    {"name": "Old", "languageCodes": ["EN"], "translationRows": [{"key": "hello", "translations": ["Hi"]}]}
  ]
})";

class LocalizationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Fixed to English, so that the results do not depend on the locale of the machine.
    engine::Platform::SetSystemLanguage(engine::SystemLanguage::English);
    UseSheet(kSheet);
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  // Writes the text as the asset and points the engine at its folder. It has to be called again
  // after ResetEngine.
  void UseSheet(const std::string& json) {
    std::filesystem::create_directories(dir_);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before anything loads it.
    std::ofstream(dir_ / "LocData.json") << json;
    engine::Application::SetAssetsPath(dir_.string());
  }
  // The test's name is part of the path, so tests running in parallel do not overwrite or delete
  // each other's sheet.
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               ("brassmoor-loc-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(LocalizationTest, BlankAndMissingKeys) {
  // A blank key gives an empty string and a warning, while an unknown key gives the key itself and
  // an error.
  EXPECT_EQ(Localization::GetTranslation("  "), "");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Translation key is empty"));
  EXPECT_EQ(Localization::GetTranslation("nope"), "nope");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Key: <color=cyan>nope</color> doesn't exist."));
  // The result is the unknown key handed back, not the translation of "hello", as the failed
  // KeyExist check below confirms.
  EXPECT_EQ(Localization::GetTranslation("Hello"), "Hello");  // keys are case-sensitive
  EXPECT_FALSE(Localization::KeyExist("Hello"));
  EXPECT_EQ(Localization::GetTranslation("blank", std::string("FR")), "");  // an empty cell stays empty
}

TEST_F(LocalizationTest, FontTagForLanguagesOutsideThePlainList) {
  EXPECT_EQ(Localization::GetTranslation("hello", std::string("FR")), "Bonjour");
  // Text in a language outside the plain list is wrapped in a font tag with a default outline
  // material.
  EXPECT_EQ(Localization::GetTranslation("hello", std::string("JA")),
            "<font=\"NotoSans\" material=\"NotoSans-Outline\">こんにちは</font>");
  LocalizationParameter outline;
  // A parameter lists materials by language code. The entry for the requested language replaces
  // the default material by its name, "M".
  outline.Parameters.push_back({"JA", std::make_shared<engine::Material>("M")});
  EXPECT_EQ(Localization::GetTranslation("hello", std::string("JA"), &outline),
            "<font=\"NotoSans\" material=\"M\">こんにちは</font>");
  LocalizationParameter other;
  // This entry is for Korean, so a Japanese lookup ignores it and keeps the default.
  other.Parameters.push_back({"KO", std::make_shared<engine::Material>("M")});
  EXPECT_EQ(Localization::GetTranslation("hello", std::string("JA"), &other),
            "<font=\"NotoSans\" material=\"NotoSans-Outline\">こんにちは</font>");
}

TEST_F(LocalizationTest, ALanguageTheSheetLacksReadsEnglish) {
  EXPECT_EQ(Localization::GetTranslation("hello", std::string("DE")), "Hello");
  // The text falls back to English, but the tag follows the requested language: KO is wrapped
  // although the word is English.
  EXPECT_EQ(Localization::GetTranslation("hello", std::string("KO")),
            "<font=\"NotoSans\" material=\"NotoSans-Outline\">Hello</font>");
}

TEST_F(LocalizationTest, LanguageChoice) {
  // Hungarian maps to EN, which the sheet has, so English is a normal result and no error is
  // logged. Korean maps to KO, which the sheet lacks, so English is then a fallback and is logged
  // as an error.
  struct Case {
    const char* saved;
    engine::SystemLanguage system;
    const char* expected;
    bool error;
  } cases[] = {
      {"FR", engine::SystemLanguage::Japanese, "FR", false},
      {"DE", engine::SystemLanguage::Japanese, "JA", false},  // saved code the sheet lacks
      {"", engine::SystemLanguage::French, "FR", false},
      {"", engine::SystemLanguage::Hungarian, "EN", false},
      {"", engine::SystemLanguage::Korean, "EN", true},
  };
  for (const auto& c : cases) {
    // The reset also affects the clock and the assets path, so both are set again before the saved
    // and the system language.
    engine::ResetEngine();
    engine::Time::SetClock(&clock);
    UseSheet(kSheet);
    engine::Preferences::SetString("Language", c.saved);
    engine::Platform::SetSystemLanguage(c.system);
    log.Clear();
    EXPECT_EQ(Localization::LanguageCode(), c.expected) << c.saved;
    EXPECT_EQ(log.Contains(LogLevel::Error, "KO is not defined in the localization registry. Switching to English as default."),
              c.error);
  }
}

TEST_F(LocalizationTest, SystemLanguageCodes) {
  using engine::SystemLanguage;
  // Languages without a code of their own, and Unknown, give EN. Chinese without a script counts
  // as simplified.
  struct Case {
    SystemLanguage language;
    const char* code;
  } cases[] = {{SystemLanguage::Hungarian, "EN"},        {SystemLanguage::ChineseTraditional, "ZH-TW"},
               {SystemLanguage::ChineseSimplified, "ZH-CN"}, {SystemLanguage::Chinese, "ZH-CN"},
               {SystemLanguage::Hebrew, "HE"},           {SystemLanguage::Portuguese, "PT"},
               {SystemLanguage::Unknown, "EN"}};
  for (const auto& c : cases) EXPECT_EQ(LocalizationLanguageCode::ToLanguageCode(c.language), c.code);
  // The encoding after the dot plays no part in the result, and a locale that names no language
  // gives Unknown.
  EXPECT_EQ(engine::Platform::LanguageOfLocale("fr_FR.UTF-8"), SystemLanguage::French);
  EXPECT_EQ(engine::Platform::LanguageOfLocale("zh_TW"), SystemLanguage::ChineseTraditional);
  EXPECT_EQ(engine::Platform::LanguageOfLocale("C"), SystemLanguage::Unknown);
}

TEST_F(LocalizationTest, ForcedLanguageWinsAndRightToLeft) {
  Localization::SetForcedLanguage("DE");
  // The later SetLanguage does not displace the forced code. The forced code is not checked
  // against the sheet either: DE is not in it.
  Localization::SetLanguage("FR");
  EXPECT_EQ(Localization::LanguageCode(), "DE");
  Localization::SetForcedLanguage("HE");
  EXPECT_TRUE(Localization::IsRightToLeftLanguage());
  Localization::SetForcedLanguage("AR");
  EXPECT_FALSE(Localization::IsRightToLeftLanguage());
}

TEST_F(LocalizationTest, RoughLengthAndLongestString) {
  // The length is a sum of character weights, not a count: these three characters give 6.
  EXPECT_EQ(Localization::GetRoughLength("Wil"), 6);
  EXPECT_EQ(Localization::GetRoughLength(""), 0);
  // The two characters weigh 4, while their UTF-8 form takes six bytes.
  EXPECT_EQ(Localization::GetRoughLength("日本"), 4);  // characters, not bytes
  EXPECT_EQ(Localization::GetLongestString("wide"), "Mmm");  // ties WWW: the first language wins
  EXPECT_EQ(Localization::GetLongestString("hello"), "Bonjour");
}

TEST_F(LocalizationTest, SheetSelection) {
  EXPECT_EQ(LocalizationIO::GetSheetNames(), (std::vector<std::string>{"Main", "Old"}));
  EXPECT_EQ(LocalizationIO::SheetIndexOf("Old"), 1);
  EXPECT_EQ(LocalizationIO::SheetIndexOf("Nope"), -1);
  int changes = 0;
  auto sub = LocalizationIO::sheetChanged().Subscribe([&] { ++changes; });
  // With two sheets the valid indexes are 0 and 1. Both -1 and 2 are ignored: the selection stays
  // and no event is raised.
  LocalizationIO::SelectSheet(-1);
  LocalizationIO::SelectSheet(2);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Localization::GetTranslation("hello"), "Hello");
  LocalizationIO::SelectSheet(1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Localization::GetTranslation("hello"), "Hi");  // re-mounted
  // Writing the field directly goes past the range check of SelectSheet, so the reader has to
  // cope: 7 is taken as 1, the last sheet. A negative stored index is refused instead, as the next
  // test shows.
  LocalizationIO::Data()->selectedSheetIndex = 7;
  EXPECT_EQ(LocalizationIO::Sheet()->name, "Old");  // past the end: the last sheet
}

TEST_F(LocalizationTest, BadAssetsLeaveNoSetAndEveryKeyMissing) {
  // In order: a row with fewer translations than languages, two codes that differ only in case, a
  // negative sheet index, no sheets at all, and text that is not JSON.
  const char* bad[] = {
      R"({"selectedSheetIndex": 0, "sheetVersions": [{"name": "S", "languageCodes": ["EN", "FR"],
          "translationRows": [{"key": "hello", "translations": ["Hello"]}]}]})",  // a missing column
      R"({"selectedSheetIndex": 0, "sheetVersions": [{"name": "S", "languageCodes": ["EN", "en"],
          "translationRows": []}]})",
      R"({"selectedSheetIndex": -1, "sheetVersions": [{"name": "S", "languageCodes": ["EN"], "translationRows": []}]})",
      R"({"selectedSheetIndex": 0, "sheetVersions": []})",
      R"({ not json)",
  };
  for (const char* json : bad) {
    engine::ResetEngine();
    UseSheet(json);
    log.Clear();
    EXPECT_FALSE(Localization::IsValid()) << json;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No valid Localization dataset could be load.")) << json;
    // Without a data set a lookup still works and gives back the key, so the interface shows keys
    // and does not fail.
    EXPECT_EQ(Localization::GetTranslation("hello"), "hello");
  }
  engine::ResetEngine();
  // A folder that does not exist ends the same way as a broken file.
  engine::Application::SetAssetsPath((dir_ / "nowhere").string());
  EXPECT_FALSE(Localization::IsValid());
}

TEST_F(LocalizationTest, TranslatorsFillTheirTextAndFollowLanguageChanges) {
  auto* go = engine::GameObject::Create("Label");
  auto* text = go->AddComponent<engine::Text>();
  auto* translator = go->AddComponent<Translator>();
  // Set before the first frame, in which the component fills its text.
  translator->key = "hello";
  auto* other = engine::GameObject::Create("Formatted");
  auto* otherText = other->AddComponent<engine::Text>();
  auto* formatted = other->AddComponent<FormattedTranslator>();
  formatted->_formatedString = "{0} / {1}";
  // The keys fill the placeholders by position: {0} takes "hello" and {1} takes "langName".
  formatted->keys = {"hello", "langName"};
  Frame();
  EXPECT_EQ(text->GetText(), "Hello");
  EXPECT_EQ(otherText->GetText(), "Hello / English");
  int changed = 0;
  auto sub = Localization::languageChanged().Subscribe([&] { ++changed; });
  // No frame runs after this call, so the components have to refresh their texts inside it.
  Localization::SetLanguage("FR");
  EXPECT_EQ(text->GetText(), "Bonjour");
  EXPECT_EQ(otherText->GetText(), "Bonjour / Français");
  EXPECT_EQ(changed, 1);
  // The closing brace is missing. This call returns normally, while the direct Translate call
  // below throws to its caller.
  formatted->SetFormattedString("{0");
  EXPECT_THROW(formatted->Translate(std::nullopt), engine::FormatException);
  EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
}

TEST_F(LocalizationTest, TheShippedAssetLoads) {
  // Drops the sheet folder that SetUp chose, so the shipped asset is loaded.
  engine::ResetEngine();
  EXPECT_TRUE(Localization::IsValid());
  EXPECT_EQ(Localization::GetTranslation("langName", std::string("FR")), "Français");
  // The lookup must leave placeholders in place, because they are filled in by a later formatting
  // step.
  EXPECT_NE(Localization::GetTranslation("l_wave").find("{1}"), std::string::npos);
  // Goes through each language the asset declares, so a language added without this text fails
  // here by its code.
  for (const auto& code : Localization::LanguageCodes())
    EXPECT_FALSE(Localization::GetTranslation("l_ok", code).empty()) << code;
}

TEST(LocalizationServiceTest, HandsOutParametersByName) {
  LocalizationParameterSettings settings;
  auto outline = std::make_shared<LocalizationParameter>();
  settings.LocalizationParameterKeys.push_back({LocalizationParameterName::OUTLINE, outline});
  // The service gets a pointer to the settings, which therefore have to outlive it.
  LocalizationService service(&settings);
  EXPECT_EQ(service.Name(), "LocalizationService");
  EXPECT_FALSE(service.IsInitialized());
  EXPECT_TRUE(service.InitializeAsync(nullptr).IsCompleted());
  EXPECT_TRUE(service.IsInitialized());
  // The very object from the settings is handed out, not a copy, and as a plain pointer without
  // ownership.
  EXPECT_EQ(service.GetLocalizationParameter(LocalizationParameterName::OUTLINE), outline.get());
  // A name that is not listed gives null, and so does a service without settings, so callers must
  // be ready for null.
  EXPECT_EQ(service.GetLocalizationParameter(LocalizationParameterName::NO_OUTLINE), nullptr);
  EXPECT_EQ(LocalizationService(nullptr).GetLocalizationParameter(LocalizationParameterName::OUTLINE), nullptr);
}

}  // namespace
