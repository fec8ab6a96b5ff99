// The debug console's options on a tester device: what the console lists,
// the interstitial switches and their keys, the install age, the daily-deal
// weekday, and the jumps to a chapter or a wave of the booted game.
#ifdef BRASSMOOR_DEBUG_TOOLS
#include "game/debug/DebugConsoleOptions.h"

#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "engine/platform/DebugConsole.h"
#include "game/app/modes/ModeManager.h"
#include "game/app/scenes/TransitionManager.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/Waves.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/GearService.h"
#include "game/debug/BootedCheatTest.h"
#include "game/sdk/AccessProcess.h"
#include "game/core/ads/FullScreenInterstitialRules.h"
#include "support/EngineTest.h"

namespace {

using Cheats::DebugConsoleOptions;
using engine::DebugConsole::Option;

// Runs without a booted game: SetUp registers the option container by hand, and the tests reach
// the options through the console by name, so the registration and lookup are exercised along with
// the option itself.
class DebugConsoleOptionsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::DebugConsole::AddOptionContainer(options);
  }
  // Looks the option up afresh on each call and returns a copy. An unknown name records a failure
  // but does not stop the test, which goes on with a default-constructed Option.
  static Option Shown(const std::string& name) {
    std::optional<Option> option = engine::DebugConsole::Find(name);
    EXPECT_TRUE(option) << name;
    return option ? *option : Option{};
  }
  // Created with the fixture, before SetUp hands it to the console.
  std::shared_ptr<DebugConsoleOptions> options = std::make_shared<DebugConsoleOptions>();
};

TEST_F(DebugConsoleOptionsTest, TheConsoleListsTheOptionsByCategoryAndSortOrder) {
  std::vector<std::string> progression;
  for (const Option& option : engine::DebugConsole::ShownOptions())
    if (option.category.starts_with("Progression")) progression.push_back(option.category + ":" + option.Shown());
  // The whole list is compared, so a new, renamed or reordered option in a Progression category
  // fails here until this list is updated.
  EXPECT_EQ(progression, (std::vector<std::string>{"Progression/Level:ChapterNumber", "Progression/Level:MissionNumber",
                                                   "Progression/Level:Load Progress", "Progression/Fight:WaveNumber",
                                                   "Progression/Fight:Fight Wave"}));
  EXPECT_EQ(Shown("ResetDailyChestPlacement").category, "RV Placement");
  EXPECT_EQ(Shown("ResetDiscordGems").category, "Settings");
}

// All five switches show on while nothing is stored, so the remote switches
// decide until one is changed; a change writes its key and logs it.
TEST_F(DebugConsoleOptionsTest, TheTriggerSwitchesWriteTheKeysTheInterstitialsObey) {
  for (const char* name : {"TriggerPreStore", "TriggerPostStore", "TriggerEndMatch", "TriggerExitGame", "TriggerQuestClaim"})
    EXPECT_TRUE(Shown(name).getSwitch()) << name;
  // The loop above has already read each switch, so the missing key also shows that displaying a
  // switch does not store its default.
  EXPECT_FALSE(engine::Preferences::HasKey("triggerEndMatch"));
  Shown("TriggerEndMatch").setSwitch(false);
  // The fallback of -1 is neither stored state, so a key that was never written cannot pass as off
  // or on.
  EXPECT_EQ(engine::Preferences::GetInt("triggerEndMatch", -1), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "triggerEndMatch = False"));
  FullScreenInterstitialRemoteConfig remote;
  // The remote switch is on while the stored value is 0, so the two disagree and the result shows
  // which one wins.
  remote.TriggerEndMatch = true;
  EXPECT_FALSE(FullScreenInterstitialRules(remote).IsTriggerOn("triggerEndMatch")) << "refused, whatever the remote says";

  Shown("EnableCallbackFail").setSwitch(true);
  EXPECT_EQ(engine::Preferences::GetInt("cheat_callback_fail", -1), 1);
  Shown("ResetAll").run();
  // The reset stores 1 under the five trigger keys instead of deleting them, so the device does
  // not return to the state with nothing stored. The callback key is the one that is removed.
  for (const char* id : {"triggerPreStore", "triggerPostStore", "triggerEndMatch", "triggerExitGame", "triggerQuestClaim"})
    EXPECT_EQ(engine::Preferences::GetInt(id, -1), 1) << id;
  EXPECT_FALSE(engine::Preferences::HasKey("cheat_callback_fail"));
  EXPECT_TRUE(Shown("EnableCallbackFail").getSwitch()) << "the console keeps the state it showed";
}

TEST_F(DebugConsoleOptionsTest, TheInstallAgesByTheHoursAskedAndNotWithoutAFirstLaunch) {
  // With no first launch stored, subtracting 24 hours from a default of 0 would write -86,400, so
  // applying the age has to leave the key absent.
  Shown("IncreaseInstallAgeHours").setInteger(24);
  Shown("ApplyIncreasedInstallAgeHours").run();
  EXPECT_FALSE(engine::Preferences::HasKey(DebugConsoleOptions::FIRST_LAUNCH_KEY)) << "no time before 1970 invented";
  constexpr int32_t launched = 1'700'000'000;
  engine::Preferences::SetInt(DebugConsoleOptions::FIRST_LAUNCH_KEY, launched);
  Shown("ApplyIncreasedInstallAgeHours").run();
  Shown("ApplyIncreasedInstallAgeHours").run();
  // Each run subtracts again from the stored value: 24 hours are 86,400 seconds, so two runs give
  // 1,700,000,000 - 172,800 = 1,699,827,200.
  EXPECT_EQ(engine::Preferences::GetInt(DebugConsoleOptions::FIRST_LAUNCH_KEY, 0), launched - 2 * 86'400);
  Shown("IncreaseInstallAgeHours").setInteger(0);
  Shown("ApplyIncreasedInstallAgeHours").run();
  EXPECT_EQ(engine::Preferences::GetInt(DebugConsoleOptions::FIRST_LAUNCH_KEY, 0), launched - 2 * 86'400);
  Shown("ResetInstallAgeHours").run();
  // The reset has to store a later time. Merely deleting the key would make this read return the
  // fallback 0 and fail.
  EXPECT_GT(engine::Preferences::GetInt(DebugConsoleOptions::FIRST_LAUNCH_KEY, 0), launched);
}

TEST_F(DebugConsoleOptionsTest, TheWeekdayButtonsCountFromSunday) {
  // Both ends of the range are covered, Sunday as 0 and Saturday as 6. The fallback of -9 below
  // lies outside it, so an unwritten key cannot match a day.
  const std::pair<const char*, int32_t> days[] = {{"SetSunday", 0}, {"SetMonday", 1}, {"SetWednesday", 3}, {"SetSaturday", 6}};
  for (auto [name, day] : days) {
    Shown(name).run();
    EXPECT_EQ(engine::Preferences::GetInt("daily_deals_cheat_day", -9), day) << name;
  }
}

// In the booted game: the options exist only on a tester device; the jumps
// restart at the chosen chapter or play the chosen wave.
class BootedConsoleTest : public cheat_test::BootedCheatTest {};

// Boots without the SetTrustedUser call that the two tests below make first.
TEST_F(BootedConsoleTest, APlayersDeviceGetsNoOptions) {
  ASSERT_NO_FATAL_FAILURE(BootIntoMenu(10));
  EXPECT_TRUE(engine::DebugConsole::OptionContainers().empty());
  EXPECT_FALSE(engine::DebugConsole::IsInitialized());
}

TEST_F(BootedConsoleTest, LoadProgressPutsThePlayerAtTheChapterAndMissionAndRestarts) {
  // Has to precede the boot, because the options are added during start-up.
  AccessProcess::SetTrustedUser(true);  // a tester's device from the start
  ASSERT_NO_FATAL_FAILURE(BootIntoMenu(10));
  ASSERT_EQ(engine::DebugConsole::OptionContainers().size(), 1u) << "added once, at start-up";
  EXPECT_TRUE(engine::DebugConsole::IsInitialized());
  // The console keeps ownership and this is a borrowed pointer. The cast yields null if the
  // container is of another type, hence the assertion that follows.
  auto* options = dynamic_cast<DebugConsoleOptions*>(engine::DebugConsole::OptionContainers()[0].get());
  ASSERT_NE(options, nullptr);
  auto* params = CairnManager::Find<GameParams>();
  auto* variables = CairnManager::Find<GameVariables>();
  ASSERT_TRUE(params && variables);
  // A chapter below the valid range must be refused before anything is written, so the progress is
  // still the 10 it was after the boot.
  options->ChapterNumber = -3;
  options->LoadProgressionChapter();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Should never get here"));
  EXPECT_EQ(params->AnalyticsTracking, 10) << "nothing changed";

  options->ChapterNumber = 2;
  options->MissionNumber = 3;
  options->LoadProgressionChapter();
  const ChapterSettings& first = ChaptersProgressionSettings::Current().Chapters().at(0);
  // The console counts from 1 and the stored values from 0: chapter 2 becomes SceneOn 1 and
  // mission 3 becomes Level 2. AnalyticsTracking runs on across chapters, so it is all the levels
  // of the first chapter plus 2.
  EXPECT_EQ(std::tuple(params->AnalyticsTracking, params->SceneOn, params->OverScene, variables->Level,
                       variables->FirstTutorial, params->NumFails),
            std::tuple(first.LevelCount() + 2, 1, 0, 2, true, 0))
      << "chapter 2 of the first pass";
  EXPECT_TRUE(Reloads());
}

TEST_F(BootedConsoleTest, FightWaveStartsABattleAndSkipsToTheWave) {
  AccessProcess::SetTrustedUser(true);  // a tester's device from the start
  ASSERT_NO_FATAL_FAILURE(BootIntoMenu(10));
  BaseGameContext::Get<GearService>()->SetIgnoreDeckSlotRestrictions(true);  // the booted deck is not full
  ASSERT_FALSE(engine::DebugConsole::OptionContainers().empty());
  auto* options = dynamic_cast<DebugConsoleOptions*>(engine::DebugConsole::OptionContainers()[0].get());
  ASSERT_NE(options, nullptr);
  options->WaveNumber = 4;
  options->FightWaveNumber();
  // The manager is looked up again on every poll, and a missing one counts as not ready yet, so
  // the wait tolerates the change of mode.
  ASSERT_TRUE(RunUntil([] {
    auto* modes = engine::Object::FindObjectOfType<ModeManager>();
    return modes && dynamic_cast<Gameplay*>(modes->CheatCurrentMode());
  }));
  GameProgressManager* progress = GameProgressManager::Instance();
  ASSERT_NE(progress, nullptr);
  // The tester closes the first wave's shop; the skip waits for the fight.
  Frames(5);
  // Five frames into the battle the jump is still pending, so the index has not moved.
  EXPECT_EQ(progress->FightIndex, 0);
  auto* shop = engine::Object::FindObjectOfType<PurchaseShopController>();
  ASSERT_NE(shop, nullptr);
  // The fight is started once the game state is Store, not as soon as the shop object exists.
  ASSERT_TRUE(RunUntil([&] { return GameStateManager::Instance()->CurrentGameState() == GameStateManager::GameState::Store; }));
  shop->StartFight();
  auto* battle = dynamic_cast<Gameplay*>(engine::Object::FindObjectOfType<ModeManager>()->CheatCurrentMode());
  // WaveNumber 4 is index 3. The wait accepts 3 or more, so a skip that overshoots ends it at once
  // and is caught by the exact check below.
  ASSERT_TRUE(RunUntil([&] { return battle->Waves()->WaveIndex() >= 3; }, 600))
      << progress->FightIndex << " " << battle->Waves()->WaveIndex();
  // The extra frames give a skip that fails to stop time to move past index 3.
  Frames(30);
  EXPECT_EQ(battle->Waves()->WaveIndex(), 3) << "the fourth wave is played";
}

}  // namespace
#endif
