// The served chained offer in the game: its one menu button from its level,
// its popup's steps, the free step bought and saved, and the store-paid steps
// granted once, the last one completing the offer before its prize shows.
#include "game/liveops/game/ChainedOfferTestSupport.h"
#include "engine/ui/EventSystem.h"
#include "game/items/Rarity.h"
#include "game/items/rewards/RewardSO.h"
#include "game/liveops/game/LiveOpsTutorialPort.h"
#include "game/meta/progression/summon/BannerSO.h"
#include "game/meta/progression/summon/SummonManager.h"
#include "game/ui/tutorial/TutorialPort.h"

namespace {

using namespace chained_offer_test;

// Raising OnOffersUpdate makes the menu rebuild its buttons, so each case sets a level, raises it
// and counts what stands. The button expected at chapter 2 level 0 shows that the chapter is
// compared first: a later chapter opens the gate even though its level is below 3.
TEST_F(ChainedOfferViewsTest, TheServedChainIsOneMenuButtonFromChapterOneLevelThree) {
  struct Case {
    int32_t chapter, level;
    size_t buttons;
  };
  for (const Case c : {Case{1, 2, 0}, Case{1, 3, 1}, Case{1, 9, 1}, Case{2, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << "chapter " << c.chapter << " level " << c.level);
    SetLevel(c.chapter, c.level);
    manager->OnOffersUpdate.Invoke();
    EXPECT_EQ(MenuButtons().size(), c.buttons);
  }
  // The last case leaves the player in chapter 2, where the button is on show. The fatal assert
  // keeps front() from running on an empty list.
  ASSERT_EQ(MenuButtons().size(), 1u);
  EXPECT_EQ(MenuButtons().front()->Feature()->id, "chain_spring");
  manager->OnOffersUpdate.Invoke();
  EXPECT_EQ(MenuButtons().size(), 1u) << "a rebuild replaces the button, never adds a second";
}

// The stored index counts from zero and the reported step number from one: StoreState(2) means two
// steps are bought and the third is current, so the event carries "3".
TEST_F(ChainedOfferViewsTest, TheMenuButtonReportsTheStepItStandsAt) {
  StoreState(2);
  // Clearing the sent events just before the rebuild leaves that rebuild's report as the single
  // one counted below.
  ForgetSent();
  manager->OnOffersUpdate.Invoke();
  ASSERT_EQ(MenuButtons().size(), 1u);
  const std::vector<engine::json::Json> shown = Sent("offer_source_show");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["offer_step_number"], "3");
  // The field is sent with an empty value for this offer, so it must stay present in the event and
  // not be dropped.
  EXPECT_EQ(shown[0]["endless_offer_cycle_count"], "");
  EXPECT_EQ(shown[0]["offer_source_type"], "badge");
}

// The expected positions follow from the line's upper edge. For the third line that edge is 645 -
// 125 = 520 below the top; a quarter of the viewport is 195, so the content moves 520 - 195 = 325
// of the 1300 - 780 = 520 it can scroll, and 1 - 325 / 520 = 0.375. The first line would need -195
// and the last 845, so these clamp to 1 and 0.
TEST(ChainedOfferScrollTest, TheCurrentLineStandsAQuarterDownTheViewport) {
  // Lines 250 high, 10 apart, in a viewport of 780: each line's pivot is at its middle.
  struct Case {
    float lineY, content, position;
  } cases[] = {
      {-125, 1300, 1},      // the first line: the top
      {-645, 1300, 0.375f},  // the third of five
      {-1165, 1300, 0},     // the last: the bottom
      {-645, 770, 1},       // content that fits never scrolls
  };
  // The arguments are the line's middle, the line's height, the viewport's height and the
  // content's height. Positions run from 1 at the top to 0 at the bottom.
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(ChainedOfferPopup::ScrollPositionFor(c.lineY, 250, 780, c.content), c.position) << c.lineY;
}

// The tooltip is tied to a step through the banner's token: the fourth step grants diamonds, the
// banner is summoned with diamonds, so that step gets a drop rates button. The first step grants
// green coins, which are no banner's token here, and its button stays hidden.
TEST_F(ChainedOfferViewsTest, AStepGrantingASummonTokenShowsItsBannersDropRatesUntilTheNextPress) {
  // A banner summoned with diamonds: commons three times in four, rares once, epics never.
  RaritySO common, rare, epic;
  common.Id = common.LocalizationKey = "common_rarity";
  rare.Id = rare.LocalizationKey = "rare_rarity";
  epic.Id = epic.LocalizationKey = "epic_rarity";
  auto banner = std::make_shared<BannerSO>();
  // This must be the session's own diamonds item, the currency the step's reward resolves to. A
  // banner with another token would leave the fourth step without its drop rates button.
  banner->_token = &session->items->Get<CurrencySO>(ItemNames::Diamonds);
  banner->BannerReward = std::make_shared<RewardSO>();
  for (auto [rarity, percentage] : {std::pair{&common, 75.0f}, {&rare, 25.0f}, {&epic, 0.0f}}) {
    auto table = std::make_unique<RewardSO>();
    table->Rarity = rarity;
    auto drop = std::make_unique<SimpleDrop>();
    drop->Table = std::move(table);
    // The table has already been moved into the drop, so the item pointer is read from
    // drop->Table; the local table is null by now. The drop owns the table and Item merely points
    // at it.
    drop->Item = drop->Table.get();
    drop->Amount = 1;
    // Weight and percentage get the same number because the three add up to 100.
    drop->Weight = percentage;
    drop->Percentage = percentage;
    banner->BannerReward->Drops.push_back(std::move(drop));
  }
  auto* summons = engine::GameObject::Create("SummonManager")->AddComponent<SummonManager>();
  // Assigning the whole list makes this banner the one candidate for the lookup by token.
  summons->_allBanners = {banner};

  StoreState(3);
  ChainedOfferPopup* popup = OpenFromMenu();
  ASSERT_NE(popup, nullptr);
  // A Ref is held because the tooltip may be destroyed when it is hidden; the last check tests the
  // Ref before it touches the object.
  engine::Ref<DropRatesTooltip> tooltip = popup->_dropRatesTooltip;
  ASSERT_TRUE(tooltip);
  EXPECT_FALSE(tooltip->GetGameObject().ActiveSelf());
  EXPECT_FALSE(popup->Buttons()[0]->_dropRatesButton->GetGameObject().ActiveSelf()) << "green coins summon nothing";
  ASSERT_TRUE(popup->Buttons()[3]->_dropRatesButton->GetGameObject().ActiveSelf());

  popup->Buttons()[3]->_dropRatesButton->Press();
  // The frame after the press is where a tooltip that closes on input could react to the very tap
  // that opened it, so the check comes after it.
  Frame();
  ASSERT_TRUE(tooltip->GetGameObject().ActiveSelf()) << "the tap that opened it does not close it";
  EXPECT_EQ(tooltip->_lines["common_rarity"]->GetText(), "Common: 75.00%");
  EXPECT_EQ(tooltip->_lines["rare_rarity"]->GetText(), "Rare: 25.00%");
  EXPECT_FALSE(tooltip->_lines["epic_rarity"]->GetGameObject().ActiveSelf()) << "a rarity that never drops";
  // The banner has no legendary drop at all, while epic has one at zero percent. Both lines exist
  // in the tooltip and both must be hidden.
  EXPECT_FALSE(tooltip->_lines["legendary_rarity"]->GetGameObject().ActiveSelf());

  // The press lands at a screen position and not on the tooltip or its button, which shows that
  // closing does not depend on what is hit.
  engine::EventSystem::PointerDown({1, 1});
  engine::EventSystem::PointerUp({1, 1});
  Frame();
  EXPECT_FALSE(tooltip && tooltip->GetGameObject().ActiveSelf()) << "any press hides it";
}

// With index 2 stored, one opening is checked from several sides: the tutorial announcement, the
// source, the step states, the arrows, the order of the buttons on screen and the progress bar.
TEST_F(ChainedOfferViewsTest, AMenuTapOpensThePopupAtItsStepsWithTheMenuAsItsSource) {
  StoreState(2);
  LiveOpsTutorialPort port(*manager);
  // The port has to be installed before the popup opens, since both the subscription and its
  // callback go through TutorialPort's current port.
  port.Install();
  // One entry is pushed for each announcement, holding whether the popup was recognised. Comparing
  // with a single true therefore checks the count and the kind together.
  std::vector<bool> announced;
  auto shown = TutorialPort<ILiveOpsPort>::Current()->OnLiveOpsPopupShown().Subscribe(
      [&](Popup& popup) { announced.push_back(TutorialPort<ILiveOpsPort>::Current()->IsChainedOfferPopup(popup)); });

  ChainedOfferPopup* popup = OpenFromMenu();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(announced, std::vector<bool>{true}) << "the tutorials hear the chained offer's popup once";
  EXPECT_EQ(popup->Source(), (std::pair<std::string, std::string>{"badge", "main_menu"}));
  EXPECT_EQ(States(*popup), (std::vector<State>{State::Bought, State::Bought, State::Current, State::NotCurrent,
                                                 State::NotCurrent}));
  // The arrows trace the winding path: right along the first line, down, left along the second,
  // down again, and none after the last step.
  std::vector<Direction> arrows;
  for (const auto& button : popup->Buttons()) arrows.push_back(button->Pointing());
  EXPECT_EQ(arrows, (std::vector<Direction>{Direction::Right, Direction::Down, Direction::Left, Direction::Down,
                                            Direction::None}));
  // Lines of 2, 2 and 1 (with an empty slot); the second runs right to left.
  const engine::Transform* lines = popup->_linesContainer.Get();
  ASSERT_EQ(lines->ChildCount(), 3);
  // Buttons() is in step order, while the children of a line are in screen order. In the reversed
  // second line the fourth step, index 3, is therefore the first child.
  EXPECT_EQ(lines->GetChild(1)->GetChild(0), &popup->Buttons()[3]->GetTransform());
  // The second child is the empty slot that fills up the last line beside the fifth step.
  EXPECT_EQ(lines->GetChild(2)->ChildCount(), 2);
  // Progress counts the bought steps, not the current one: two of five, hence 0.4 on the slider.
  EXPECT_EQ(popup->_progressBar->_progressText->GetText(), "2/5");
  EXPECT_FLOAT_EQ(popup->_progressBar->_slider->Value(), 0.4f);
  EXPECT_FALSE(popup->_progressBar->_importantMarker->GetGameObject().ActiveSelf())
      << "the important step is the last: it has no boundary to mark";
  // Separators are placed from the middle of the bar. The first boundary lies at 1/5 of the width,
  // and 0.2 - 0.5 = -0.3.
  EXPECT_FLOAT_EQ(popup->_progressBar->Separators().front()->AnchoredPosition().x,
                  -0.3f * popup->_progressBar->_sliderContainer->SizeDelta().x);
}

// Buying a free step goes straight to the save: index 0 becomes 1, and the open popup moves its
// current mark along with it. The restart then shows that the popup is built from the stored index
// and not from what the last one held.
TEST_F(ChainedOfferViewsTest, BuyingTheFreeStepSavesTheNextStepAndARestartShowsIt) {
  ChainedOfferPopup* popup = OpenFromMenu();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(States(*popup).front(), State::Current);
  Buy(*popup, 0);
  Frames(2);
  // The exact text also checks what is left out: IsCompleted appears in the save once it is true,
  // and no pending step remains after the purchase.
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":1})");
  EXPECT_EQ(States(*popup)[0], State::Bought);
  EXPECT_EQ(States(*popup)[1], State::Current);
  // Pressing the same step again must leave the index at 1; an advance here would hand over the
  // second step without its being bought.
  Buy(*popup, 0);
  Frames(2);
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":1})") << "a bought step is not bought again";

  popup->Close();
  Frames(2);
  Restart();
  // The popup is fetched again because the earlier pointer belongs to the one closed before the
  // restart.
  popup = OpenFromMenu();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(States(*popup)[1], State::Current);
}

// Two purchases run in one session, so the diamonds add up: 80 from the fourth step, then 200 from
// the fifth, 280 in all. An amount above either total would mean that a repeated or late delivery
// had paid twice.
TEST_F(ChainedOfferViewsTest, StoreStepsAreGrantedOnceAndTheLastCompletesTheOfferBeforeItsPrizeOpens) {
  StoreState(3);
  ChainedOfferPopup* popup = OpenFromMenu();
  ASSERT_NE(popup, nullptr);
  // The script is queued before the buy, because the purchase takes its outcome from the queue for
  // that product.
  engine::Store::QueueScript(kStep4, Script{Script::Kind::DeliverTwice});
  Buy(*popup, 3);
  Frames(4);
  EXPECT_EQ(Diamonds(), 80) << "a second delivery grants nothing more";
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":4})");
  EXPECT_EQ(States(*popup)[4], State::Current) << "the open popup follows the grant";

  // The prize popup reads the offer's state when it opens: completed already.
  std::string storedWhenThePrizeOpened;
  // The delivery is set for 130 seconds, longer than the buy button waits. The grant must
  // therefore hang on the recorded step and not on the button still listening.
  engine::Store::QueueScript(kStep5, Script{Script::Kind::DeliverAfterSeconds, 1, 130.0});
  Buy(*popup, 4);
  // A single frame of 131 seconds takes the game past the delivery time; the frames after it let
  // the grant, the completion and the prize popup follow.
  Frame(131.0);
  Frames(3);
  GrandPrizeInfoPopup* prize = Active<GrandPrizeInfoPopup>();
  ASSERT_NE(prize, nullptr) << "a delivery after the buy button gave up still completes the offer";
  EXPECT_TRUE(prize->_claimButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(prize->_rewardName->GetText(), "GearLegendaryRandom");
  EXPECT_EQ(Diamonds(), 280) << "the last step's rewards are granted with it, once";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not grant 1 GearLegendaryRandom"))
      << "this catalogue has no gears: that reward alone is skipped";
  // The index now stands one past the last step, whose own index is 4, and the completion flag is
  // stored beside it.
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","IsCompleted":true,"CurrentStepIndex":5})");
  EXPECT_EQ(Active<ChainedOfferPopup>(), nullptr);
  EXPECT_TRUE(MenuButtons().empty()) << "the completed offer's button goes at the rebuild its completion raised";

  // Claiming closes the prize without granting: the total is still 280 after the claim and the
  // restart, as the rewards came with the step itself.
  prize->Claim();
  Frames(2);
  Restart();
  EXPECT_EQ(Diamonds(), 280);
  EXPECT_TRUE(MenuButtons().empty() || (manager->OnOffersUpdate.Invoke(), MenuButtons().empty()));
}

// No step was recorded (its record settled by an earlier delivery, or lost):
// a delivery pays for the offer's current step when that step is sold as the
// product, and the last step completes the chain with no popup open.
TEST_F(ChainedOfferViewsTest, ADeliveryWithNoStepRecordedPaysForTheCurrentStepOfItsProductAndCompletesTheChain) {
  // Index 4 makes the fifth step current, so of the two products purchased below only the fifth
  // step's matches it.
  StoreState(4);
  manager->OnOffersUpdate.Invoke();
  ASSERT_EQ(MenuButtons().size(), 1u);
  IFeature* chain = manager->ActiveFeature("chain_spring");
  ASSERT_NE(chain, nullptr);
  std::vector<std::string> heard;
  auto listening = chain->statusChanged.Subscribe([&](const std::string& status, IFeature*) { heard.push_back(status); });

  // The purchase goes directly to the store with no popup involved. Its product belongs to index
  // 3, which is behind the current step, so nothing is granted, the index stays and the
  // transaction is left open.
  engine::Store::Purchase(kStep4);  // the step before: already bought
  Frames(2);
  EXPECT_EQ(Diamonds(), 0);
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":4})");
  EXPECT_EQ(engine::Store::UnfinishedTransactions().size(), 1u) << "the store's to deliver again";

  engine::Store::Purchase(kStep5);
  Frames(2);
  EXPECT_EQ(Diamonds(), 200);
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","IsCompleted":true,"CurrentStepIndex":5})");
  // The completion has to be announced exactly once, as listeners act on each status they hear.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "NPOCompleted"), 1) << "its cooldown and campaign hear it";
  EXPECT_TRUE(MenuButtons().empty());
  // The count is still one: the fifth step's transaction was finished, and the one left over is
  // the fourth step's from above.
  EXPECT_EQ(engine::Store::UnfinishedTransactions().size(), 1u);
}

// A video step passes through two records, the stored intent that names the step and the SDK's
// earned reward. A skipped video clears the intent and leaves the step for sale; a watched one
// pays, moves the index from 2 to 3 and clears both.
TEST_F(ChainedOfferViewsTest, AVideoStepIsPaidOnceByAVideoWatchedToItsEndAndNotByASkippedOne) {
  StoreState(2);
  ChainedOfferPopup* popup = OpenFromMenu();
  ASSERT_NE(popup, nullptr);
  // A video has to be available before the step is pressed, so the test runs frames until the SDK
  // reports one. The same wait comes before the second try.
  ASSERT_TRUE(RunUntil([] { return OrvanePimentra::IsRewardedVideoAvailable(); }, 60));
  engine::PublisherSdk::QueueAdOutcome(engine::PublisherSdk::AdFormat::Rewarded,
                                       {engine::PublisherSdk::AdOutcome::Kind::Skipped, 2});
  Buy(*popup, 2);
  Frames(6);
  EXPECT_EQ(GreenCoins(), 0);
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":2})");
  EXPECT_TRUE(PendingVideos().empty()) << "a skipped video's intent is dropped";

  ASSERT_TRUE(RunUntil([] { return OrvanePimentra::IsRewardedVideoAvailable(); }, 60));
  engine::PublisherSdk::QueueAdOutcome(engine::PublisherSdk::AdFormat::Rewarded,
                                       {engine::PublisherSdk::AdOutcome::Kind::Twice, 2});
  Buy(*popup, 2);
  ASSERT_TRUE(RunUntil([&] { return States(*popup)[2] == State::Bought; }, 60));
  // These extra frames leave room for the second answer to arrive, so that the coin check would
  // catch a double payment.
  Frames(4);
  EXPECT_EQ(GreenCoins(), 2000) << "a video answered twice pays once";
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":3})");
  EXPECT_EQ(States(*popup)[3], State::Current);
  EXPECT_TRUE(PendingVideos().empty());
  EXPECT_TRUE(OrvanePimentra::UnacknowledgedRewards().empty()) << "the grant was committed, then acknowledged";

  popup->Close();
  Frames(2);
  Restart();
  EXPECT_EQ(GreenCoins(), 2000) << "on disk";
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":3})");
}

// The game died after the step's video ended and before its grant: the SDK
// holds the earned video and the stored intent names the step. The next
// start's re-delivery comes before the chained offers' grant is set up and
// keeps it; that grant pays for the step, once.
TEST_F(ChainedOfferViewsTest, AVideoStepEarnedBeforeAKillIsGrantedOnceAtTheNextStart) {
  StoreState(2);
  // The helper has fatal checks of its own, which would return from the helper alone; this wrapper
  // stops the test as well.
  ASSERT_NO_FATAL_FAILURE(EarnedBeforeAKill("killed", VideoIntentOf(2)));
  // An empty grant puts the placement in the state it has early in a start, before the chained
  // offers have set theirs. Redelivering now must neither pay nor drop the intent or the SDK's
  // reward, or the player would lose an earned video.
  placements->Rewarded().SetPlacementGrant(ChainedOfferPurchases::kVideoPlacement, {});
  placements->Rewarded().Redeliver();
  EXPECT_EQ(GreenCoins(), 0) << "nothing grants it yet";
  EXPECT_TRUE(PendingVideos().contains("killed"));
  EXPECT_EQ(OrvanePimentra::UnacknowledgedRewards().size(), 1u) << "the SDK keeps the video";

  Restart();
  EXPECT_EQ(GreenCoins(), 2000);
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":3})");
  EXPECT_TRUE(PendingVideos().empty());
  EXPECT_TRUE(OrvanePimentra::UnacknowledgedRewards().empty());
  // Three further chances to pay follow: a redelivery, a direct grant of earned videos and another
  // restart. The total has to stay at 2000 through them.
  placements->Rewarded().Redeliver();
  placements->Rewarded().GrantEarned();
  Restart();
  EXPECT_EQ(GreenCoins(), 2000) << "once, and on disk";
  ChainedOfferPopup* popup = OpenFromMenu();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(States(*popup)[3], State::Current);

  // A video for a step the offer has gone past pays for nothing, and is not kept.
  popup->Close();
  Frames(2);
  // The intent names index 2 while the offer stands at 3. The grant compares the two, pays nothing
  // and still clears the intent and the SDK's reward, so the stale video does not come back at the
  // next start.
  ASSERT_NO_FATAL_FAILURE(EarnedBeforeAKill("stale", VideoIntentOf(2)));
  Restart();
  EXPECT_EQ(GreenCoins(), 2000);
  EXPECT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":3})");
  EXPECT_TRUE(PendingVideos().empty());
  EXPECT_TRUE(OrvanePimentra::UnacknowledgedRewards().empty());
}

// Events and session context are checked separately: an event is sent once with the values of its
// moment, while the context stays set until it is blanked. The sequence covers opening, closing, a
// free step and a store step.
TEST_F(ChainedOfferViewsTest, ThePopupReportsItsStepWhereItWasOpenedFromAndTheFreeStepAsANonCashPurchase) {
  StoreState(2);
  ForgetSent();
  ChainedOfferPopup* popup = OpenFromMenu();
  ASSERT_NE(popup, nullptr);
  std::vector<engine::json::Json> shown = Sent("offer_shown");
  ASSERT_EQ(shown.size(), 1u);
  // Comparing the dumped text pins the order of the fields and their types too; the step number
  // and the total are sent as strings.
  EXPECT_EQ(shown[0].dump(), R"({"offer_id":"chain_spring","offer_name":"Spring chain","offer_type":"NPO",)"
                             R"("offer_campaign_name":"spring","offer_campaign_id":"spring","offer_step_number":"3",)"
                             R"("offer_step_total":"5","offer_step_type":"REWARD_VIDEO"})");
  EXPECT_EQ(Context("offer_id"), Text("chain_spring"));
  EXPECT_EQ(Context("offer_source_type"), Text("badge"));
  EXPECT_EQ(Context("offer_source_value"), Text("main_menu"));
  popup->Close();
  Frames(2);
  // Blanking means that the key holds an empty text, so later events do not carry the closed
  // offer's values.
  for (const char* key : {"offer_id", "offer_name", "offer_type", "offer_source_type", "offer_source_value"})
    EXPECT_EQ(Context(key), Text("")) << key << " is blanked when the popup closes";

  StoreState(0);
  popup = OpenFromMenu();
  ASSERT_NE(popup, nullptr);
  // Forgetting comes after the popup is open, which leaves only the reports of the purchase to be
  // counted.
  ForgetSent();
  Buy(*popup, 0);
  Frames(2);
  ASSERT_EQ(Stored(), R"({"$type":"ChainedOfferSave","CurrentStepIndex":1})");
  std::vector<engine::json::Json> clicked = Sent("offer_product_clicked");
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0].dump(), R"({"offer_id":"chain_spring","offer_name":"Spring chain","offer_type":"NPO",)"
                               R"("feature_id":"chain_spring_step1","feature_name":"offer_step_chain_spring_1",)"
                               R"("feature_type":"1PO","offer_step_number":"1","offer_step_type":"FREE"})");
  std::vector<engine::json::Json> paid = Sent("non_cash_transaction");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0]["payment_type"], "FREE");
  EXPECT_FALSE(paid[0].contains("currency_cost")) << "a free step costs nothing";
  // The save already holds index 1, which would be reported as step 2. The report has to use the
  // step that was bought.
  EXPECT_EQ(paid[0]["offer_step_number"], "1") << "the step bought, though the state moved on";
  EXPECT_EQ(paid[0]["reward_id"], "chain_spring_r1");
  EXPECT_EQ(paid[0]["feature_id"], "chain_spring_step1");
  EXPECT_TRUE(Sent("non_cash_transaction_failed").empty());
  // The context holds the step as a number, unlike the string in the events.
  EXPECT_EQ(Context("offer_step_number"), OrvanePimentra::SessionValue(1)) << "kept after the step";
  EXPECT_EQ(Context("feature_id"), Text("")) << "the bought step's context is blanked";

  // A store step reports its click; the store reports the purchase itself.
  ForgetSent();
  // The state is changed behind the open popup, so it is closed and opened again to be built at
  // the fourth step.
  StoreState(3);
  popup->Close();
  Frames(2);
  popup = OpenFromMenu();
  ASSERT_NE(popup, nullptr);
  engine::Store::QueueScript(kStep4, Script{Script::Kind::Complete});
  Buy(*popup, 3);
  Frames(3);
  EXPECT_EQ(Sent("offer_product_clicked").size(), 1u);
  EXPECT_TRUE(Sent("non_cash_transaction").empty());
}

// The shop button is built from the prefab in the offer's configuration, without the shop around
// it. Rewards of the same item are summed over the chain: 1000 and 2000 green coins, 80 and 200
// diamonds.
TEST_F(ChainedOfferViewsTest, TheShopButtonShowsTheChainsRewardsMergedAndShortenedAndFollowsItsProgress) {
  // The reward views are made from these templates, so they must be registered before the button
  // is initialised.
  ASSERT_TRUE(ItemViewTemplates::RegisterAll());
  StoreState(2);
  IFeature* chain = manager->ActiveFeature("chain_spring");
  ASSERT_NE(chain, nullptr);
  const LiveOps::LiveOpsConfig* config = manager->DataBridge.GetConfig(*chain);
  ASSERT_TRUE(config && config->UIConfig.EventShopButtonPrefab);
  engine::GameObject* shop = engine::GameObject::CreateWith<engine::RectTransform>("Shop");
  auto* button = engine::Instantiate(config->UIConfig.EventShopButtonPrefab, &shop->GetTransform())
                     ->GetComponent<ChainedOfferShopEventButton>();
  ASSERT_NE(button, nullptr);
  button->Initialize(*chain, "shop_button", "shop_banner");
  Frame();
  // This catalogue has no gears: the green coins of steps 1 and 3 in one view, then the diamonds of 4 and 5.
  std::vector<std::string> amounts;
  // A destroyed view becomes a readable entry in the list, so the comparison fails with a message
  // instead of the test reading through a null view.
  for (const auto& view : button->RewardViews()) amounts.push_back(view ? view->_amount->GetText() : "<gone>");
  EXPECT_EQ(amounts, (std::vector<std::string>{"3000+", "280"}));
  EXPECT_EQ(button->_progressBar->_progressText->GetText(), "2/5");

  // Storing the state alone does not touch the button. The status change that follows makes it
  // read the progress again, from 2/5 to 3/5.
  StoreState(3);
  chain->SetStatus(FeatureStatus::Closed);
  EXPECT_EQ(button->_progressBar->_progressText->GetText(), "3/5") << "refreshed at a status change";

  // Its views go back to the pool as it goes (the pool skips those destroyed with it).
  engine::Object::Destroy(&button->GetGameObject());
  Frames(2);
  EXPECT_EQ(engine::Object::FindObjectOfType<ChainedOfferShopEventButton>(), nullptr);
}

// Invalidation has to reach both views that hold the feature. One still pointing at it after a
// reload would be left with a feature that no longer exists.
TEST_F(ChainedOfferViewsTest, AnInvalidatedOfferClosesItsPopupAndRemovesItsButtonAtOnce) {
  ChainedOfferPopup* popup = OpenFromMenu();
  ASSERT_NE(popup, nullptr);
  IFeature* chain = manager->ActiveFeature("chain_spring");
  ASSERT_NE(chain, nullptr);
  engine::Ref<ChainedOfferPopup> held = popup;  // the popup may be gone once closed
  chain->InvalidateFeature();  // as a reload does before it drops the old features
  Frames(2);
  EXPECT_EQ(Active<ChainedOfferPopup>(), nullptr);
  // Either outcome will do: the popup has been destroyed, or it is still there and has cleared its
  // feature.
  EXPECT_TRUE(!held || held->Feature() == nullptr) << "the popup let the feature go";
  EXPECT_TRUE(MenuButtons().empty());
}

// The display queue waits for the shown feature to close, so the factory has to close even what it
// does not show. The first three types are closed quietly; WHEEL is unknown to it and is closed
// with an error.
TEST_F(ChainedOfferViewsTest, TheFactoryShowsChainedOffersOnlyAndClosesEveryOtherKindForTheQueue) {
  const size_t errorsBefore = log.Count(engine::LogLevel::Error);
  Offer other;
  other.id = "other";
  for (const char* type : {"1PO", "3PO", "SPIN", "WHEEL"}) {
    SCOPED_TRACE(type);
    other.type = type;
    // Starting from Shown makes the Closed status below the factory's own doing, and resets what
    // the previous round left.
    other.SetStatus("Shown");
    factory.ShowFeature(other);
    EXPECT_EQ(other.Status(), "Closed") << "the display queue goes on to the next feature";
  }
  Frames(2);
  EXPECT_EQ(Active<ChainedOfferPopup>(), nullptr);
  // The count is taken against the one at the start, so errors logged during the set-up do not
  // matter.
  EXPECT_EQ(log.Count(engine::LogLevel::Error) - errorsBefore, 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Feature type not recognized: WHEEL"));
}

}  // namespace
