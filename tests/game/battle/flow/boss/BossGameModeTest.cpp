/*
 * Checks boss battles as a gameplay mode: what a win or a loss pays, how progress and the lock
 * move on, and what the mode reports to saves, discounts, analytics and fight generation. Play
 * enters the mode with a mission and makes it the current one, starting boss mode first if the
 * test has not done so. Results are read from the save records the mode writes to. A test that
 * needs its own mission list has to call Start before Play.
 */
#include "game/battle/flow/boss/BossGameplayImplementation.h"

#include <gtest/gtest.h>

#include "game/battle/flow/FightGeneratorService.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/boss/BossTestSupport.h"
#include "game/core/events/NotificationEventData.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"

namespace {

class BossGameModeTest : public boss_test::BossContextTest {
 protected:
  void SetUp() override {
    BossContextTest::SetUp();
    Save().FirstTimePlaying = true;
  }
  void TearDown() override {
    // The current mode is a plain pointer to the object owned here, so it is cleared before the
    // mode is destroyed. The mode in turn uses the boss service, so it goes before the base class
    // tears down.
    if (GameplayModes::Current() == mode.get()) GameplayModes::SetCurrent(nullptr);
    mode.reset();
    BossContextTest::TearDown();
  }
  void Start(BossMissionSettingsSO missions = boss_test::Missions()) {
    StartBossMode(std::move(missions));
    mode = std::make_unique<BossGameplayImplementation>(BossGameplayImplementationSettings{}, boss.get());
  }
  void Play(size_t mission) {
    // Keeps a mode that Start has already built, and with it the mission list passed there.
    if (!mode) Start();
    const BossGameplayImplementationArgs args(MissionAt(mission));
    mode->OnGameplayImplementationEnter(&args);
    GameplayModes::SetCurrent(mode.get());
  }
  // Returns a copy, so emptying the result would not touch the save; tests clear the record
  // itself.
  std::vector<PendingReward> Pending() { return cairn->GetData<RewardsSave>()->PendingReward; }
  static std::vector<double> Amounts(const std::vector<PendingReward>& rewards) {
    std::vector<double> amounts;
    for (const PendingReward& reward : rewards) amounts.push_back(reward.Amount);
    return amounts;
  }

  std::unique_ptr<BossGameplayImplementation> mode;
};

TEST_F(BossGameModeTest, ALossPaysTheShareOfTheLosingRewardsAndNeverAdvances) {
  Play(0);
  // Level 0 pays 10 and 100 blue coins, and 7 green coins on a win only.
  mode->GivePendingRewards(0.7f, false);
  // Amounts are cut, not rounded: 0.7f lies slightly below 0.7, so 10 and 100 become 6 and 69. The
  // green coins are missing because they are paid on a win only.
  EXPECT_EQ(Amounts(Pending()), (std::vector<double>{6, 69}));
  EXPECT_EQ(Pending()[0].Location, static_cast<int32_t>(TransactionLocation::LevelLosingRewards));
  cairn->GetData<RewardsSave>()->PendingReward.clear();

  for (float share : {1.0f, 1.7f}) mode->GivePendingRewards(share, false);
  EXPECT_EQ(Amounts(Pending()), (std::vector<double>{10, 100, 10, 100})) << "the share is clamped to 1";
  EXPECT_EQ(Save().GetProgress("Wolf"), 0);
  cairn->GetData<RewardsSave>()->PendingReward.clear();

  // A negative share counts as 0 and pays nothing. At 0.05 the 10 coins become 0.5 and drop out,
  // while the 100 coins leave 5.
  for (float share : {-0.5f, 0.05f}) mode->GivePendingRewards(share, false);
  EXPECT_EQ(Amounts(Pending()), (std::vector<double>{5})) << "amounts below 1 are left out";
}

TEST_F(BossGameModeTest, AWinPaysTheLevelJustWonThenAdvancesAndLocksTheBossForItsDuration) {
  Play(0);
  mode->OnWin();
  mode->GivePendingRewards(1.0f, true);
  // These are the rewards of level 0, although the progress read afterwards is already 1.
  EXPECT_EQ(Amounts(Pending()), (std::vector<double>{10, 100, 7}));
  for (const PendingReward& reward : Pending())
    EXPECT_EQ(reward.Location, static_cast<int32_t>(TransactionLocation::BossRewards));
  EXPECT_EQ(Save().GetProgress("Wolf"), 1);
  std::shared_ptr<Timer> lock;
  ASSERT_TRUE(Timer::TryGet("boss_chapter_Wolf", lock));
  EXPECT_EQ(lock->TimeLeft, engine::TimeSpan(1, 0, 0));

  // Ten minutes pass, so a lock that merely kept running would read 50 minutes instead of the full
  // hour.
  Frames(600, 1.0);
  mode->OnWin();
  std::shared_ptr<Timer> again;
  ASSERT_TRUE(Timer::TryGet("boss_chapter_Wolf", again));
  EXPECT_EQ(again->TimeLeft, engine::TimeSpan(1, 0, 0)) << "a second win replaces the running lock";
  // The first timer is still held by this test, so its address cannot be reused and the comparison
  // is meaningful.
  EXPECT_NE(again, lock);
}

TEST_F(BossGameModeTest, TheModeAnswersFromTheMissionBeingPlayed) {
  Save().BossProgress = {{"Wolf", 5}, {"Golem", 2}};
  Play(1);
  EXPECT_EQ(mode->GetRewardedAdButtonId(), "Boss");
  // Golem is at list position 1 with three levels a tier and progress 2, which gives 5. The
  // chapter level below is the plain progress, 2.
  EXPECT_EQ(mode->GetProgressionLevel(), 2 + 3 * 1);
  EXPECT_EQ(mode->GetChapterLevel(), 2);
  EXPECT_EQ(mode->GetNumberOfLevel(ScriptableLevel()), 4);
  EXPECT_EQ(mode->GetTotalLevel(), 1);
  ASSERT_NE(mode->GetCurrentChapterData(), nullptr);
  EXPECT_EQ(mode->GetCurrentChapterData()->ID, "boss_chapter_Golem");
  EXPECT_FALSE(mode->IsCollectX2Activated());
  EXPECT_TRUE(mode->IsMultipleRewardRVDailyActivated());
  EXPECT_TRUE(mode->ShouldUseAlternativeRevive());
  EXPECT_FALSE(mode->ShouldDelaySpawnGemGearLevel());

  // The exit forgets the mission. Entering with arguments of another mode must not bring it back,
  // and the chapter data is then null instead of stale.
  mode->OnGameplayImplementationExit();
  const DefaultGameplayImplementationArgs chapterArgs;
  mode->OnGameplayImplementationEnter(&chapterArgs);
  EXPECT_EQ(mode->CurrentMission(), nullptr) << "other arguments leave the mission the exit cleared";
  EXPECT_EQ(mode->GetCurrentChapterData(), nullptr);
}

TEST_F(BossGameModeTest, RecordsNotificationsAndDiscountsMarkTheBattleAsABossBattle) {
  Play(0);
  mode->SaveExitStateInfos(GameStateManager::GameState::FailGame);
  const GameVariables& variables = *cairn->GetData<GameVariables>();
  EXPECT_TRUE(variables.CombatWasBossLevel);
  // The boss result goes into a field of its own, so it is not taken for the result of a chapter
  // battle.
  EXPECT_EQ(variables.LastCombatState, -1);
  EXPECT_EQ(variables.LastBossCombatState, 3);

  NotificationEventData data;
  mode->SetBossLevelNotification(data);
  EXPECT_EQ(mode->GetAddQuestGoalProgressSubType(data), 608505119);

  GameParams& params = *cairn->GetData<GameParams>();
  // The extra chance starts with the second failure and does not grow after it: 5 failures give
  // the same 10 as 2.
  for (auto [fails, chance] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 10}, std::pair{5, 10}}) {
    params.NumFails = fails;
    EXPECT_EQ(mode->ComputeExtraDiscountChance(), chance) << fails;
  }
}

TEST_F(BossGameModeTest, TheWaveAnalyticsCarryTheLastUnlockedBossFieldsInOrder) {
  Play(0);
  Save().BossProgress = {{"Wolf", 6}};
  SetTickets(20);
  // Collects the keys in iteration order, so the comparison covers the order of the fields as well
  // as their names.
  auto keys = [](const IGameplayImplementation::EventData& data) {
    std::vector<std::string> names;
    for (auto it = data.begin(); it != data.end(); ++it) names.push_back(it.key());
    return names;
  };
  IGameplayImplementation::EventData withTickets = IGameplayImplementation::EventData::object();
  mode->CollectExtraEventDataOnStartWave(withTickets);
  EXPECT_EQ(keys(withTickets), (std::vector<std::string>{"boss_id", "chapter", "boss_current_level", "boss_max_level",
                                                         "boss_revive_count", "boss_ng_level", "boss_ticket_count",
                                                         "boss_ticket_max"}));
  EXPECT_EQ(withTickets["boss_id"], "Golem") << "the last unlocked boss, not the one played";
  EXPECT_EQ(withTickets["chapter"], 1);
  // Golem has no progress saved, and the reported level counts from 1.
  EXPECT_EQ(withTickets["boss_current_level"], 1);
  EXPECT_EQ(withTickets["boss_max_level"], 3);
  EXPECT_EQ(withTickets["boss_ticket_count"], 20.0);
  EXPECT_EQ(withTickets["boss_ticket_max"], 35.0);

  // The same object is filled a second time: all 8 keys exist already, so each is refused with an
  // error in the log and none is added.
  mode->CollectExtraEventDataOnEndWave(withTickets);
  EXPECT_EQ(withTickets.size(), 8u) << "a key already there keeps its value";
  EXPECT_GE(log.Count(engine::LogLevel::Error), 8u);

  RemoteConfigServiceExtension::GetRemoteConfiguration<ABTesting_BossModeImprovement>().NewBossTicketSystem = false;
  IGameplayImplementation::EventData withoutTickets = IGameplayImplementation::EventData::object();
  mode->CollectExtraEventDataOnEndWave(withoutTickets);
  // The two ticket fields are left out when the ticket system is off.
  EXPECT_EQ(withoutTickets.size(), 6u);
}

TEST_F(BossGameModeTest, FightPowerComesFromTheLevelEquivalentAndTheBossLevelsList) {
  Save().BossProgress = {{"Wolf", 5}, {"Golem", 3}, {"Count", 3}};
  BossMissionSettingsSO list;
  // Both bosses have 10 levels a tier, so Count at list position 1 with progress 3 lands on 10 + 3
  // = 13.
  list.AllBossMissions = {boss_test::Mission("Wolf"), boss_test::Mission("Count")};
  Start(std::move(list));
  Play(1);
  // Mission 1, tier 0, level 3: level equivalent 13, chapter level 3.
  ASSERT_EQ(mode->GetProgressionLevel(), 13);
  ASSERT_EQ(mode->GetChapterLevel(), 3);
  Fights fights;
  for (int i = 0; i < 5; ++i) fights.push_back(std::make_shared<FightDetail>());
  double minimum = 0, maximum = 0;
  // Required power 20950 at 13: a deck of 20900 lies halfway through the threshold of 100.
  FightGeneratorService::CalculateWavesPower(fights, *mode, 20900, minimum, maximum);
  EXPECT_EQ(minimum, 986);
  EXPECT_EQ(maximum, 1282);
  std::vector<double> powers;
  for (const auto& fight : fights) powers.push_back(fight->FightGearPower);
  // The deck is 50 short with a threshold of 100, so the base is the middle of 986 and 1282, which
  // is 1134. The multipliers 3, 2.5, 3, 3.5 and 3 belong to chapter level 3; the list for 13 would
  // start with 3 and 3.5.
  EXPECT_EQ(powers, (std::vector<double>{3402, 2835, 3402, 3969, 3402}));
}

}  // namespace
