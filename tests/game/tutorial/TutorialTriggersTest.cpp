/*
 * Checks when tutorial triggers launch or give up, along with the tutorial groups and the default
 * slot levels. The fixture boots the data and state managers; a trigger test then sets the level
 * counter, fills the trigger's fields and hands it callbacks that log into one shared list. That
 * list, read after Initialize and after any change of game state, shows the trigger's decision.
 * Counter and stored results must be in place before Initialize, because a trigger may decide
 * inside that call.
 */
#include "game/tutorial/triggers/TutorialTriggers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/config/records/CollectionRecords.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/tutorial/TutorialHelpers.h"
#include "support/EngineTest.h"

namespace {

using State = GameStateManager::GameState;

class TutorialTriggersTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    engine::Task<> init = cairn->InitializeAsync(nullptr);
    // The tests read and write the manager's data straight after SetUp, so the asynchronous load
    // has to finish first. A failure here is fatal, and gtest then skips the test body.
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    states = engine::GameObject::Create("State")->AddComponent<GameStateManager>();
  }
  void Counter(int32_t value) { cairn->GetData<GameParams>()->AnalyticsTracking = value; }
  // What the trigger asked, in order: "launch", "cancel", "dispose".
  TutorialHandlerActions Recording() {
    return {.launch = [this] { asked.push_back("launch"); },
            .cancel = [this] { asked.push_back("cancel"); },
            .dispose = [this] { asked.push_back("dispose"); }};
  }

  CairnManager* cairn = nullptr;
  GameStateManager* states = nullptr;
  std::vector<std::string> asked;
};

TEST_F(TutorialTriggersTest, ALevelTutorialWaitsForItsStateAndChecksTheLevelThen) {
  struct Case {
    LevelConditionType type;
    int32_t counter;
    // atState is the whole list, not what was added since Initialize: "dispose" in both columns
    // means one refusal in Initialize and silence at Combat.
    std::vector<std::string> atInitialize, atState;
  };
  // The trigger's level is 2 throughout. Equal with counter 3 is refused in Initialize, as 3 is
  // already past 2; counter 1 is held until Combat and refused there, as 1 is still not 2.
  const std::vector<Case> cases{
      {LevelConditionType::Equal, 3, {"dispose"}, {"dispose"}},
      {LevelConditionType::Equal, 1, {}, {"dispose"}},
      {LevelConditionType::Equal, 2, {}, {"launch"}},
      {LevelConditionType::GreaterOrEqual, 1, {"dispose"}, {"dispose"}},
      {LevelConditionType::StrictlyGreater, 2, {"dispose"}, {"dispose"}},
      {LevelConditionType::StrictlyGreater, 3, {}, {"launch"}},
  };
  for (const auto& c : cases) {
    asked.clear();
    Counter(c.counter);
    // Leaves Combat, where the previous pass ended, so that Initialize does not find the awaited
    // state already reached.
    states->SetGameState(State::Pregame);
    PlayLevelTutorialHandler trigger;
    trigger._conditionType = c.type;
    trigger._level = 2;
    trigger._triggerGameState = State::Combat;
    trigger.Initialize(Recording());
    EXPECT_EQ(asked, c.atInitialize) << static_cast<int>(c.type) << " at " << c.counter;
    states->SetGameState(State::Combat);
    states->SetGameState(State::Combat);  // heard once
    EXPECT_EQ(asked, c.atState) << static_cast<int>(c.type) << " at " << c.counter;
    trigger.Dispose();
  }
  // Already in the state: decided at once.
  asked.clear();
  Counter(2);
  PlayLevelTutorialHandler now;
  now._level = 2;
  now._triggerGameState = State::Combat;
  now.Initialize(Recording());
  EXPECT_EQ(asked, (std::vector<std::string>{"launch"}));
}

TEST_F(TutorialTriggersTest, ADisposedLevelTutorialHearsNothingMore) {
  Counter(1);
  PlayLevelTutorialHandler trigger;
  trigger._level = 2;
  trigger._triggerGameState = State::Combat;
  trigger.Initialize(Recording());
  trigger.Dispose();
  states->SetGameState(State::Combat);
  // Also shows that Dispose does not itself run the dispose action the trigger was handed.
  EXPECT_TRUE(asked.empty());
}

TEST_F(TutorialTriggersTest, AMissionTutorialNeedsTheLevelAndTheLastResult) {
  Counter(4);
  auto* data = cairn->GetData<TutorialData>();
  for (bool present : {true, false}) {
    asked.clear();
    data->MissionResults.clear();
    // The key ends in the counter, 4, and not in the trigger's _level, 3.
    if (present) data->MissionResults["LastMissionResult_4"] = true;
    PlayAfterFinishingMission trigger;
    trigger._conditionType = LevelConditionType::StrictlyGreater;
    trigger._level = 3;
    trigger.Initialize(Recording());
    EXPECT_EQ(asked, (std::vector<std::string>{present ? "launch" : "dispose"}));
  }
  asked.clear();
  // The loop's last pass cleared the results, so this loss is the sole entry; with _shouldWin
  // false, a loss is what launches.
  data->MissionResults["LastMissionResult_3"] = false;
  PlayAfterFinishingMission lost;
  lost._conditionType = LevelConditionType::Equal;
  lost._level = 3;
  Counter(3);
  lost._shouldWin = false;
  lost.Initialize(Recording());
  EXPECT_EQ(asked, (std::vector<std::string>{"launch"}));
}

TEST_F(TutorialTriggersTest, TheMainTutorialsEndAtTheFourthLevel) {
  Counter(3);
  EXPECT_FALSE(TutorialHelpers::AreMainTutorialsCompleted());
  Counter(4);
  EXPECT_TRUE(TutorialHelpers::AreMainTutorialsCompleted());
  // Groups are not symmetric: Summon brings in Deck, while Deck brings in LevelUp and not Summon.
  EXPECT_EQ(TutorialHelpers::GetTutorialsFromId(TutorialId::Deck),
            (std::vector<TutorialId>{TutorialId::Deck, TutorialId::LevelUp}));
  EXPECT_EQ(TutorialHelpers::GetTutorialsFromId(TutorialId::Summon),
            (std::vector<TutorialId>{TutorialId::Summon, TutorialId::Deck}));
  EXPECT_EQ(TutorialHelpers::GetTutorialsFromId(TutorialId::Quests), (std::vector<TutorialId>{TutorialId::Quests}));
  // Without an engine nothing is completed but the empty group.
  EXPECT_FALSE(TutorialHelpers::AreTutorialsCompleted(TutorialId::Deck));
  EXPECT_TRUE(TutorialHelpers::AreTutorialsCompleted(std::vector<TutorialId>{}));
  EXPECT_FALSE(TutorialHelpers::IsTutorialSystemInitialized());
}

TEST(SlotsUnlockConfigTest, SlotsOpenAtTheDefaultLevels) {
  SlotsUnlockConfig config;
  // A count holds until the next opening level: 6 gives 5 slots, 13 still gives 5, and 14 gives 6.
  for (auto [level, slots] : std::vector<std::pair<int32_t, int32_t>>{
           {-2, 0}, {0, 3}, {1, 4}, {5, 4}, {6, 5}, {13, 5}, {14, 6}, {38, 7}, {39, 8}})
    EXPECT_EQ(config.GetNumberOfSlotsForLevel(level), slots) << level;
  for (int32_t level : {-1, 1, 6, 14, 24, 39}) EXPECT_TRUE(config.UnlocksSlotAtLevel(level)) << level;
  EXPECT_FALSE(config.UnlocksSlotAtLevel(2));
}

}  // namespace
