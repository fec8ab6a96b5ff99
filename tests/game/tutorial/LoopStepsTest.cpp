// The loops that walk the player's hand through buttons: gears into the
// deck's empty slots, the shop's gifts, affordable skills, and the claim of a
// finished quest. The player taps the button let through the blocker while a
// finger points at it.
#include "game/tutorial/steps/LoopSteps.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/PublisherSdk.h"
#include "game/meta/collection/CollectionTestSupport.h"
#include "support/TutorialFakes.h"

using engine::GameObject;

namespace {

// Every test plays a real step against a system wired by hand and compares what was clicked, in
// order, with what was reported. The fixture keeps one click log, pressed, which a test clears
// between two plays.
class LoopStepsTest : public collection_test::CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    engine::PublisherSdk::Configure({.initFrames = 0});
    Boot();
    auto* root = GameObject::Create("Tutorials");
    system = root->AddComponent<TutorialSystem>();
    interceptor = root->AddComponent<TutorialInputInterceptor>();
    // The links normally found elsewhere are set by hand here, before a step runs. The same
    // interceptor pointer serves the system and TapWhatIsPointedAt, so a button let through by a
    // step is the one the test clicks.
    system->_inputInterceptor = interceptor;
    ui = root->AddComponent<TutorialUISystem>();
    ui->_root = &root->GetTransform();
    // TapWhatIsPointedAt reads all three fingers without a null check, so each needs an object
    // before the first poll.
    for (auto* finger : {&ui->_showFinger, &ui->_clickFinger, &ui->_idleFinger})
      *finger = GameObject::Create("Finger", &root->GetTransform());
    ui->HideFinger();
    system->_ui = ui;
  }
  // The player taps the button a finger points at, once the finger shows.
  void TapWhatIsPointedAt() {
    // A target alone is not enough to tap. The button may already be let through while no finger
    // shows, and a tap then would hide a step that forgets to point.
    bool pointing = ui->_showFinger->ActiveSelf() || ui->_clickFinger->ActiveSelf() || ui->_idleFinger->ActiveSelf();
    if (engine::Button* target = interceptor->GetCurrentTarget(); target && pointing) target->onClick.Invoke();
  }
  // The name is captured by value because the callback outlives the argument. Handlers a test adds
  // to the same button run besides this one, which does nothing but log the press.
  engine::Button* NewButton(const std::string& name) {
    auto* button = GameObject::Create(name)->AddComponent<engine::Button>();
    presses.push_back(button->onClick.Subscribe([this, name] { pressed.push_back(name); }));
    return button;
  }
  // Runs the step, clicking each button let through as soon as it is; false
  // when it has not ended within the frames.
  bool Play(ATutorialStep& step, int maxFrames = 300) {
    // The routine is started once and then polled. Each poll taps first and tests for completion
    // second, so a step that ends inside the click is seen as ended in the same poll.
    engine::Task<> routine = step.Execute(*system);
    return RunUntil(
        [&] {
          TapWhatIsPointedAt();
          return routine.IsCompleted();
        },
        maxFrames);
  }
  // Keyed by funnel step, so a later event of the same step replaces the earlier one and the order
  // of sending is lost. The map is a fresh copy: indexing it with a step that was not sent adds an
  // entry to the copy and leaves the records alone.
  std::map<std::string, engine::json::Json> Sent() const {
    std::map<std::string, engine::json::Json> sent;
    for (const auto& e : engine::PublisherSdk::RecordedEvents())
      if (e["event"] == "TrackFunnel") sent[e["params"]["funnelStep"]] = e["params"]["contextProperties"];
    return sent;
  }
  // Call this between two plays in one test when the second one's reports matter. The completed
  // steps are kept in the save data, apart from the SDK's own state, so both are reset.
  void ForgetSentFunnels() {
    cairn->GetData<GameVariables>()->CompletedTutorialFunnelSteps.clear();
    engine::PublisherSdk::Configure({.initFrames = 0});
  }

  TutorialSystem* system = nullptr;
  TutorialInputInterceptor* interceptor = nullptr;
  TutorialUISystem* ui = nullptr;
  std::vector<std::string> pressed;
  // Holds the click subscriptions for the length of the test. Some of their callbacks refer to
  // locals of the test body, so no button may be clicked once that body has returned.
  std::vector<engine::Subscription> presses;
};

TEST_F(LoopStepsTest, DeckCardsFillTheEmptySlotsCardThenAddButton) {
  tutorial_fakes::DeckScreen deck;
  deck.addButton = NewButton("Add");
  auto equipped = Own(ItemNames::GearStone);
  // The equipped stone gets no card in the deck below, so the walk has four candidates for the
  // slots that are left.
  gears->Deckbuilding().Equip(equipped);
  std::vector<GearService::GearPtr> owned;
  for (ItemNames id : {ItemNames::GearArrow, ItemNames::GearCaveman, ItemNames::GearCactus, ItemNames::GearKnife})
    owned.push_back(Own(id));
  for (const auto& gear : owned) {
    engine::Button* card = NewButton("Card" + std::string(engine::json::EnumToString(gear->Id())));
    deck.cards.push_back({.gear = gear, .button = card, .root = &card->GetTransform()});
  }
  // The expected presses rest on this number: two empty slots give two pairs of card and Add,
  // although four cards are on offer.
  ASSERT_EQ(gears->Deckbuilding().GetEmptySlotAmount(), 2);
  // The Add button equips the gear of the card pressed last and plays the animation.
  GearService::GearPtr chosen;
  for (size_t i = 0; i < owned.size(); ++i)
    presses.push_back(deck.cards[i].button->onClick.Subscribe([&, i] { chosen = owned[i]; }));
  // The gear is equipped before the end of the animation is announced, so whoever reacts to that
  // event finds the slot already filled.
  presses.push_back(deck.addButton->onClick.Subscribe([&] {
    gears->Deckbuilding().Equip(chosen);
    deck.equipAnimationEnd.Invoke();
  }));

  LoopThroughDeckCards step;
  ASSERT_TRUE(Play(step));
  EXPECT_EQ(pressed, (std::vector<std::string>{"CardGearArrow", "Add", "CardGearCaveman", "Add"}));
  // The reports join one value per gear with commas and use the gear's id, without the "Card"
  // prefix that the buttons carry in the click log. The equipped flags are the texts "True", not
  // JSON booleans.
  EXPECT_EQ(Sent()["click_collection_item"]["gear_name"], "GearArrow,GearCaveman");
  EXPECT_EQ(Sent()["new_gears_equipped"]["gear_equipped"], "True,True");
  EXPECT_EQ(deck.scrolledTo.back(), gears->Inventory()[0]) << "the grid goes back to the first gear";

  // No empty slot left: nothing walked, both reports empty, the scroll back.
  ForgetSentFunnels();
  pressed.clear();
  deck.scrolledTo.clear();
  // The same step object runs a second time, so it must not carry gears or results over from its
  // first run.
  ASSERT_TRUE(Play(step));
  EXPECT_TRUE(pressed.empty());
  EXPECT_EQ(Sent()["click_collection_item"]["gear_name"], "");
  EXPECT_EQ(Sent()["new_gears_equipped"]["gear_equipped"], "");
  EXPECT_EQ(deck.scrolledTo, (std::vector<GearService::GearPtr>{gears->Inventory()[0]}));
}

// The threshold is strict. With _equipMostPowerfulIfAboveLevel at 2, counter 2 keeps the grid's
// order, Arrow (10) then Caveman (30), while counter 3 sorts by power, Caveman (30) then Knife
// (20).
TEST_F(LoopStepsTest, DeckCardsGoByPowerOnlyAboveTheAuthoredLevel) {
  tutorial_fakes::DeckScreen deck;
  deck.addButton = NewButton("Add");
  std::vector<GearService::GearPtr> owned;
  for (ItemNames id : {ItemNames::GearArrow, ItemNames::GearCaveman, ItemNames::GearKnife}) owned.push_back(Own(id));
  owned[0]->Power = 10;
  owned[1]->Power = 30;
  owned[2]->Power = 20;
  for (const auto& gear : owned) {
    engine::Button* card = NewButton(std::string(engine::json::EnumToString(gear->Id())));
    deck.cards.push_back({.gear = gear, .button = card, .root = &card->GetTransform()});
  }
  // This Add button ends the animation without equipping anything. The slots therefore stay as
  // they were, and the same three cards serve both cases.
  presses.push_back(deck.addButton->onClick.Subscribe([&] { deck.equipAnimationEnd.Invoke(); }));
  struct Case {
    int32_t counter;
    std::vector<std::string> expected;
  };
  for (const Case& c : std::vector<Case>{{2, {"GearArrow", "Add", "GearCaveman", "Add"}},
                                         {3, {"GearCaveman", "Add", "GearKnife", "Add"}}}) {
    SetLevelCounter(c.counter);
    pressed.clear();
    LoopThroughDeckCards step;
    // Two rounds for three cards: one card is left out in each case, and which one it is tells the
    // two orders apart.
    step._loopCount = 2;
    step._equipMostPowerfulIfAboveLevel = 2;
    ASSERT_TRUE(Play(step));
    EXPECT_EQ(pressed, c.expected) << c.counter;
  }
}

TEST_F(LoopStepsTest, GiftsAreClaimedInOrderAndReportedByTheirPlace) {
  tutorial_fakes::Shop shop;
  // The gifts differ in name and flags alone. Item and value text are the same, so each report
  // reads "BlueCoins_100" and just the funnel step tells the gifts apart.
  auto Gift = [&](const std::string& name, bool claimable, bool random = false) {
    return TutorialFreebie{.claim = NewButton(name), .item = ItemNames::BlueCoins, .rewardValueText = "100",
                           .claimable = claimable, .random = random};
  };
  // Places 0 and 2 are passed over, the first because it is not claimable and the third because it
  // is random, even though it could be claimed. Places 1 and 3 remain.
  shop.freebies = {Gift("claimed", false), Gift("second", true), Gift("random", true, true), Gift("fourth", true)};
  LoopThroughFreebies step;
  ASSERT_TRUE(Play(step));
  EXPECT_EQ(pressed, (std::vector<std::string>{"second", "fourth"}));
  EXPECT_TRUE(Sent().empty()) << "no funnel while the first-time experience's flag is off";

  // A click does not change the claimable flags of these gifts, so the second play presses the
  // same two and differs in its reports alone.
  RemoteConfigOrDefaults<ABTestingFTUE>().Activate = true;
  pressed.clear();
  ASSERT_TRUE(Play(step));
  EXPECT_EQ(pressed, (std::vector<std::string>{"second", "fourth"}));
  auto sent = Sent();
  EXPECT_EQ(sent.size(), 2u);
  // The step name follows the gift's place in the shop's whole list, not its rank among the
  // claimed ones: "second" stands at index 1 and gets the green name, though it is claimed first.
  EXPECT_EQ(sent["green_freebie_claimed"]["item_id"], "BlueCoins_100");
  // Index 3 lies past the three named places, so "fourth" is reported as "undefined".
  EXPECT_EQ(sent["undefined"]["item_id"], "BlueCoins_100");
  EXPECT_EQ(LoopThroughFreebies::GetFunnelStep(0), "blue_freebie_claimed");
  EXPECT_EQ(LoopThroughFreebies::GetFunnelStep(2), "gem_freebie_claimed");
}

TEST_F(LoopStepsTest, SkillsAreBoughtUpToTheLimitTestedAfterEachPurchase) {
  struct Case {
    int32_t limit;
    std::vector<std::string> bought;
    std::string talents;
  };
  // With limit 2 the count is 1 after "a", so the walk goes on, and 2 after "b", so it stops. With
  // limit 0 the test still comes after a purchase, so "a" is bought. With -1 there is no limit,
  // and all affordable skills are bought.
  for (const Case& c : std::vector<Case>{
           {2, {"a", "b"}, "SkillA,SkillB"}, {0, {"a"}, "SkillA"}, {-1, {"a", "b", "c"}, "SkillA,SkillB,SkillC"}}) {
    tutorial_fakes::SkillTree tree;
    pressed.clear();
    ForgetSentFunnels();
    tree.Add(*NewButton("a"), "SkillA");
    // The last argument makes this skill unaffordable. It stands between "a" and "b" to show that
    // the walk skips it and goes on instead of ending there.
    tree.Add(*NewButton("poor"), "SkillPoor", false);
    tree.Add(*NewButton("b"), "SkillB");
    tree.Add(*NewButton("c"), "SkillC");
    LoopThroughSkillTreeNodes step;
    step._maxSkillCount = c.limit;
    ASSERT_TRUE(Play(step));
    EXPECT_EQ(pressed, c.bought) << c.limit;
    EXPECT_EQ(Sent()["skill_upgraded"]["talent_id"], c.talents);
  }
  tutorial_fakes::SkillTree empty;
  ForgetSentFunnels();
  LoopThroughSkillTreeNodes step;
  // Three frames are the whole budget: with no skill to buy the step must end almost at once, and
  // it still sends its report with an empty list.
  ASSERT_TRUE(Play(step, 3));
  EXPECT_EQ(Sent()["skill_upgraded"]["talent_id"], "");
}

TEST_F(LoopStepsTest, SacrificesGoWeakestFirstUntilThePreviewIsAtItsMaximum) {
  LoopThroughSacrificeGears step;
  // No levelup screen exists yet, so the step has to warn and end instead of waiting for one.
  ASSERT_TRUE(Play(step, 2));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[LoopThroughSacrificeGears] GearLevelupScreen not found."));

  tutorial_fakes::LevelupScreen screen;
  // The gears are listed out of order on purpose of the check: sorted by power they run Cactus 10,
  // Knife 20, Stone 30, Arrow 40, Torch 50, which neither the list's order nor its reverse would
  // give.
  const std::vector<std::pair<ItemNames, double>> owned{{ItemNames::GearArrow, 40}, {ItemNames::GearCactus, 10},
                                                        {ItemNames::GearStone, 30}, {ItemNames::GearKnife, 20},
                                                        {ItemNames::GearTorch, 50}};
  for (const auto& [id, power] : owned) {
    auto gear = Own(id);
    gear->Power = power;
    std::string name(engine::json::EnumToString(id));
    screen.Add(gear, *GameObject::Create(name), *NewButton(name));
  }
  ASSERT_TRUE(Play(step));
  EXPECT_EQ(pressed, (std::vector<std::string>{"GearCactus", "GearKnife", "GearStone", "GearArrow", "GearTorch"}));
  EXPECT_EQ(Sent()["sacrifices_selected"]["gear_name"], "GearCactus,GearKnife,GearStone,GearArrow,GearTorch");

  // The first gear is offered whatever the preview shows; the walk stops at the maximum.
  ForgetSentFunnels();
  pressed.clear();
  screen.chosen.clear();
  // With 0 the preview counts as full from the start. One gear is pressed all the same, because
  // the maximum is looked at after a gear has been offered.
  screen.maxAfter = 0;
  ASSERT_TRUE(Play(step));
  EXPECT_EQ(pressed, (std::vector<std::string>{"GearCactus"}));
  pressed.clear();
  screen.chosen.clear();
  screen.maxAfter = SIZE_MAX;
  step._setSpecificGears = true;
  // A given list replaces the sorting: Torch (50) goes before Arrow (40) as listed. GearMummy was
  // never added to the screen and is skipped without stopping the walk.
  step._specificGearsToSacrifice = {ItemNames::GearTorch, ItemNames::GearMummy, ItemNames::GearArrow};
  ASSERT_TRUE(Play(step));
  EXPECT_EQ(pressed, (std::vector<std::string>{"GearTorch", "GearArrow"}));
}

TEST_F(LoopStepsTest, AQuestClaimOpensTheDailyScreenFirstAndWaitsForTheClaim) {
  // With no quest source present the step ends with a warning, so a tutorial that reaches it too
  // early is not left hanging.
  ForceToClaimQuest step;
  ASSERT_TRUE(Play(step));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No pending quests to claim!"));

  tutorial_fakes::Quests quests;
  quests.pending = true;
  quests.dailyClaimable = true;
  engine::Button* claim = NewButton("claim");
  // Both quests share one claim button, so the click log cannot tell them apart; the reported ids
  // do that further down.
  quests.claimable[QuestGroupType::Daily] = {
      {.id = "daily_3", .claimButtonObject = &claim->GetTransform(), .claimButton = claim},
      {.id = "daily_5", .claimButtonObject = &claim->GetTransform(), .claimButton = claim}};
  // Started by hand instead of through Play, because the popup has to open while the step is
  // already waiting.
  engine::Task<> routine = step.Execute(*system);
  Frames(10);
  EXPECT_TRUE(quests.screensOpened.empty()) << "the step waits for a quest popup, it opens none";
  quests.popupOpen = true;
  ASSERT_TRUE(RunUntil([&] {
    TapWhatIsPointedAt();
    return routine.IsCompleted();
  }));
  EXPECT_EQ(quests.screensOpened, (std::vector<QuestGroupType>{QuestGroupType::Daily}));
  EXPECT_EQ(pressed, (std::vector<std::string>{"claim"}));
  EXPECT_TRUE(Sent().empty());

  RemoteConfigOrDefaults<ABTestingFTUE>().Activate = true;
  quests.dailyClaimable = false;
  // The weekly group gets a copy of the daily list. The ids in the reports therefore still say
  // "daily", and the screen opened is what shows that the weekly group was chosen.
  quests.claimable[QuestGroupType::Weekly] = quests.claimable[QuestGroupType::Daily];
  ASSERT_TRUE(Play(step));
  EXPECT_EQ(quests.screensOpened.back(), QuestGroupType::Weekly);
  std::vector<std::string> steps;
  // The raw events are read here because Sent() sorts by name, which would put
  // "click_quest_claim_button" before "quest_complete" whatever order they were sent in.
  for (const auto& e : engine::PublisherSdk::RecordedEvents())
    if (e["event"] == "TrackFunnel") steps.push_back(e["params"]["funnelStep"]);
  EXPECT_EQ(steps, (std::vector<std::string>{"quest_complete", "click_quest_claim_button"}));
  // The completion report names all the claimable quests, the click report just the one whose
  // claim was pressed, the first in the list.
  EXPECT_EQ(Sent()["quest_complete"]["quest_id"], "daily_3,daily_5");
  EXPECT_EQ(Sent()["click_quest_claim_button"]["quest_id"], "daily_3");
}

}  // namespace
