/*
 * Checks when the triggers ask for their tutorial to be launched, cancelled or disposed of. Each
 * trigger gets three callbacks that append a word to one shared list; the test then changes the
 * game's state or raises an event and compares the list. A trigger may answer inside Initialize or
 * later from an event, so the state must be set beforehand and the list cleared between parts.
 * Triggers made earlier in a test body can still be listening, so an exact list also shows that
 * they stay silent.
 */
#include "game/tutorial/triggers/ScreenTriggers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/battle/flow/GameStateManager.h"
#include "game/core/CoreTestContext.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/ui/screens/Popup.h"
#include "support/TutorialFakes.h"

namespace {

using State = GameStateManager::GameState;

// Three levels of one family: a plain offer that must be ignored, a chained offer, and a type
// derived from it that must count as chained too.
class OfferPopup : public Popup {};
class ChainedOfferPopup : public OfferPopup {};
class SpecialChainedOfferPopup final : public ChainedOfferPopup {};

class ScreenTriggersTest : public testing_support::CoreServicesTest {
 protected:
  // The save data is initialised before the services boot, and the game state object comes last,
  // starting in the menu state. Tests that need a battle change it themselves.
  void SetUp() override {
    CoreServicesTest::SetUp();
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    engine::Task<> init = cairn->InitializeAsync(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    CreateContext([this](Services::ServiceLocator& services) {
      auto service = std::make_unique<FeatureUnlockerService>();
      // The locator takes ownership on the next line, so the raw pointer is taken first and is
      // valid as long as the context keeps the service.
      features = service.get();
      services.Add(std::move(service));
    });
    ASSERT_TRUE(Boot());
    states = engine::GameObject::Create("State")->AddComponent<GameStateManager>();
    states->SetGameState(State::Pregame);
  }
  // Sets the saved counter that the triggers compare with their _level.
  void Counter(int32_t value) { cairn->GetData<GameParams>()->AnalyticsTracking = value; }
  TutorialHandlerActions Recording() {
    return {.launch = [this] { asked.push_back("launch"); },
            .cancel = [this] { asked.push_back("cancel"); },
            .dispose = [this] { asked.push_back("dispose"); }};
  }
  using Asked = std::vector<std::string>;

  CairnManager* cairn = nullptr;
  FeatureUnlockerService* features = nullptr;
  GameStateManager* states = nullptr;
  Asked asked;
};

TEST_F(ScreenTriggersTest, TheDailyChestTriggersNeverLaunchTogether) {
  struct Case {
    bool enabled, unlockMoment, lockOpen;
    Asked atUnlockMoment, afterIt;
  };
  // Row 2 launches the first trigger alone, rows 4 and 5 the second alone, and rows 1 and 3
  // neither. The lock matters just at the unlock moment: open there, it silences the first
  // trigger, while later the second launches either way.
  const std::vector<Case> cases{
      {false, false, false, {"dispose"}, {"dispose"}},
      {true, true, false, {"launch"}, {"dispose"}},
      {true, true, true, {"dispose"}, {"dispose"}},
      {true, false, false, {"dispose"}, {"launch"}},
      {true, false, true, {"dispose"}, {"launch"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enabled << c.unlockMoment << c.lockOpen);
    tutorial_fakes::DailyChest chest;
    chest.enabled = c.enabled;
    chest.unlockMoment = c.unlockMoment;
    // Row 3 opens the lock and row 4 needs it closed, so the saved locks are emptied for each row.
    cairn->GetData<UIUnlockSave>()->UIAsset.clear();
    if (c.lockOpen) features->Unlock("DailyChest");
    asked.clear();
    DailyChestHandler atUnlock;
    atUnlock.Initialize(Recording());
    EXPECT_EQ(asked, c.atUnlockMoment);
    asked.clear();
    DailyChestUnlockedHandler after;
    after.Initialize(Recording());
    EXPECT_EQ(asked, c.afterIt);
  }
  asked.clear();
  // The chest of the loop has gone out of scope, so this trigger finds none and gives itself up.
  DailyChestUnlockedHandler withoutChest;
  withoutChest.Initialize(Recording());
  EXPECT_EQ(asked, Asked{"dispose"});
}

TEST_F(ScreenTriggersTest, AFeatureTutorialLaunchesAtItsUnlockWhenTheLevelAllows) {
  features->Unlock("Shop");
  Counter(1);
  PlayAfterFeatureUnlock already;
  already._featureLockId = "Shop";
  already._levelMinimumRequired = true;
  already._level = 5;
  already.Initialize(Recording());
  EXPECT_EQ(asked, Asked{"launch"}) << "an open lock launches whatever the level";

  struct Case {
    bool levelRequired;
    LevelConditionType type;
    Asked expected;
  };
  const std::vector<Case> cases{
      {false, LevelConditionType::Equal, {"launch"}},
      {true, LevelConditionType::Equal, {}},
      {true, LevelConditionType::GreaterOrEqual, {}},
      {true, LevelConditionType::StrictlyGreater, {}},
      {true, static_cast<LevelConditionType>(7), {}},
  };
  for (const auto& c : cases) {
    asked.clear();
    cairn->GetData<UIUnlockSave>()->UIAsset.clear();
    PlayAfterFeatureUnlock trigger;
    trigger._featureLockId = "Quests";
    trigger._levelMinimumRequired = c.levelRequired;
    trigger._level = 5;
    trigger._conditionType = c.type;
    trigger.Initialize(Recording());
    // Another feature's unlock must not wake this trigger. The one named "already" does wait for
    // "Shop" but has launched before, and it stays silent as well.
    features->onFeatureUnlock.Invoke("Shop");
    EXPECT_TRUE(asked.empty());
    features->onFeatureUnlock.Invoke("Quests");
    EXPECT_EQ(asked, c.expected);
  }
  asked.clear();
  Counter(5);
  PlayAfterFeatureUnlock atLevel;
  atLevel._featureLockId = "Quests";
  atLevel._levelMinimumRequired = true;
  atLevel._level = 5;
  atLevel.Initialize(Recording());
  features->onFeatureUnlock.Invoke("Quests");
  // The unlock before this call launches, as counter 5 equals level 5; the one after it goes
  // unheard, so a single launch is left.
  atLevel.Dispose();
  features->onFeatureUnlock.Invoke("Quests");
  EXPECT_EQ(asked, Asked{"launch"});
}

TEST_F(ScreenTriggersTest, AQuestTutorialWaitsForPendingQuestsAndThePreGameScreen) {
  QuestHandler withoutQuests;
  withoutQuests.Initialize(Recording());
  EXPECT_EQ(asked, Asked{"dispose"});

  tutorial_fakes::Quests quests;
  tutorial_fakes::MainMenu menu;
  asked.clear();
  quests.pending = true;
  menu.preGameOpen = true;
  QuestHandler atOnce;
  atOnce.Initialize(Recording());
  EXPECT_EQ(asked, Asked{"launch"});

  // Pending while the screen is closed: launches when it opens, once.
  asked.clear();
  menu.preGameOpen = false;
  QuestHandler onOpen;
  onOpen.Initialize(Recording());
  EXPECT_TRUE(asked.empty());
  // Open, close, open: the second opening finds the trigger spent, so the list holds one launch
  // and not two.
  menu.Show(true);
  menu.Show(false);
  menu.Show(true);
  EXPECT_EQ(asked, Asked{"launch"});

  // Completed during a battle: nothing until the screen opens again.
  asked.clear();
  quests.pending = false;
  menu.preGameOpen = true;
  QuestHandler inBattle;
  inBattle.Initialize(Recording());
  states->SetGameState(State::Combat);
  // An empty list of completed quests is no completion. The real one follows, and because of the
  // battle it is remembered rather than acted on.
  quests.completed.Invoke({});
  quests.completed.Invoke({"daily_1"});
  EXPECT_TRUE(asked.empty());
  // pending is still false here, so the launch can come just from the completion noted during the
  // battle.
  menu.Show(false);
  menu.Show(true);
  EXPECT_EQ(asked, Asked{"launch"});

  // Completed in the menu with the screen open: at once.
  asked.clear();
  states->SetGameState(State::Pregame);
  QuestHandler inMenu;
  inMenu.Initialize(Recording());
  quests.completed.Invoke({"daily_2"});
  EXPECT_EQ(asked, Asked{"launch"});
}

TEST_F(ScreenTriggersTest, AChainedOfferTutorialAsksAtEachChainedOfferPopup) {
  tutorial_fakes::LiveOps<ChainedOfferPopup> liveOps;
  auto* offer = engine::GameObject::Create("Offer")->AddComponent<OfferPopup>();
  auto* chained = engine::GameObject::Create("Chained")->AddComponent<ChainedOfferPopup>();
  auto* special = engine::GameObject::Create("Special")->AddComponent<SpecialChainedOfferPopup>();
  ChainedOfferHandler trigger;
  trigger.Initialize(Recording());
  liveOps.shown.Invoke(*offer);
  liveOps.shown.Invoke(*chained);
  // The trigger is not used up by a launch: the chained and the special popup each bring one, the
  // plain offer none, which makes two.
  liveOps.shown.Invoke(*special);
  EXPECT_EQ(asked, (Asked{"launch", "launch"}));
  trigger.Dispose();
  liveOps.shown.Invoke(*chained);
  EXPECT_EQ(asked.size(), 2u);
}

}  // namespace
