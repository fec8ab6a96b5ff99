// The first battle's four board lessons on a real board and shop: what each
// locks, what it waits for, what it reports, and that a failing lesson
// leaves the board free and the shop's controls back.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/PublisherSdk.h"
#include "game/battle/board/BoardTest.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/battle/shop/ShopTemplate.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialSystemSO.h"
#include "game/tutorial/steps/FirstBattleSteps.h"

namespace {

// Each test gets a fresh fixture: a 4 by 3 board, its managers, a shop and a tutorial system. A
// test either calls a step's Execute by hand or lets the system run a whole tutorial, then plays
// the player's part by placing gears, pressing buttons and changing the game state. Frame() gives
// the waiting routine a chance to react before the locks, the shop's controls and the recorded
// funnel events are checked.
class FirstBattleStepsTest : public testing_support::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    engine::PublisherSdk::Configure({.initFrames = 0});
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    // The task is kept in a local while frames are pumped until it completes. A fatal failure here
    // makes gtest skip the test body, so no test runs on half-loaded data.
    engine::Task<> init = cairn->InitializeAsync(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    // Tutorials read from text name their steps by a "$type" string, so the step types are
    // registered before any test reads one.
    TutorialSteps::RegisterTypes();
    // Four columns by three rows make 12 pegs. The counts in the tests rest on this: a lesson that
    // frees one peg leaves 11 locked.
    Build(4, 3);
    stats = engine::GameObject::Create("Stats")->AddComponent<GameWorldStatsManager>();
    progress = engine::GameObject::Create("Progress")->AddComponent<GameProgressManager>();
    shop = ShopTemplate{}.Build("Shop");
    shop->SellCan = engine::GameObject::Create("SellCan");
    // Execute is handed the tutorial system and not this shop, so the static names it as the open
    // one.
    PurchaseShopController::OpenShop = shop;
    system = engine::GameObject::Create("Tutorials")->AddComponent<TutorialSystem>();
    // The system works on the fixture's own record, so tests can read checkpoints and completed
    // versions straight from data. The lambda captures this and must not be called once the
    // fixture is gone.
    system->SetProgressSource([this] { return &data; });
    Settle();
  }

  // The same prefab is used for every gear, so two gears differ by pointer and peg, not by name.
  GearController* Gear(int32_t column, int32_t row) { return Place("Board/Gears/GearProductionOne", column, row); }
  // Every funnel step sent, with its context.
  std::map<std::string, engine::json::Json> Sent() const {
    // Keyed by funnel step: a step sent twice keeps its last context, and the sending order is
    // lost. A test that cares about order or repeats has to walk the recorded events itself.
    std::map<std::string, engine::json::Json> sent;
    for (const auto& e : engine::PublisherSdk::RecordedEvents())
      if (e["event"] == "TrackFunnel") sent[e["params"]["funnelStep"]] = e["params"]["contextProperties"];
    return sent;
  }
  // Counts over the whole grid, so the result runs from 0 to 12, whether or not a locked peg holds
  // a gear.
  int LockedPegs() {
    int locked = 0;
    for (int32_t c = 0; c < board->NumberColumns(); ++c)
      for (int32_t r = 0; r < board->NumberRows(); ++r) locked += PegAt(c, r)->Locked ? 1 : 0;
    return locked;
  }
  // Reads the object's own active flag, not its parents'. A null object counts as not shown, so a
  // negative check also passes when the object does not exist.
  bool Shown(engine::GameObject* object) const { return object && object->ActiveSelf(); }
  // A swap as the board does it: `a` leaves its peg, the gear there takes its place.
  void Swap(GearController* a, GearPeg* onto) {
    // The peg is looked up before anything moves, because a peg's GearDisplay is the one link back
    // from the gear to where it stands.
    GearPeg* from = nullptr;
    for (int32_t c = 0; c < board->NumberColumns(); ++c)
      for (int32_t r = 0; r < board->NumberRows(); ++r)
        if (PegAt(c, r)->GearDisplay == a) from = PegAt(c, r);
    // The order matters: the gear on the target peg is remembered, `a` lets go, the other gear
    // takes the freed peg, and `a` lands last. With `a` on (0,0) and a gear on (1,0), that gear
    // ends on (0,0) and `a` on (1,0). An empty target peg is allowed and makes this a plain move.
    GearController* b = onto->GearDisplay;
    a->SetCurrentGearHolder(nullptr);
    if (b) b->SetCurrentGearHolder(from);
    a->SetCurrentGearHolder(onto);
  }

  CairnManager* cairn = nullptr;
  GameWorldStatsManager* stats = nullptr;
  GameProgressManager* progress = nullptr;
  PurchaseShopController* shop = nullptr;
  TutorialSystem* system = nullptr;
  // Stands in for the saved progress. It is a plain member, so every test begins with no tutorial
  // started or completed.
  TutorialData data;
};

// Walks the lesson by hand through its two waits: first for a gear on the free peg, then for the
// fight. The shop's controls are checked at each stage.
TEST_F(FirstBattleStepsTest, TheFirstLessonFreesOnlyItsPegThenWaitsForTheFight) {
  SetState(GameState::Store);
  CoreFirstStep step;
  step._targetPegIndex = {1, 1};
  engine::Task<> routine = step.Execute(*system);
  Frame();
  EXPECT_EQ(LockedPegs(), 11) << "the board is built and in the shop: it goes on at once";
  EXPECT_FALSE(PegAt(1, 1)->Locked);
  // Fight, reroll and sell are all hidden at this stage, so the player cannot leave or undo the
  // lesson before filling the free peg.
  EXPECT_FALSE(Shown(&shop->Fight->GetGameObject()));
  EXPECT_FALSE(Shown(shop->rerollButton.Get()));
  EXPECT_FALSE(Shown(shop->SellCan.Get()));

  GearController* caveman = Gear(1, 1);
  Frame();
  EXPECT_EQ(Sent().at("caveman_placed"), (engine::json::Json{{"gear_name", "GearProductionOne"}}));
  // Once placed, the gear is frozen and Fight comes back in the same frame; the routine stays open
  // because the fight has not started.
  EXPECT_FALSE(caveman->Moveable());
  EXPECT_TRUE(Shown(&shop->Fight->GetGameObject()));
  EXPECT_FALSE(routine.IsCompleted());

  // The press and the change to combat both happen before the next frame, so this shows that the
  // two together end the lesson, not which one does.
  shop->Fight->Press();
  SetState(GameState::Combat);
  Frame();
  ASSERT_TRUE(routine.IsCompleted());
  // The property name is part of what is pinned: this lesson sends clicked_fight_button, while the
  // swap lesson sends click_fight_button.
  EXPECT_EQ(Sent().at("fight_pressed_c1m1w1"), (engine::json::Json{{"clicked_fight_button", true}}));
  EXPECT_EQ(LockedPegs(), 0);
  EXPECT_TRUE(caveman->Moveable());
  EXPECT_TRUE(Shown(shop->SellCan.Get()));
  EXPECT_FALSE(Shown(shop->rerollButton.Get())) << "the reroll stays hidden";
}

TEST_F(FirstBattleStepsTest, TheSwapLessonWaitsForTheNextShopAndCountsOnlyTheStartingGear) {
  // The gear already on the swap peg (0,0) is the one whose move the lesson must recognise, so it
  // is placed before the step runs.
  GearController* start = Gear(0, 0);
  SetState(GameState::Store);
  CoreSecondStep step;
  step._targetPegIndex = {1, 0};
  step._swapPegIndex = {0, 0};
  engine::Task<> routine = step.Execute(*system);
  Frames(3);
  EXPECT_EQ(LockedPegs(), 0) << "already in the shop: it waits for the next one";
  // Starting from zero makes the 10 coins read below come whole from this shop's opening.
  stats->SetCoins(0);
  // Leaving the shop and coming back is what counts as the next shop; the three frames spent
  // waiting in the first one locked nothing.
  SetState(GameState::Combat);
  SetState(GameState::Store);
  Frame();
  EXPECT_EQ(stats->Coins(), 10);
  EXPECT_FALSE(start->Moveable());

  GearController* placed = Gear(1, 0);
  Frame();
  EXPECT_TRUE(Sent().count("gear1_placed_c1m1w1"));
  EXPECT_TRUE(start->Moveable()) << "the starting gear is free to swap";
  placed->SetCurrentGearHolder(nullptr);  // taken off again: not the swap
  Gear(1, 0);                             // another gear: not the swap either
  // Peg (1,0) was emptied and filled again by now, and still nothing was reported: the lesson
  // follows the starting gear itself, not whether the peg is occupied.
  Frames(2);
  EXPECT_FALSE(Sent().count("gears_swapped"));
  // The starting gear goes from (0,0) to (1,0) and the gear there takes (0,0). With the swap done,
  // the starting gear is frozen again.
  Swap(start, PegAt(1, 0));
  Frames(2);
  EXPECT_TRUE(Sent().count("gears_swapped"));
  EXPECT_FALSE(start->Moveable());

  SetState(GameState::Combat);
  Frame();
  ASSERT_TRUE(routine.IsCompleted());
  EXPECT_EQ(Sent().at("fight_pressed_c1m1w2"), (engine::json::Json{{"click_fight_button", true}}));
  EXPECT_EQ(LockedPegs(), 0);
  EXPECT_TRUE(start->Moveable());
}

// The swap and the move lessons lock the board only while they point at
// their own pegs: once they point at the fight, every peg they did not use
// takes the gears the coins they gave can buy, and their own gears stay
// frozen until the fight.
TEST_F(FirstBattleStepsTest, ALessonPointingAtTheFightGivesTheOtherPegsBackAndKeepsItsOwnGearsFrozen) {
  GearController* start = Gear(0, 0);
  // Same layout as the swap test: the new gear goes on (1,0), the starting gear waits on (0,0).
  CoreSecondStep swapLesson;
  swapLesson._targetPegIndex = {1, 0};
  swapLesson._swapPegIndex = {0, 0};
  engine::Task<> swapping = swapLesson.Execute(*system);
  SetState(GameState::Combat);
  SetState(GameState::Store);
  Frame();
  EXPECT_EQ(LockedPegs(), 11) << "pointing at its peg, the swap lesson locks every other";
  GearController* placed = Gear(1, 0);
  // This frame lets the lesson notice the placing before the swap follows; otherwise both would
  // reach it at once.
  Frame();
  Swap(start, PegAt(1, 0));
  Frames(2);
  EXPECT_EQ(LockedPegs(), 0) << "pointing at the fight, every peg is the player's";
  // Free pegs and frozen gears are separate things here: no peg is locked, yet both gears the
  // lesson used stay where they are.
  EXPECT_FALSE(start->Moveable());
  EXPECT_FALSE(placed->Moveable());
  SetState(GameState::Combat);
  Frame();
  ASSERT_TRUE(swapping.IsCompleted());

  CoreThirdStep moveLesson;
  // After the swap the starting gear stands on (1,0) and the placed one on (0,0). So (1,0) is the
  // peg the move starts from, (2,0) takes a new gear and (2,1) is where the starting gear must
  // end.
  moveLesson._targetPegIndex = {2, 0};
  moveLesson._swapPegIndex = {1, 0};
  moveLesson._endingPositionPegIndex = {2, 1};
  // Started during combat, so the next change to Store is the shop it waits for.
  engine::Task<> moving = moveLesson.Execute(*system);
  SetState(GameState::Store);
  Frame();
  EXPECT_EQ(LockedPegs(), 11) << "pointing at its peg, the move lesson locks every other";
  EXPECT_FALSE(placed->Moveable());
  GearController* third = Gear(2, 0);
  Frame();
  // Peg (2,1) is empty, so the gear is simply given its new holder; no other gear has to change
  // places.
  start->SetCurrentGearHolder(PegAt(2, 1));
  Frames(2);
  ASSERT_TRUE(Sent().count("caveman_moved"));
  EXPECT_EQ(LockedPegs(), 1) << "only the peg the lesson filled stays locked";
  // The moved gear's new peg (2,1) is open even though the gear on it is frozen, while (2,0),
  // filled during the lesson, keeps its lock until the fight.
  EXPECT_TRUE(PegAt(2, 0)->Locked);
  EXPECT_TRUE(placed->Moveable()) << "a gear the lesson did not use is the player's again";
  EXPECT_FALSE(third->Moveable());
  EXPECT_FALSE(start->Moveable());
  SetState(GameState::Combat);
  Frame();
  ASSERT_TRUE(moving.IsCompleted());
  EXPECT_EQ(LockedPegs(), 0);
  EXPECT_TRUE(third->Moveable());
  EXPECT_TRUE(start->Moveable());
}

TEST_F(FirstBattleStepsTest, TheMergeLessonReportsItsFixedTextRerollsAndKeepsSpinnersFrozen) {
  GearController* target = Gear(1, 1);
  // A bystander on (2,1): it must not be mergeable during the lesson and must be free again
  // afterwards.
  GearController* other = Gear(2, 1);
  GearSpinnerController* spinner = Spinner(0, 0);
  CoreFourthStep step;
  step._mergePegIndex = {1, 1};
  engine::Task<> routine = step.Execute(*system);
  SetState(GameState::Combat);
  SetState(GameState::Store);
  Frame();
  EXPECT_TRUE(shop->MergeIncrement);
  // The merge peg's gear may be merged but not carried off, so the merge has to happen on the peg
  // the lesson points at.
  EXPECT_TRUE(target->Mergeable());
  EXPECT_FALSE(target->Moveable());
  EXPECT_FALSE(other->Mergeable());

  // No real merge is run. Taking the gear off and putting another on the same peg is enough,
  // because the lesson sees a different gear there.
  target->SetCurrentGearHolder(nullptr);
  Gear(1, 1);  // the merge's result takes the peg
  Frame();
  // The reported names are fixed text: the gears on this board are GearProductionOne, yet the
  // event says GearMultiplierOne twice.
  EXPECT_EQ(Sent().at("gear2_combined"), (engine::json::Json{{"gear_name", "GearMultiplierOne, GearMultiplierOne"}}));
  EXPECT_TRUE(Shown(shop->rerollButton.Get()));
  Frames(3);
  EXPECT_FALSE(routine.IsCompleted()) << "only the reroll ends it";

  // This lesson ends inside the shop: no change to combat is needed, and the reroll button is
  // hidden again once it is pressed.
  shop->Reroll->Press();
  Frame();
  ASSERT_TRUE(routine.IsCompleted());
  EXPECT_TRUE(Sent().count("reroll_pressed"));
  EXPECT_EQ(LockedPegs(), 0);
  EXPECT_TRUE(other->Moveable());
  EXPECT_FALSE(spinner->Moveable()) << "a spinner keeps the lesson's freeze";
  EXPECT_FALSE(Shown(shop->rerollButton.Get()));
  EXPECT_TRUE(Shown(&shop->Fight->GetGameObject()));
}

// A lesson authored with a peg outside the grid fails once it needs it: the
// run takes its locks off and gives the shop its controls back.
TEST_F(FirstBattleStepsTest, ALessonThatFailsMidWayLeavesTheBoardFreeAndTheShopUsable) {
  // This gear has no part in the lesson; it is here to show that bystanders are also unfrozen
  // after a failure.
  Gear(0, 0);
  auto set = std::make_shared<TutorialSystemSO>();
  set->FunnelName = "ftue_test";
  // Pegs (1,1) and (2,2) lie on the 4 by 3 board but (9,9) does not. The lesson can therefore
  // open, lock the board and wait for its gear before it reaches the index it cannot use.
  auto core = TutorialTemplate::FromText("Tutorials/Core", R"({"Id":"Core","Version":"1.0",
      "_handler":{"$type":"PlayLevelTutorialHandler","_conditionType":"Equal","_triggerGameState":"PregameLoading","_level":0},
      "_steps":[{"$type":"CoreThirdStep","_targetPegIndex":{"x":1,"y":1},"_swapPegIndex":{"x":9,"y":9},
                 "_endingPositionPegIndex":{"x":2,"y":2}}]})");
  ASSERT_TRUE(core);
  // The template is moved into the set, so core is empty from here on and the test goes through
  // the system instead.
  set->Tutorials.push_back(std::move(core));
  SetState(GameState::PregameLoading);  // the menu's entry, where the engine gets its set
  system->Initialize(set);
  Frames(2);
  ASSERT_NE(system->CurrentTutorial(), nullptr);
  SetState(GameState::Combat);
  SetState(GameState::Store);
  Frame();
  // The lesson is in full force at this point, with 11 pegs locked and Fight hidden, so the checks
  // after the failure prove a real clean-up.
  EXPECT_EQ(LockedPegs(), 11);
  EXPECT_FALSE(Shown(&shop->Fight->GetGameObject()));

  // Filling the target peg takes the lesson on to the swap peg at (9,9), where it fails.
  Gear(1, 1);
  Frames(2);
  EXPECT_EQ(system->CurrentTutorial(), nullptr) << "the run ended";
  EXPECT_EQ(LockedPegs(), 0);
  EXPECT_TRUE(PegAt(0, 0)->GearDisplay->Moveable());
  EXPECT_TRUE(PegAt(1, 1)->GearDisplay->Moveable());
  EXPECT_TRUE(Shown(&shop->Fight->GetGameObject()));
  EXPECT_TRUE(Shown(shop->SellCan.Get()));
  EXPECT_EQ(data.Tutorials.at("Core"), -1) << "no checkpoint passed: it starts again from its beginning";
}

// The authored Core tutorial of every set, walked through a first battle's
// four shops on the real board and shop to its end.
TEST_F(FirstBattleStepsTest, TheCoreTutorialWalksTheFirstBattleToItsEnd) {
  engine::GameObject* tracking = engine::GameObject::Create("CameraTracking");
  progress->cameraTracking = tracking;
  // Capturing starts before the set is loaded, so warnings from reading the templates count as
  // well as those from the run.
  engine::LogCapture log;
  auto set = TutorialSystemSO::Load("Tutorials/Sets/Default");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->FunnelName, "ftue_default");
  // A new player's entry: the engine gets its set, the first battle opens its
  // first shop, and the tutorials start right after.
  system->InitializeData(set);
  SetState(GameState::Store);
  system->StartTutorials();
  Frames(2);
  Tutorial* core = system->CurrentTutorial();
  ASSERT_NE(core, nullptr) << "a new player's Core tutorial starts on the next frame";
  engine::Transform* hand = tracking->GetTransform().Find("First");
  ASSERT_NE(hand, nullptr) << "the first lesson's visuals follow the camera";
  engine::GameObject* firstHand = &hand->GetGameObject();
  EXPECT_TRUE(firstHand->ActiveSelf());
  // The visuals hang under the tracked object at a fixed offset of 10 along z.
  EXPECT_EQ(hand->LocalPosition(), (engine::Vector3{0, 0, 10}));

  GearController* caveman = Gear(1, 1);  // first shop: the caveman, then Fight
  Frame();
  shop->Fight->Press();
  SetState(GameState::Combat);
  Frames(2);
  EXPECT_FALSE(firstHand->ActiveSelf());
  // The saved value moves to 1 once the first lesson is done, against the -1 of a run that passed
  // no checkpoint.
  EXPECT_EQ(data.Tutorials.at("Core"), 1) << "checkpoint after the first lesson";

  SetState(GameState::Store);  // second shop: a gear beside it, then the swap
  Frame();
  Gear(2, 1);
  Frame();
  // The caveman goes from (1,1) to (2,1), and the new gear takes (1,1).
  Swap(caveman, PegAt(2, 1));
  Frames(2);
  SetState(GameState::Combat);
  Frames(2);

  SetState(GameState::Store);  // third shop: a gear, then the caveman moved on
  Frame();
  Gear(1, 2);
  Frame();
  // The caveman moves on from (2,1) to the empty (2,2), leaving the third shop's gear on (1,2).
  caveman->SetCurrentGearHolder(PegAt(2, 2));
  Frames(2);
  SetState(GameState::Combat);
  Frames(2);

  SetState(GameState::Store);  // fourth shop: a merge, then the reroll
  Frame();
  // The gear placed on (1,2) in the third shop is replaced there, which the last lesson takes for
  // the merge.
  PegAt(1, 2)->GearDisplay->SetCurrentGearHolder(nullptr);
  Gear(1, 2);
  Frames(2);
  shop->Reroll->Press();
  Frames(3);
  EXPECT_EQ(system->CurrentTutorial(), nullptr);
  EXPECT_EQ(data.CompletedVersions.at("Core"), "1.0");
  EXPECT_EQ(LockedPegs(), 0);
  // A list rather than Sent(), so that order and repeats count: 13 events, with a wave_completed
  // step closing each of the first three waves.
  std::vector<std::string> sent;
  for (const auto& e : engine::PublisherSdk::RecordedEvents())
    if (e["event"] == "TrackFunnel") sent.push_back(e["params"]["funnelStep"]);
  EXPECT_EQ(sent, (std::vector<std::string>{"caveman_placed", "fight_pressed_c1m1w1", "wave_completed_c1m1w1",
                                            "gear1_placed_c1m1w1", "gears_swapped", "fight_pressed_c1m1w2",
                                            "wave_completed_c1m1w2", "gear1_placed_c1m1w3", "caveman_moved",
                                            "fight_pressed_c1m1w3", "wave_completed_c1m1w3", "gear2_combined",
                                            "reroll_pressed"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // Each warning becomes its own failure with its text, so a single run shows them all.
  for (const std::string& warning : log.Texts(engine::LogLevel::Warning)) ADD_FAILURE() << warning;
}

TEST_F(FirstBattleStepsTest, EveryTutorialSetReadsWithItsFunnelAndItsTemplates) {
  const std::map<std::string, std::string> funnels{
      {"Default", "ftue_default"},          {"AbFtue", "ftue_ab"},
      {"DefaultAbNewUpgrade", "ftue_new_upgrade"}, {"AbFtueAbNewUpgrade", "ftue_ab_new_upgrade"},
      {"UpgradingPlayers", "ftue_upgrading"}, {"GxpMigration", "ftue_gxp"}};
  engine::LogCapture log;
  // Every check carries the set's name, because the loop would otherwise hide which set failed. A
  // set that does not load stops the test, since the checks after it use the pointer.
  for (const auto& [name, funnel] : funnels) {
    auto set = TutorialSystemSO::Load("Tutorials/Sets/" + name);
    ASSERT_TRUE(set) << name;
    EXPECT_EQ(set->FunnelName, funnel) << name;
    EXPECT_NE(set->GetTutorial(TutorialId::Core), nullptr) << name;
  }
  // Errors alone are counted here; a warning while loading does not fail this test.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
