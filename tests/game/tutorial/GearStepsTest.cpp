// Tutorial steps and selectors over the player's gears and their reports: the
// migration deck, ranks and levels from the data stack, the deck-upgrade
// switch in a run that fails, currencies given, and the analytics steps'
// funnel steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/PublisherSdk.h"
#include "engine/random/Random.h"
#include "game/tutorial/TutorialSelectors.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/steps/AnalyticsSteps.h"
#include "game/tutorial/steps/DataStackSteps.h"
#include "game/tutorial/steps/GameFlowSteps.h"
#include "game/tutorial/steps/InteractionSteps.h"
#include "game/tutorial/triggers/ScreenTriggers.h"
#include "support/GearStepsFixture.h"
#include "support/TutorialFakes.h"

namespace {

using tutorial_testing::GearStepsTest;

// Owns eight gears in mixed order and checks the curator's order by kind. Caveman and Chompy lead
// as starters; then comes one of each other kind, Stone and Arrow ahead of the less rare Cactus;
// then the second Stone and the second Cactus. The dummy is left out, so asking for 8 gives 7.
TEST_F(GearStepsTest, TheMigrationDeckStartsWithTheStarterKindsThenOneOfEachKindByRarity) {
  Own(ItemNames::GearCactus);
  OwnOfRarity(ItemNames::GearStone, 2);
  Own(ItemNames::GearChompy);
  Own(ItemNames::GearDummy);
  OwnOfRarity(ItemNames::GearArrow, 2);
  Own(ItemNames::GearCaveman);
  OwnOfRarity(ItemNames::GearStone, 3);
  Own(ItemNames::GearCactus);
  EXPECT_EQ(Ids(MigrationDeckCurator().GetGears(8)),
            (std::vector<ItemNames>{ItemNames::GearCaveman, ItemNames::GearChompy, ItemNames::GearStone,
                                    ItemNames::GearArrow, ItemNames::GearCactus, ItemNames::GearStone,
                                    ItemNames::GearCactus}));
  // A smaller count cuts the same order short: two starters and the first two of the rest.
  EXPECT_EQ(Ids(MigrationDeckCurator().GetGears(4)),
            (std::vector<ItemNames>{ItemNames::GearCaveman, ItemNames::GearChompy, ItemNames::GearStone,
                                    ItemNames::GearArrow}));
  // Tribe is gained last but is listed between Caveman and Chompy, so the starters have their own
  // fixed order. All three come back for a count of 2.
  Own(ItemNames::GearTribe);
  EXPECT_EQ(Ids(MigrationDeckCurator().GetGears(2)),
            (std::vector<ItemNames>{ItemNames::GearCaveman, ItemNames::GearTribe, ItemNames::GearChompy}))
      << "the starters come whole even past the count";
}

TEST_F(GearStepsTest, TheRandomDeckDrawsEachGearOnceUpToTheInventory) {
  for (ItemNames id : {ItemNames::GearArrow, ItemNames::GearCactus, ItemNames::GearStone, ItemNames::GearCaveman})
    Own(id);
  engine::SeededRandom seeded(7);
  // The generator is a static pointer to a local object. It is cleared right after the draw and
  // before the first ASSERT, because a failing ASSERT returns at once and would leave the pointer
  // to a dead object for later tests.
  RandomDeckCurator::SetGenerator(&seeded);
  auto drawn = RandomDeckCurator().GetGears(10);
  RandomDeckCurator::SetGenerator(nullptr);
  ASSERT_EQ(drawn.size(), 4u);
  // Compares gears by address, so a gear drawn twice would make the set smaller than the list. Ten
  // were asked for and four are owned, so four come back.
  std::set<Gear*> distinct;
  for (const auto& gear : drawn) distinct.insert(gear.get());
  EXPECT_EQ(distinct.size(), 4u);
  EXPECT_EQ(RandomDeckCurator().GetGears(0).size(), 0u);
}

// Gives one gear of each rarity a different starting point and applies the top record to all
// three, comparing rank and level as pairs.
TEST_F(GearStepsTest, MigrationRanksRaiseTheChosenGearsAndNeverLowerOne) {
  auto common = OwnOfRarity(ItemNames::GearCaveman, 0);
  auto rare = OwnOfRarity(ItemNames::GearStone, 2, 3, 9);
  auto epic = OwnOfRarity(ItemNames::GearArrow, 3, 1, 1);
  // This record lies under the next one and is not applied; finding its CommonRank of 1 at the end
  // shows that the step took off just the top record.
  system->PushData(MigrationValues{.CommonRank = 1});
  system->PushData(MigrationValues{.CommonRank = 2, .CommonLevel = 4, .RareRank = 2, .RareLevel = 5,
                                   .EpicRank = 2, .EpicLevel = 3});
  SetDeckGearRankAndLevelFromStack step;
  ASSERT_TRUE(Run(step));
  // The common gear is raised to 2 and 4, and the epic one from rank 1, level 1 to 2 and 3. The
  // rare gear already stands at rank 3, level 9, above the record's 2 and 5, so it stays.
  EXPECT_EQ(std::pair(common->Rank(), common->Level()), std::pair(2, 4));
  EXPECT_EQ(std::pair(rare->Rank(), rare->Level()), std::pair(3, 9)) << "an upgraded gear keeps what it reached";
  EXPECT_EQ(std::pair(epic->Rank(), epic->Level()), std::pair(2, 3));
  EXPECT_EQ(system->PeekData<MigrationValues>().CommonRank, 1) << "one pop takes one record";
}

// Runs two tutorials that begin with the same switch: one is ended by its second step before
// completing, the other completes. The switch is read after each.
TEST_F(GearStepsTest, AFailedRunPutsBackTheDeckRestrictionsAndACompletedOneKeepsThem) {
  // Wraps a JSON list of steps in a set with one tutorial, Deck, so the two runs differ in their
  // steps alone.
  auto Set = [](const std::string& steps) {
    auto set = std::make_shared<TutorialSystemSO>();
    set->Tutorials.push_back(TutorialTemplate::FromText(
        "Tutorials/Deck", R"({"Id":"Deck","Version":"1.0","_handler":{"$type":"LaunchNow"},"_steps":)" + steps + "}"));
    return set;
  };
  system->Initialize(Set(R"([{"$type":"ToggleDeckUpgradeRestrictions"},{"$type":"Log","_logType":3}])"));
  // The switch must first be seen on; without this wait, a run that never touched it would pass
  // the check for off.
  ASSERT_TRUE(RunUntil([&] { return gears->IgnoreDeckUpgradeRestrictions; }, 10));
  ASSERT_TRUE(RunUntil([&] { return !system->CurrentTutorial(); }, 10));
  EXPECT_FALSE(gears->IgnoreDeckUpgradeRestrictions);

  // Both the checkpoint and the completed version are cleared, so the first run leaves nothing
  // behind that could affect the launch of the second Deck tutorial.
  cairn->GetData<TutorialData>()->Tutorials.clear();
  cairn->GetData<TutorialData>()->CompletedVersions.clear();
  // The first system is destroyed and a frame passes before the second is made, so the two do not
  // run side by side. The fixture's system pointer must not be used after this.
  engine::Object::Destroy(&system->GetGameObject());
  Frame();
  auto* second = engine::GameObject::Create("Tutorials2")->AddComponent<TutorialSystem>();
  second->Initialize(Set(R"([{"$type":"ToggleDeckUpgradeRestrictions"}])"));
  // Indexing the map adds an empty version while the tutorial is still running, so the comparison
  // simply stays false until it completes.
  ASSERT_TRUE(RunUntil([&] { return cairn->GetData<TutorialData>()->CompletedVersions["Deck"] == "1.0"; }, 10));
  EXPECT_TRUE(gears->IgnoreDeckUpgradeRestrictions) << "the next tutorial restores it on purpose";
}

TEST_F(GearStepsTest, CurrenciesAreGivenEvenPastAMissingOne) {
  // The check is relative to the starting amount, so the fixture may begin with any number of
  // coins.
  const double before = currencies->GetAmount(ItemNames::BlueCoins);
  AddCurrency step;
  // The valid entry comes last on purpose: a gear and an unknown name stand before it, so the 250
  // coins arrive only if the step carries on past both.
  step._currenciesToAdd = {{"GearArrow", 5}, {"NoSuchItem", 5}, {"BlueCoins", 250}};
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), before + 250);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CurrencySO is null in AddCurrency step"));
}

TEST_F(GearStepsTest, DeckReportsListTheEquippedAndTheUnequippedGears) {
  // The report is run once on an empty deck and again under another event name, so both results
  // can be compared at the end.
  SendDeckEquippedStatus equipped;
  equipped._eventName = "deck_empty";
  ASSERT_TRUE(Run(equipped));
  auto arrow = Own(ItemNames::GearArrow);
  auto cactus = Own(ItemNames::GearCactus);
  Own(ItemNames::GearStone);
  auto dummy = Own(ItemNames::GearDummy);
  // Equipped in the opposite order to how they were gained, and the report reads
  // GearCactus,GearArrow: it follows the deck's order, not the inventory's.
  gears->Deckbuilding().Equip(cactus);
  gears->Deckbuilding().Equip(arrow);
  equipped._eventName = "deck_two";
  ASSERT_TRUE(Run(equipped));
  SendDeckInventoryStatus inventory;
  inventory._eventName = "inventory";
  ASSERT_TRUE(Run(inventory));
  SendTrackIfDummyUsage dummyUsage;
  dummyUsage._stepName = "dummy_used";
  ASSERT_TRUE(Run(dummyUsage));
  // The step has finished, but its listener is still active. Feeding a cactus sends nothing; the
  // next call includes the dummy and sends the event.
  gears->UpgradeSystem().onFeedGear.Invoke(*arrow, {cactus});
  EXPECT_FALSE(Sent().contains("dummy_used"));
  gears->UpgradeSystem().onFeedGear.Invoke(*arrow, {cactus, dummy});

  auto sent = Sent();
  EXPECT_EQ(sent["deck_empty"]["gear_name"], "");
  EXPECT_EQ(sent["deck_two"]["gear_name"], "GearCactus,GearArrow");
  EXPECT_EQ(sent["inventory"]["gear_name"], "GearStone,GearDummy");
  // The report names the gear that was fed, the arrow, not the dummy used up on it.
  EXPECT_EQ(sent["dummy_used"]["gear_name"], "GearArrow");
}

TEST_F(GearStepsTest, AFixedFunnelStepCarriesItsOneTypedProperty) {
  struct Case {
    SendTrackAnalytic::ParameterType type;
    // Optional, because an empty text and no text differ: the first sends the property as an empty
    // string, the second sends no property at all.
    std::optional<std::string> text;
    engine::json::Json expected;
  };
  using P = SendTrackAnalytic::ParameterType;
  // Int and Bool have no value set and send 0 and false. None and the undefined type 9 both leave
  // out the property even though a text is given.
  const std::vector<Case> cases{
      {P::Int, std::nullopt, {{"count", 0}}},
      {P::Bool, std::nullopt, {{"count", false}}},
      {P::String, "", {{"count", ""}}},
      {P::String, std::nullopt, engine::json::Json::object()},
      {P::None, "ignored", engine::json::Json::object()},
      {static_cast<P>(9), "ignored", engine::json::Json::object()},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SendTrackAnalytic step;
    // Each case gets its own step name, because events looked up by name would otherwise overwrite
    // each other.
    step._stepName = "step_" + std::to_string(i);
    step._parameterName = "count";
    step._parameterType = cases[i].type;
    step._stringValue = cases[i].text;
    ASSERT_TRUE(Run(step));
    EXPECT_EQ(Sent()[step._stepName], cases[i].expected) << i;
  }
}

TEST_F(GearStepsTest, TheFirstSummonAfterTheStepIsReportedWholeAndOnce) {
  tutorial_fakes::Gacha gacha;
  InitializeGachaRewardsAnalytics step;
  step._stepName = "summon_rewards";
  ASSERT_TRUE(Run(step));
  // Nine arrows and one currency make ten rewards, and the report must list all ten with repeats
  // and in order.
  std::vector<ItemNames> ten(9, ItemNames::GearArrow);
  ten.push_back(ItemNames::BlueCoins);
  gacha.summoned.Invoke(ten);
  // A second summon, which must go unreported.
  gacha.summoned.Invoke({ItemNames::GearStone});
  size_t reports = 0;
  // Counted over the raw events, since a lookup by step name would show one entry even if two had
  // been sent. Each comparison adds 1 or 0.
  for (const auto& e : engine::PublisherSdk::RecordedEvents()) reports += e["event"] == "TrackFunnel";
  EXPECT_EQ(reports, 1u);
  EXPECT_EQ(Sent()["summon_rewards"]["gear_name"],
            "GearArrow,GearArrow,GearArrow,GearArrow,GearArrow,GearArrow,GearArrow,GearArrow,GearArrow,BlueCoins");
  // An id without a name in the enum is written as its number, so the list keeps its length.
  EXPECT_EQ(AnalyticsSteps::GearIdList({ItemNames::GearStone, static_cast<ItemNames>(9999)}), "GearStone,9999");
}

TEST_F(GearStepsTest, ValidatingGivesAVersionOnlyToTutorialsWithoutOne) {
  // A reference into the saved data, so the step's changes show up here without reading it again.
  auto& versions = cairn->GetData<TutorialData>()->CompletedVersions;
  versions.clear();
  // Deck has an entry with an empty version, Shop has a real one and Quests has none. Quests alone
  // gets 0.1: what counts is whether the entry exists, not whether its text is empty.
  versions["Deck"] = "";
  versions["Shop"] = "1.2";
  ValidateTutorialsID step;
  step._idsToValidate = {TutorialId::Deck, TutorialId::Shop, TutorialId::Quests};
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(versions["Deck"], "");
  EXPECT_EQ(versions["Shop"], "1.2");
  EXPECT_EQ(versions["Quests"], "0.1");
}

TEST_F(GearStepsTest, GearCardSelectorsFallBackFilterByFilter) {
  tutorial_fakes::DeckScreen deck;
  // Owns a gear and adds a card whose object is named after the gear's kind, so a selector's
  // choice can be read back as text.
  auto Card = [&](ItemNames id, bool isNew) {
    auto* object = engine::GameObject::Create(std::string(engine::json::EnumToString(id)));
    deck.cards.push_back({.gear = Own(id), .root = &object->GetTransform(), .isNew = isNew});
  };
  // A selector that finds nothing returns an empty optional, shown here as "none".
  auto Name = [](const std::optional<TutorialGearCard>& card) {
    return card ? card->root->GetGameObject().GetName() : std::string("none");
  };
  Card(ItemNames::GearDummy, true);
  Card(ItemNames::GearArrow, false);
  Card(ItemNames::GearCactus, true);
  Card(ItemNames::GearStone, true);
  NewGearViewSelector newest;
  // The dummy is the first tagged card but is passed over, and the arrow has no tag, so the cactus
  // is first and the stone last.
  EXPECT_EQ(Name(newest.GetGearView()), "GearCactus") << "every kind is an old one: the first tagged card";
  newest._position = IGearViewSelector::Position::Last;
  EXPECT_EQ(Name(newest.GetGearView()), "GearStone");
  Card(ItemNames::GearChompy, false);
  // Chompy is not tagged as new, yet it wins over the tagged cards: a card of a newer kind is
  // preferred, and the tag matters when there is none.
  EXPECT_EQ(Name(newest.GetGearView()), "GearChompy") << "a kind the game did not start with";
  OldGearViewSelector old;
  // The dummy is passed over here too, which makes the arrow the first card of an old kind.
  EXPECT_EQ(Name(old.GetGearView()), "GearArrow");
  GearViewSelector any;
  any._position = IGearViewSelector::Position::Last;
  EXPECT_EQ(Name(any.GetGearView()), "GearChompy");

  BestGearInDeckSelector best;
  EXPECT_EQ(Name(best.GetGearView()), "none");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No gear found in the deck."));
  // Cards 1 to 3 are the arrow, the cactus and the stone. Each is equipped and also added to the
  // fake screen's slots, since the fake does not follow the deck by itself.
  for (size_t i = 1; i < 4; ++i) {
    gears->Deckbuilding().Equip(deck.cards[i].gear);
    deck.slots.push_back(deck.cards[i]);
  }
  // The slots hold copies of the cards but point to the same gears, so power set here is seen
  // through the slots as well. The powers 5, 9 and 9 leave a tie between cactus and stone.
  deck.cards[1].gear->Power = 5;
  deck.cards[2].gear->Power = 9;
  deck.cards[3].gear->Power = 9;
  EXPECT_EQ(Name(best.GetGearView()), "GearCactus") << "the earlier of two equal slots";
}

TEST_F(GearStepsTest, ATrainingDummyTutorialLaunchesOnceADummyIsHeldOnTheOpenDeckScreen) {
  auto* states = engine::GameObject::Create("State")->AddComponent<GameStateManager>();
  states->SetGameState(GameStateManager::GameState::Pregame);
  tutorial_fakes::DeckScreen deck;
  std::vector<std::string> asked;
  // Each action writes its name to one list, so comparing the whole list also shows that no cancel
  // or dispose was asked for.
  TutorialHandlerActions actions{.launch = [&] { asked.push_back("launch"); },
                                 .cancel = [&] { asked.push_back("cancel"); },
                                 .dispose = [&] { asked.push_back("dispose"); }};
  deck.open = true;
  TrainingDummyHandler gained;
  gained.Initialize(actions);
  // An ordinary gear gained on the open screen must not launch anything.
  Own(ItemNames::GearArrow);
  EXPECT_TRUE(asked.empty());
  Own(ItemNames::GearDummy);
  Own(ItemNames::GearDummy);
  // Two dummies were gained and there is one launch: the handler does not ask again.
  EXPECT_EQ(asked, std::vector<std::string>{"launch"});

  // Held already, the screen closed: at its opening.
  asked.clear();
  deck.open = false;
  // Both dummies are still owned, so this handler begins with its first condition met and waits
  // for the screen alone. The earlier handler still exists, and the single launch below shows that
  // it adds none.
  TrainingDummyHandler held;
  held.Initialize(actions);
  EXPECT_TRUE(asked.empty());
  // The fake's open flag and its event are separate, so the flag is set first; a listener that
  // checks the flag during the event then finds the screen open.
  deck.open = true;
  deck.shown.Invoke(true);
  EXPECT_EQ(asked, std::vector<std::string>{"launch"});
}

TEST_F(GearStepsTest, ADummyWhoseScrollNeverEndsIsHighlightedAfterTheTimeOut) {
  auto* root = engine::GameObject::Create("Overlay");
  auto* ui = root->AddComponent<TutorialUISystem>();
  // A minimal tutorial UI: the overlay image is the one part this test needs, as the parent that
  // the highlighted card moves to.
  ui->_overlay = engine::GameObject::Create("Dim", &root->GetTransform())->AddComponent<engine::Image>();
  system->_ui = ui;
  tutorial_fakes::DeckScreen deck;
  // The fake scroll never reports its end, so the step can go on through its time-out alone.
  deck.scrollEnds = false;
  auto dummy = Own(ItemNames::GearDummy);
  auto* card = engine::GameObject::Create("DummyCard");
  deck.cards.push_back({.gear = dummy, .root = &card->GetTransform()});
  ScrollToDummyAndHighlight step;
  engine::Task<> routine = step.Execute(*system);
  Frames(60);  // a second: the time-out is 1.5 s
  EXPECT_FALSE(routine.IsCompleted());
  // One second has passed, and 90 more frames allow another 1.5 s, well beyond the half second
  // still left.
  ASSERT_TRUE(RunUntil([&] { return routine.IsCompleted(); }, 90));
  Frames(10);  // the highlight lifts a tenth of a second later
  EXPECT_EQ(card->GetTransform().Parent(), &ui->_overlay->GetTransform());
  // Comparing the whole list shows that the step scrolled once, and to the dummy.
  EXPECT_EQ(deck.scrolledTo, std::vector<GearService::GearPtr>{dummy});

  ScrollToDummyAndHighlight withoutDummy;
  // Equipping the one dummy leaves none unequipped, so the step finishes with a warning instead of
  // waiting for a card that cannot appear.
  gears->Deckbuilding().Equip(dummy);
  EXPECT_TRUE(Run(withoutDummy));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no unequipped training dummy"));
}

}  // namespace
