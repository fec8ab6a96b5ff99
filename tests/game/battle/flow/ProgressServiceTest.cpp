#include "game/battle/flow/ProgressService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Exceptions.h"
#include "game/app/context/BrassmoorContextSettings.h"
#include "game/battle/flow/GameplayService.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CoreRecords.h"
#include "support/EngineTest.h"

namespace {

TEST(ProgressService, ConvertsBetweenMissionsAndFlatIndices) {
  ProgressService progress({10, 12, 8});
  EXPECT_EQ(progress.GetIndex(1, 0), 10);
  EXPECT_EQ(progress.GetIndex(2, 7), 29);
  EXPECT_EQ(progress.GetIndex(3, 0), 30);  // the first chapter again, on the second pass
  EXPECT_EQ(progress.GetIndex(29), (std::pair<int32_t, int32_t>{2, 7}));
  EXPECT_EQ(progress.GetIndex(30), (std::pair<int32_t, int32_t>{0, 0}));
  EXPECT_THROW(progress.GetIndex(0, 10), engine::ArgumentException);
  EXPECT_THROW(progress.GetIndex(-1, 0), engine::ArgumentException);
  EXPECT_THROW(progress.GetIndex(-1), engine::ArgumentException);
}

// A progression without levels would walk forever: it is refused instead.
TEST(ProgressService, AProgressionWithoutLevelsIsRefused) {
  EXPECT_THROW(ProgressService().GetIndex(0, 0), engine::ArgumentException);
  EXPECT_THROW(ProgressService({0, 0}).GetIndex(3), engine::ArgumentException);
  EXPECT_EQ(ProgressService().LevelsOf(2), 0);
}

// The context's progression service over assets of the test's own: a normal
// progression of chapters of 2 and 3 levels, and a first-time variant whose
// text each case gives.
class ProgressContextServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(dir_);
    Write("Normal.json",
          R"({"ProgressionName": "Normal", "chapters": [{"Levels": ["a", "b"]}, {"Levels": ["c", "d", "e"]}]})");
    engine::Application::SetAssetsPath(dir_.string());
    settings.ProgressionSettings = "Normal.json";
  }
  void TearDown() override {
    ftue.Activate = false;
    EngineTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  // Initialises a service of these settings; the name of the progression it
  // put in force, which it counts too.
  std::string Initialize() {
    ProgressContextService service(settings);
    engine::Task<> init = service.InitializeAsync(nullptr);
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    const ChaptersProgressionSettings& current = ChaptersProgressionSettings::Current();
    EXPECT_EQ(service.Progression().TotalChapters(), current.TotalChapters());
    for (int32_t chapter = 0; chapter < current.TotalChapters(); ++chapter)
      EXPECT_EQ(service.Progression().LevelsOf(chapter), current.chapters[static_cast<size_t>(chapter)].LevelCount());
    return current.ProgressionName;
  }

  BrassmoorContextSettings settings;
  ABTestingFTUE& ftue = RemoteConfigOrDefaults<ABTestingFTUE>();
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               ("brassmoor-progress-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// The first-time progression is played only under its switch, and only when
// its asset holds a level to play; otherwise the error names it and the normal
// progression is played.
TEST_F(ProgressContextServiceTest, TheFirstTimeProgressionIsPlayedUnderItsSwitchWhenItHasLevels) {
  const char* kFirstTime = R"({"ProgressionName": "AbFtue", "chapters": [{"Levels": ["a"]}]})";
  struct Case {
    const char* name;
    bool activate;
    std::optional<std::string> text;  // none: no such asset
    const char* played;
    bool error;
  } cases[] = {
      {"off", false, kFirstTime, "Normal", false},
      {"on", true, kFirstTime, "AbFtue", false},
      {"missing", true, std::nullopt, "Normal", true},
      {"malformed", true, "{ \"chapters\": [", "Normal", true},
      {"not a progression", true, R"({"ProgressionName": "AbFtue", "chapters": 5})", "Normal", true},
      {"without levels", true, R"({"ProgressionName": "AbFtue", "chapters": [{"Levels": []}]})", "Normal", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.ProgressionSettingsAbFtue = std::string(c.name) + ".json";
    if (c.text) Write(settings.ProgressionSettingsAbFtue, *c.text);
    ftue.Activate = c.activate;
    EXPECT_EQ(Initialize(), c.played);
    const std::string fallback = "progression " + settings.ProgressionSettingsAbFtue + " has no level";
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, fallback), c.error);
  }
}

// Without settings (the game modes' stand-in outside a context) the progression
// in force stays.
TEST_F(ProgressContextServiceTest, WithoutSettingsTheProgressionInForceStays) {
  ftue.Activate = true;
  ChaptersProgressionSettings::SetCurrent(ChaptersProgressionSettings::FromText(R"({"ProgressionName": "Set"})"));
  ProgressContextService service;
  engine::Task<> init = service.InitializeAsync(nullptr);
  EXPECT_EQ(ChaptersProgressionSettings::Current().ProgressionName, "Set");
  EXPECT_EQ(service.Progression().TotalChapters(), 0);
}

}  // namespace
