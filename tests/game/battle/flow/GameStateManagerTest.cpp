/*
 * Checks the manager that holds the battle's state: its announcements, its single instance, the
 * mini-boss flags it clears on creation and its mission clock. Creating the component is enough to
 * register it as the instance, and its clock takes its start from the player's record at that
 * moment. State changes then go through SetGameState, and frames advance the clock if the state
 * allows it.
 */
#include "game/battle/flow/GameStateManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/time/Time.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "support/EngineTest.h"

namespace {

using State = GameStateManager::GameState;

class GameStateManagerTest : public testing_support::EngineTest {
 protected:
  GameStateManager* Make(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<GameStateManager>();
  }
};

// Setting Combat twice is heard twice, so a listener must cope with a state it is already in.
TEST_F(GameStateManagerTest, EverySetIsAnnouncedEvenWithoutAChange) {
  GameStateManager* manager = Make("State");
  EXPECT_EQ(GameStateManager::Instance(), manager);
  EXPECT_EQ(manager->CurrentGameState(), State::Pregame);
  std::vector<State> heard;
  auto sub = manager->OnStateChanged.Subscribe([&](State s) { heard.push_back(s); });
  manager->SetGameState(State::Combat);
  manager->SetGameState(State::Combat);
  manager->SetGameState(State::WinGame);
  EXPECT_EQ(heard, (std::vector<State>{State::Combat, State::Combat, State::WinGame}));
  // Pins the enumerator's number, so inserting or reordering states before it fails here.
  EXPECT_EQ(static_cast<int>(State::PregameLoading), 6);
}

// Each manager, the duplicate too, starts its scene without a mini-boss.
TEST_F(GameStateManagerTest, ASecondManagerLogsAndRemovesItselfButStillClearsTheMiniBossFlags) {
  // References to the shared flags themselves, so they show the clearing without being read again.
  auto& thisWave = EnemyMiniBossController::MiniBossThisWave();
  auto& defeated = EnemyMiniBossController::MiniBossDefeatedThisWave();
  thisWave = defeated = true;  // the last battle ended in a mini-boss wave
  GameStateManager* first = Make("First");
  EXPECT_FALSE(thisWave);
  EXPECT_FALSE(defeated);
  int calls = 0;
  auto sub = first->OnStateChanged.Subscribe([&](State) { ++calls; });
  // Set once more, because the first manager has already cleared them and the second one's effect
  // would not show.
  thisWave = defeated = true;
  Make("Second");
  EXPECT_FALSE(thisWave);
  EXPECT_FALSE(defeated);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Instance of this singleton already exists! New: Second | Existing: First"));
  // Lets the duplicate's removal go through before the instance is checked again.
  Frame();
  EXPECT_EQ(GameStateManager::Instance(), first);
  first->SetGameState(State::Store);
  EXPECT_EQ(calls, 1);
}

// A frame is 1/60 of a second. Pregame and PregameLoading add nothing; then 60 frames at scale 1
// add 1, at scale 0 nothing and at scale 2 add 2, for 3 in all. The sum of many small floats is
// compared with a tolerance.
TEST_F(GameStateManagerTest, MissionClockRunsOnScaledTimeOutsideTheMenu) {
  GameStateManager* manager = Make("State");
  Frames(30);
  EXPECT_EQ(manager->TimeSpentInMission(), 0.0f);
  manager->SetGameState(State::PregameLoading);
  Frames(30);
  EXPECT_EQ(manager->TimeSpentInMission(), 0.0f);
  manager->SetGameState(State::FailGame);
  Frames(60);
  EXPECT_NEAR(manager->TimeSpentInMission(), 1.0f, 1e-3f);
  engine::Time::SetTimeScale(0);
  Frames(60);
  EXPECT_NEAR(manager->TimeSpentInMission(), 1.0f, 1e-3f);
  engine::Time::SetTimeScale(2);
  Frames(60);
  EXPECT_NEAR(manager->TimeSpentInMission(), 3.0f, 1e-3f);
}

// The clock carries over the level's failed attempts from the player's
// record; a record that never stored one (-1) starts from 0.
TEST_F(GameStateManagerTest, TheMissionClockStartsFromTheRecordsClock) {
  auto* cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
  engine::Task<> init = cairn->InitializeAsync(nullptr);
  // The records can be read only once the asynchronous start has finished, so frames are pumped
  // until then.
  ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
  GameParams* params = cairn->GetData<GameParams>();
  for (auto [stored, start] : {std::pair{-1.0f, 0.0f}, {12.5f, 12.5f}}) {
    // Has to be set before the manager is created, which is when the clock is read.
    params->RunningLevelClock = stored;
    GameStateManager* manager = Make("State");
    EXPECT_EQ(manager->TimeSpentInMission(), start) << stored;
    // Without this and the frame after it, the next round's manager would meet the old one and
    // remove itself as a duplicate.
    engine::Object::Destroy(&manager->GetGameObject());
    Frame();
  }
}

}  // namespace
