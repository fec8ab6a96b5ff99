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
#include "game/meta/collection/CollectionTestSupport.h"
#include "game/tutorial/TutorialHelpers.h"
#include "game/tutorial/TutorialSelectors.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/items/rewards/RewardDropService.h"
#include "game/tutorial/steps/AnalyticsSteps.h"
#include "game/tutorial/steps/CollectionSteps.h"
#include "game/tutorial/steps/DataStackSteps.h"
#include "game/tutorial/steps/GameFlowSteps.h"
#include "game/tutorial/steps/InteractionSteps.h"
#include "game/tutorial/triggers/ScreenTriggers.h"
#include "support/TutorialFakes.h"

namespace {

class LaunchNow final : public ITutorialHandler {
 public:
  void Initialize(TutorialHandlerActions actions) override { actions.launch(); }
  void Dispose() override {}
  static constexpr auto Fields() { return std::tuple{}; }
};

class GearStepsTest : public collection_test::CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    engine::PublisherSdk::Configure({.initFrames = 0});
    moreServices = [](Services::ServiceLocator& services) { services.Add(std::make_unique<RewardDropService>()); };
    Boot();
    TutorialSteps::RegisterTypes();
    engine::json::Polymorphic<ITutorialHandler>::Register<LaunchNow>("LaunchNow");
    system = engine::GameObject::Create("Tutorials")->AddComponent<TutorialSystem>();
  }
  std::vector<ItemNames> Ids(const std::vector<GearService::GearPtr>& list) {
    std::vector<ItemNames> ids;
    for (const auto& gear : list) ids.push_back(gear->Id());
    return ids;
  }
  GearService::GearPtr OwnOfRarity(ItemNames id, int32_t rarity, int32_t rank = 1, int32_t level = 1) {
    auto gear = std::make_shared<Gear>(Definition(id), items->GetRarity(rarity));
    gear->Data->Rank = static_cast<int16_t>(rank);
    gear->Data->Level = static_cast<int16_t>(level);
    gears->Add(gear);
    return gear;
  }
  // The context of each funnel step sent, by step.
  std::map<std::string, engine::json::Json> Sent() const {
    std::map<std::string, engine::json::Json> sent;
    for (const auto& e : engine::PublisherSdk::RecordedEvents())
      if (e["event"] == "TrackFunnel") sent[e["params"]["funnelStep"]] = e["params"]["contextProperties"];
    return sent;
  }
  bool Run(ATutorialStep& step) {
    engine::Task<> routine = step.Execute(*system);
    return RunUntil([&] { return routine.IsCompleted(); }, 60);
  }

  int32_t Owned(ItemNames id) const {
    return static_cast<int32_t>(std::count_if(gears->Inventory().begin(), gears->Inventory().end(),
                                              [id](const GearService::GearPtr& gear) { return gear->Id() == id; }));
  }
  int32_t InDeck(ItemNames id) const {
    int32_t count = 0;
    for (const auto& slot : gears->Deckbuilding().CurrentDeck()->Slots)
      if (!slot.IsEmpty() && slot.Content()->Id() == id) ++count;
    return count;
  }

  TutorialSystem* system = nullptr;
};

// Hands back the inventory's first unequipped gears and remembers how many were asked for.
class FirstGearsCurator final : public IDeckCurator {
 public:
  explicit FirstGearsCurator(std::vector<int32_t>& asked) : _asked(asked) {}
  std::vector<GearPtr> GetGears(int32_t count) const override {
    _asked.push_back(count);
    std::vector<GearPtr> chosen;
    for (const GearPtr& gear : BaseGameContext::Get<GearService>()->Inventory())
      if (!gear->IsEquipped() && static_cast<int32_t>(chosen.size()) < count) chosen.push_back(gear);
    return chosen;
  }

 private:
  std::vector<int32_t>& _asked;
};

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
  EXPECT_EQ(Ids(MigrationDeckCurator().GetGears(4)),
            (std::vector<ItemNames>{ItemNames::GearCaveman, ItemNames::GearChompy, ItemNames::GearStone,
                                    ItemNames::GearArrow}));
  Own(ItemNames::GearTribe);
  EXPECT_EQ(Ids(MigrationDeckCurator().GetGears(2)),
            (std::vector<ItemNames>{ItemNames::GearCaveman, ItemNames::GearTribe, ItemNames::GearChompy}))
      << "the starters come whole even past the count";
}

TEST_F(GearStepsTest, TheRandomDeckDrawsEachGearOnceUpToTheInventory) {
  for (ItemNames id : {ItemNames::GearArrow, ItemNames::GearCactus, ItemNames::GearStone, ItemNames::GearCaveman})
    Own(id);
  engine::SeededRandom seeded(7);
  RandomDeckCurator::SetGenerator(&seeded);
  auto drawn = RandomDeckCurator().GetGears(10);
  RandomDeckCurator::SetGenerator(nullptr);
  ASSERT_EQ(drawn.size(), 4u);
  std::set<Gear*> distinct;
  for (const auto& gear : drawn) distinct.insert(gear.get());
  EXPECT_EQ(distinct.size(), 4u);
  EXPECT_EQ(RandomDeckCurator().GetGears(0).size(), 0u);
}

TEST_F(GearStepsTest, MigrationRanksRaiseTheChosenGearsAndNeverLowerOne) {
  auto common = OwnOfRarity(ItemNames::GearCaveman, 0);
  auto rare = OwnOfRarity(ItemNames::GearStone, 2, 3, 9);
  auto epic = OwnOfRarity(ItemNames::GearArrow, 3, 1, 1);
  system->PushData(MigrationValues{.CommonRank = 1});
  system->PushData(MigrationValues{.CommonRank = 2, .CommonLevel = 4, .RareRank = 2, .RareLevel = 5,
                                   .EpicRank = 2, .EpicLevel = 3});
  SetDeckGearRankAndLevelFromStack step;
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(std::pair(common->Rank(), common->Level()), std::pair(2, 4));
  EXPECT_EQ(std::pair(rare->Rank(), rare->Level()), std::pair(3, 9)) << "an upgraded gear keeps what it reached";
  EXPECT_EQ(std::pair(epic->Rank(), epic->Level()), std::pair(2, 3));
  EXPECT_EQ(system->PeekData<MigrationValues>().CommonRank, 1) << "one pop takes one record";
}

TEST_F(GearStepsTest, AFailedRunPutsBackTheDeckRestrictionsAndACompletedOneKeepsThem) {
  auto Set = [](const std::string& steps) {
    auto set = std::make_shared<TutorialSystemSO>();
    set->Tutorials.push_back(TutorialTemplate::FromText(
        "Tutorials/Deck", R"({"Id":"Deck","Version":"1.0","_handler":{"$type":"LaunchNow"},"_steps":)" + steps + "}"));
    return set;
  };
  system->Initialize(Set(R"([{"$type":"ToggleDeckUpgradeRestrictions"},{"$type":"Log","_logType":3}])"));
  ASSERT_TRUE(RunUntil([&] { return gears->IgnoreDeckUpgradeRestrictions; }, 10));
  ASSERT_TRUE(RunUntil([&] { return !system->CurrentTutorial(); }, 10));
  EXPECT_FALSE(gears->IgnoreDeckUpgradeRestrictions);

  cairn->GetData<TutorialData>()->Tutorials.clear();
  cairn->GetData<TutorialData>()->CompletedVersions.clear();
  engine::Object::Destroy(&system->GetGameObject());
  Frame();
  auto* second = engine::GameObject::Create("Tutorials2")->AddComponent<TutorialSystem>();
  second->Initialize(Set(R"([{"$type":"ToggleDeckUpgradeRestrictions"}])"));
  ASSERT_TRUE(RunUntil([&] { return cairn->GetData<TutorialData>()->CompletedVersions["Deck"] == "1.0"; }, 10));
  EXPECT_TRUE(gears->IgnoreDeckUpgradeRestrictions) << "the next tutorial restores it on purpose";
}

TEST_F(GearStepsTest, CurrenciesAreGivenEvenPastAMissingOne) {
  const double before = currencies->GetAmount(ItemNames::BlueCoins);
  AddCurrency step;
  step._currenciesToAdd = {{"GearArrow", 5}, {"NoSuchItem", 5}, {"BlueCoins", 250}};
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), before + 250);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CurrencySO is null in AddCurrency step"));
}

TEST_F(GearStepsTest, DeckReportsListTheEquippedAndTheUnequippedGears) {
  SendDeckEquippedStatus equipped;
  equipped._eventName = "deck_empty";
  ASSERT_TRUE(Run(equipped));
  auto arrow = Own(ItemNames::GearArrow);
  auto cactus = Own(ItemNames::GearCactus);
  Own(ItemNames::GearStone);
  auto dummy = Own(ItemNames::GearDummy);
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
  gears->UpgradeSystem().onFeedGear.Invoke(*arrow, {cactus});
  EXPECT_FALSE(Sent().contains("dummy_used"));
  gears->UpgradeSystem().onFeedGear.Invoke(*arrow, {cactus, dummy});

  auto sent = Sent();
  EXPECT_EQ(sent["deck_empty"]["gear_name"], "");
  EXPECT_EQ(sent["deck_two"]["gear_name"], "GearCactus,GearArrow");
  EXPECT_EQ(sent["inventory"]["gear_name"], "GearStone,GearDummy");
  EXPECT_EQ(sent["dummy_used"]["gear_name"], "GearArrow");
}

TEST_F(GearStepsTest, AFixedFunnelStepCarriesItsOneTypedProperty) {
  struct Case {
    SendTrackAnalytic::ParameterType type;
    std::optional<std::string> text;
    engine::json::Json expected;
  };
  using P = SendTrackAnalytic::ParameterType;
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
  std::vector<ItemNames> ten(9, ItemNames::GearArrow);
  ten.push_back(ItemNames::BlueCoins);
  gacha.summoned.Invoke(ten);
  gacha.summoned.Invoke({ItemNames::GearStone});
  size_t reports = 0;
  for (const auto& e : engine::PublisherSdk::RecordedEvents()) reports += e["event"] == "TrackFunnel";
  EXPECT_EQ(reports, 1u);
  EXPECT_EQ(Sent()["summon_rewards"]["gear_name"],
            "GearArrow,GearArrow,GearArrow,GearArrow,GearArrow,GearArrow,GearArrow,GearArrow,GearArrow,BlueCoins");
  EXPECT_EQ(AnalyticsSteps::GearIdList({ItemNames::GearStone, static_cast<ItemNames>(9999)}), "GearStone,9999");
}

TEST_F(GearStepsTest, ValidatingGivesAVersionOnlyToTutorialsWithoutOne) {
  auto& versions = cairn->GetData<TutorialData>()->CompletedVersions;
  versions.clear();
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
  auto Card = [&](ItemNames id, bool isNew) {
    auto* object = engine::GameObject::Create(std::string(engine::json::EnumToString(id)));
    deck.cards.push_back({.gear = Own(id), .root = &object->GetTransform(), .isNew = isNew});
  };
  auto Name = [](const std::optional<TutorialGearCard>& card) {
    return card ? card->root->GetGameObject().GetName() : std::string("none");
  };
  Card(ItemNames::GearDummy, true);
  Card(ItemNames::GearArrow, false);
  Card(ItemNames::GearCactus, true);
  Card(ItemNames::GearStone, true);
  NewGearViewSelector newest;
  EXPECT_EQ(Name(newest.GetGearView()), "GearCactus") << "every kind is an old one: the first tagged card";
  newest._position = IGearViewSelector::Position::Last;
  EXPECT_EQ(Name(newest.GetGearView()), "GearStone");
  Card(ItemNames::GearChompy, false);
  EXPECT_EQ(Name(newest.GetGearView()), "GearChompy") << "a kind the game did not start with";
  OldGearViewSelector old;
  EXPECT_EQ(Name(old.GetGearView()), "GearArrow");
  GearViewSelector any;
  any._position = IGearViewSelector::Position::Last;
  EXPECT_EQ(Name(any.GetGearView()), "GearChompy");

  BestGearInDeckSelector best;
  EXPECT_EQ(Name(best.GetGearView()), "none");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No gear found in the deck."));
  for (size_t i = 1; i < 4; ++i) {
    gears->Deckbuilding().Equip(deck.cards[i].gear);
    deck.slots.push_back(deck.cards[i]);
  }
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
  TutorialHandlerActions actions{.launch = [&] { asked.push_back("launch"); },
                                 .cancel = [&] { asked.push_back("cancel"); },
                                 .dispose = [&] { asked.push_back("dispose"); }};
  deck.open = true;
  TrainingDummyHandler gained;
  gained.Initialize(actions);
  Own(ItemNames::GearArrow);
  EXPECT_TRUE(asked.empty());
  Own(ItemNames::GearDummy);
  Own(ItemNames::GearDummy);
  EXPECT_EQ(asked, std::vector<std::string>{"launch"});

  // Held already, the screen closed: at its opening.
  asked.clear();
  deck.open = false;
  TrainingDummyHandler held;
  held.Initialize(actions);
  EXPECT_TRUE(asked.empty());
  deck.open = true;
  deck.shown.Invoke(true);
  EXPECT_EQ(asked, std::vector<std::string>{"launch"});
}

TEST_F(GearStepsTest, ADummyWhoseScrollNeverEndsIsHighlightedAfterTheTimeOut) {
  auto* root = engine::GameObject::Create("Overlay");
  auto* ui = root->AddComponent<TutorialUISystem>();
  ui->_overlay = engine::GameObject::Create("Dim", &root->GetTransform())->AddComponent<engine::Image>();
  system->_ui = ui;
  tutorial_fakes::DeckScreen deck;
  deck.scrollEnds = false;
  auto dummy = Own(ItemNames::GearDummy);
  auto* card = engine::GameObject::Create("DummyCard");
  deck.cards.push_back({.gear = dummy, .root = &card->GetTransform()});
  ScrollToDummyAndHighlight step;
  engine::Task<> routine = step.Execute(*system);
  Frames(60);  // a second: the time-out is 1.5 s
  EXPECT_FALSE(routine.IsCompleted());
  ASSERT_TRUE(RunUntil([&] { return routine.IsCompleted(); }, 90));
  Frames(10);  // the highlight lifts a tenth of a second later
  EXPECT_EQ(card->GetTransform().Parent(), &ui->_overlay->GetTransform());
  EXPECT_EQ(deck.scrolledTo, std::vector<GearService::GearPtr>{dummy});

  ScrollToDummyAndHighlight withoutDummy;
  gears->Deckbuilding().Equip(dummy);
  EXPECT_TRUE(Run(withoutDummy));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no unequipped training dummy"));
}

}  // namespace

TEST_F(GearStepsTest, AddedGearsCountTheUnequippedCopiesAlreadyOwnedUnlessToldNot) {
  struct Case {
    int32_t unequipped;
    int32_t equipped;
    bool skipIfAlreadyExists;
    int32_t granted;
  };
  for (const Case& c : {Case{2, 0, true, 1}, Case{3, 0, true, 0}, Case{4, 0, true, 0}, Case{0, 2, true, 3},
                        Case{2, 0, false, 3}}) {
    SCOPED_TRACE(testing::Message() << c.unequipped << " unequipped, " << c.equipped << " equipped");
    const std::vector<GearService::GearPtr> owned(gears->Inventory().begin(), gears->Inventory().end());
    gears->Remove(owned);
    for (int32_t i = 0; i < c.unequipped + c.equipped; ++i) {
      auto gear = Own(ItemNames::GearArrow);
      if (i >= c.unequipped) gears->Deckbuilding().Equip(gear);
    }
    AddGearsToInventory step;
    step._gearsToAdd = {{ItemNames::GearArrow, 3}};
    step._skipIfAlreadyExists = c.skipIfAlreadyExists;
    ASSERT_TRUE(Run(step));
    EXPECT_EQ(Owned(ItemNames::GearArrow), c.unequipped + c.equipped + c.granted);
  }
}

TEST_F(GearStepsTest, AddAndEquipTakesAnOwnedCopyFirstAndAFullDeckKeepsAtMostOneNewGear) {
  gears->Deckbuilding().Equip(Own(ItemNames::GearArrow));
  auto spare = Own(ItemNames::GearArrow);
  AddAndEquipGears step;
  step._gearsToEquip = {{ItemNames::GearArrow, 3}};
  ASSERT_TRUE(Run(step));
  EXPECT_TRUE(spare->IsEquipped());
  EXPECT_EQ(InDeck(ItemNames::GearArrow), 3);
  EXPECT_EQ(Owned(ItemNames::GearArrow), 3) << "one new gear, level 1 and rank 1";

  while (gears->Deckbuilding().HasFreeSlot()) gears->Deckbuilding().Equip(Own(ItemNames::GearStone));
  step._gearsToEquip = {{ItemNames::GearCactus, 2}};
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(Owned(ItemNames::GearCactus), 1);
  EXPECT_EQ(InDeck(ItemNames::GearCactus), 0);
  const auto cactus = std::find_if(gears->Inventory().begin(), gears->Inventory().end(),
                                   [](const auto& gear) { return gear->Id() == ItemNames::GearCactus; });
  EXPECT_EQ(std::pair((*cactus)->Level(), (*cactus)->Rank()), std::pair(1, 1));
}

TEST_F(GearStepsTest, ClearingTheInventoryEmptiesTheSavedDeckAndCollectionOnlyInsideTheFirstTutorials) {
  gears->Deckbuilding().Equip(Own(ItemNames::GearArrow));
  Own(ItemNames::GearCactus);
  SetLevelCounter(TutorialHelpers::LEVEL_REQUIRED_TO_COMPLETE_MAINTUTORIAL);
  ClearAllInventory step;
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(gears->Inventory().Count(), 2) << "an established player's collection stays";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ClearAllInventory"));

  SetLevelCounter(1);
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(gears->Inventory().Count(), 0);
  EXPECT_TRUE(Record().Gears.empty());
  for (const DeckData& deck : Record().Decks)
    EXPECT_TRUE(std::all_of(deck.Slots.begin(), deck.Slots.end(), [](int32_t entry) { return entry < 0; }));
}

TEST_F(GearStepsTest, EquipNGearsAsksTheCuratorForNoMoreThanTheEmptySlots) {
  while (gears->Deckbuilding().GetEmptySlotAmount() > 1) gears->Deckbuilding().Equip(Own(ItemNames::GearStone));
  auto arrow = Own(ItemNames::GearArrow);
  std::vector<int32_t> asked;
  EquipNGears step;
  step._numberOfGearsToEquip = 3;
  step._curator = std::make_unique<FirstGearsCurator>(asked);
  Own(ItemNames::GearCactus);
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(asked, std::vector<int32_t>{1});
  EXPECT_TRUE(arrow->IsEquipped());
  EXPECT_EQ(InDeck(ItemNames::GearCactus), 0);
}

TEST_F(GearStepsTest, UnequippingAllGearsTouchesOnlyTheDeckInMemory) {
  auto arrow = Own(ItemNames::GearArrow);
  gears->Deckbuilding().Equip(arrow);
  const std::vector<DeckData> saved = Record().Decks;
  UnequipAllGears step;
  ASSERT_TRUE(Run(step));
  EXPECT_EQ(InDeck(ItemNames::GearArrow), 0);
  EXPECT_FALSE(arrow->IsEquipped());
  EXPECT_EQ(Record().Decks, saved);
}

TEST_F(GearStepsTest, EnsuredGearsGrantOnlyWhatIsMissing) {
  Own(ItemNames::GearCactus);
  EnsureSpecificGearsInInventory specific;
  specific._targetGearNames = {ItemNames::GearArrow, ItemNames::GearArrow, ItemNames::GearCactus};
  ASSERT_TRUE(Run(specific));
  EXPECT_EQ(Owned(ItemNames::GearArrow), 1);
  EXPECT_EQ(Owned(ItemNames::GearCactus), 1);

  // Six gears that count, behind two dummies: the copies follow the inventory's order.
  const std::vector<GearService::GearPtr> owned(gears->Inventory().begin(), gears->Inventory().end());
  gears->Remove(owned);
  EnsureNGearsInInventory minimum;
  ASSERT_TRUE(Run(minimum));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the inventory is empty"));
  Own(ItemNames::GearDummy);
  Own(ItemNames::GearDummy);
  for (int32_t i = 0; i < 6; ++i) Own(ItemNames::GearStone);
  ASSERT_TRUE(Run(minimum));
  EXPECT_EQ(Owned(ItemNames::GearDummy), 4);
  EXPECT_EQ(Owned(ItemNames::GearStone), 6);
}

TEST_F(GearStepsTest, GearsByRarityAreGrantedUpToTheMigrationAmountsAtLevelAndRankOne) {
  for (int32_t i = 0; i < 5; ++i) OwnOfRarity(ItemNames::GearCaveman, 0);
  system->PushData(MigrationValues{.CommonAmount = 3, .RareAmount = 2});
  EnsureNGearsOfRarity step;
  step._migrationDataGetter.emplace();
  ASSERT_TRUE(Run(step));
  int32_t rares = 0;
  for (const auto& gear : gears->Inventory()) {
    if (gear->Rarity() != items->GetRarity(2)) continue;
    ++rares;
    EXPECT_EQ(std::pair(gear->Level(), gear->Rank()), std::pair(1, 1));
    EXPECT_NE(std::find(cairn->GetData<SummonSave>()->AlreadyClaimedItems.begin(),
                        cairn->GetData<SummonSave>()->AlreadyClaimedItems.end(), static_cast<int32_t>(gear->Id())),
              cairn->GetData<SummonSave>()->AlreadyClaimedItems.end())
        << "still counted as claimed";
  }
  EXPECT_EQ(rares, 2);
  EXPECT_EQ(gears->Inventory().Count(), 7) << "no common gear: five are owned";
}
