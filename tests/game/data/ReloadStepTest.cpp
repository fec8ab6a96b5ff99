// What runs once a session start has loaded the records: nothing on the first
// start; after a reload that replaced the player's records, the migrations,
// the meta locks, the blessings and the saved timers read the new records.
// Also, on the same booted records, the save service's end-of-battle steps.
#include <gtest/gtest.h>

#include <limits>

#include "engine/io/SecureStore.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/core/CoreTestContext.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/time/Timer.h"
#include "game/core/time/TimerManager.h"
#include "game/data/CairnManager.h"
#include "game/data/IDataConfigurator.h"
#include "game/data/SaveGameService.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/KeptRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/WorldMetaLockManager.h"
#include "game/shop/BlessingsManager.h"

namespace {

// Boots the real record manager with the timer, remote config and save services around it, then
// adds the two components whose reread the tests watch.
class ReloadStepTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    // The in-memory store is put in place before the manager exists, so whatever starts afterwards
    // finds this one.
    engine::SecureStore::Set(&secure);
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    CreateContext([this](Services::ServiceLocator& services) {
      // The manager is passed by reference because its game object already exists, while the
      // others are handed over as owned pointers. It has to be created before this point, since
      // the timer manager takes its store from it.
      services.Add(*cairn)
          .Add(std::make_unique<RemoteConfigService>())
          .Add(std::make_unique<TimerManager>(cairn->TimerSaveStore()))
          .Add(std::make_unique<SaveGameService>(DataFolder()));
    });
    ASSERT_TRUE(Boot());
    // Created only after the boot, because the lock manager reads its record when it is created
    // and the records must be loaded by then.
    locks = engine::GameObject::Create("Locks")->AddComponent<WorldMetaLockManager>();
    blessings = engine::GameObject::Create("Blessings")->AddComponent<BlessingsManager>();
  }
  // The restart of a log-out or an account switch: every record read again from the files.
  void Reload() {
    // The reload reads the files again, so pending changes must be queued and the writes finished
    // first. Without the wait it could read the files as they were before the test's changes.
    cairn->SavePendingData();
    CairnStorage::WaitForLocalWrites();
    // This flag is what tells a reload from a plain restart. The scene load step clears it again,
    // so it has to be set before each reload.
    CairnManager::ReloadingGame = true;
    engine::Task<> reload = cairn->OnBeforeSceneLoadAsync("MainScene");
    ASSERT_TRUE(PumpUntil([&] { return reload.IsCompleted(); }));
    reload.Result();
  }

  engine::MemorySecureStore secure;
  CairnManager* cairn = nullptr;
  WorldMetaLockManager* locks = nullptr;
  BlessingsManager* blessings = nullptr;
};

TEST_F(ReloadStepTest, TheFirstStartCreatesTheOnlineClientsOnce) {
  ASSERT_NE(cairn->PlayerProfileManager(), nullptr);
  ASSERT_NE(cairn->LeaderboardManager(), nullptr);
  // Addresses are compared: the leaderboard must use the very same profile manager, not a second
  // one.
  EXPECT_EQ(&cairn->LeaderboardManager()->Profiles(), cairn->PlayerProfileManager());
  ::PlayerProfileManager* first = cairn->PlayerProfileManager();
  Reload();
  EXPECT_EQ(cairn->PlayerProfileManager(), first) << "a restart keeps them";
}

TEST_F(ReloadStepTest, AReloadRereadsMigrationsMetaLocksBlessingsAndTimers) {
  // Each entry is a key, the unlocked flag and the level. The one with an empty key is there to be
  // skipped.
  cairn->GetData<MetaSave>()->UnlockDetails = {{"RankOffers", true, 3}, {"", true, 1}};
  cairn->GetData<MetaSave>()->Save();
  cairn->GetData<MigrationData>()->Migration = "4.0.0";
  cairn->GetData<MigrationData>()->Save();
  // Health's timer id is BlessingsData_2_, so it belongs to slot 2 of the blessings. No save is
  // asked for here, as the reload itself has to carry the timer through the files.
  Timer::New(600, BlessingsManager::TimerId(BlessingType::Health));
  UnlockDetail detail;
  EXPECT_FALSE(locks->TryGetUnlockDetail("RankOffers", detail)) << "read at creation, before the change";

  Reload();
  EXPECT_FALSE(CairnManager::ReloadingGame);
  ASSERT_TRUE(locks->TryGetUnlockDetail("RankOffers", detail));
  EXPECT_TRUE(detail.IsUnlocked);
  EXPECT_EQ(detail.UnlockLevel, 3);
  EXPECT_FALSE(locks->TryGetUnlockDetail("", detail)) << "an entry without a key is skipped";
  // 4.0.0 was written to the file above, so 4.0.2 can only appear if the migrations ran after the
  // records were read again.
  EXPECT_EQ(cairn->GetData<MigrationData>()->Migration, "4.0.2") << "the migrations ran on the new records";
  EXPECT_EQ(cairn->GetData<SaveData::BlessingsData>()->Blessings[2].TimerId, "BlessingsData_2_");
  // Only Health had a timer. A blessing without one has no running timer after the reload either.
  EXPECT_NE(blessings->RunningTimer(BlessingType::Health), nullptr);
  EXPECT_EQ(blessings->RunningTimer(BlessingType::Speed), nullptr);
  std::shared_ptr<Timer> reloaded;
  EXPECT_TRUE(Timer::TryGet("BlessingsData_2_", reloaded)) << "the saved timer was loaded again";
}

TEST_F(ReloadStepTest, ARunningBoostScalesTheBattlesBaseHealthAndCoinsByItsLevel) {
  // Only slot 1 is raised. Currency then reads 1.6, while Health stays at 1.5.
  cairn->GetData<SaveData::BlessingsData>()->Blessings[1].Level = 2;
  // Both timers must exist before Load(), which picks up the ones already running.
  Timer::New(600, BlessingsManager::TimerId(BlessingType::Health));
  Timer::New(600, BlessingsManager::TimerId(BlessingType::Currency));
  blessings->Load();  // takes the running timers
  EXPECT_FLOAT_EQ(BlessingsManager::CurrentIncreaseMultiplier(BlessingType::Health), 1.5f);
  EXPECT_FLOAT_EQ(BlessingsManager::CurrentIncreaseMultiplier(BlessingType::Currency), 1.6f);
  EXPECT_EQ(BlessingsManager::CurrentIncreaseMultiplier(BlessingType::Speed), 1.0f) << "no boost runs";

  auto* states = engine::GameObject::Create("States")->AddComponent<GameStateManager>();
  auto* stats = engine::GameObject::Create("Stats")->AddComponent<GameWorldStatsManager>();
  stats->Attach(*states);
  // The fraction is dropped before the 10 is added: 3 + 10 = 13, and 13 x 1.5 = 19.5 gives 19.
  // Keeping 3.7 would give 20.55 and so 20. The value is set and the stats attached before the
  // state changes.
  stats->SetHealthSkillValue(3.7);
  states->SetGameState(GameStateManager::GameState::Store);
  EXPECT_EQ(stats->MaxHealth(), 19) << "floor((3 + 10) x 1.5)";
  EXPECT_EQ(stats->CurrentHealth(), 19);
}

// Takes the same steps as Reload() but leaves ReloadingGame unset. If the migrations ran here, the
// version would read 4.0.2.
TEST_F(ReloadStepTest, APlainRestartRereadsNothing) {
  cairn->GetData<MigrationData>()->Migration = "4.0.0";
  cairn->GetData<MigrationData>()->Save();
  cairn->SavePendingData();
  CairnStorage::WaitForLocalWrites();
  engine::Task<> restart = cairn->OnBeforeSceneLoadAsync("MainScene");
  ASSERT_TRUE(PumpUntil([&] { return restart.IsCompleted(); }));
  EXPECT_EQ(cairn->GetData<MigrationData>()->Migration, "4.0.0");
}

TEST_F(ReloadStepTest, TheEndOfABattleCountsTheLossKeepsTheClockAndLeavesOneMissionFlag) {
  auto* save = BaseGameContext::Get<SaveGameService>();
  GameParams& params = *cairn->GetData<GameParams>();
  params.Loses = std::numeric_limits<int32_t>::max();
  // This number ends up in the name of the mission flag, so the result below is stored under
  // LastMissionResult_7.
  params.AnalyticsTracking = 7;
  cairn->GetData<TutorialData>()->MissionResults = {{"LastMissionResult_6", true}, {"intro_done", true}};
  auto* state = engine::GameObject::Create("State")->AddComponent<GameStateManager>();
  state->SetGameState(GameStateManager::GameState::Combat);
  // 30 frames give 0.5, so each frame advances the clock by a sixtieth of a second.
  Frames(30);
  save->TrackEndGame(false);
  EXPECT_EQ(params.Loses, 0) << "the largest int wraps to 0";
  EXPECT_FLOAT_EQ(params.RunningLevelClock, 0.5f) << "30 frames of the fight";
  save->SetMissionResultFlags(false);
  // A reference to the live map, so the check after the win sees later changes as well. The older
  // LastMissionResult_6 is gone and the unrelated flag stays, which makes two entries.
  const auto& flags = cairn->GetData<TutorialData>()->MissionResults;
  EXPECT_EQ(flags.size(), 2u);
  EXPECT_FALSE(flags.at("LastMissionResult_7"));
  EXPECT_TRUE(flags.at("intro_done"));

  // A win clears the clock and halves the way to the bonus coins the legacy conversion stored.
  cairn->GetData<CurrencySave>()->CurrencyValues["BonusBlueCoins"] = 40;
  // With false as the second argument the win leaves the mission flags alone. Otherwise
  // LastMissionResult_7 would turn true.
  save->TrackEndGame(true, false);
  EXPECT_EQ(params.RunningLevelClock, 0);
  EXPECT_EQ(params.TrailingBonusBlueCoins, 20);
  EXPECT_FALSE(flags.at("LastMissionResult_7")) << "the flag was not asked for";
}

TEST_F(ReloadStepTest, TheStandInConfiguratorOnlyLogs) {
  DummyDataConfig dummy;
  dummy.ReloadGame();
  dummy.OnDataLoaded(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Fake game reload. This is a dummy implementation."));
  // The bool is written into the message as "True" with a capital letter.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "On Data Loaded, isReloading: True. This is a dummy implementation."));
}

}  // namespace
