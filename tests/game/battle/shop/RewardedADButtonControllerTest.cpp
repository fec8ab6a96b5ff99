/*
 * Checks how a rewarded button pays out. A press spends a skip ticket and answers at once if one
 * is left; otherwise it shows a video, whose answer comes frames later through
 * OnRewardedADCompleted. The fixture sets up a scripted ad SDK, then a context with two currencies
 * and a save service, then the button, and gathers the answers in outcomes. A test usually queues
 * an ad outcome, presses, runs frames and compares answers, tickets and shown videos. The last two
 * tests use such buttons in a shop's slots and under a daily cap.
 */
#include "game/battle/shop/RewardedADButtonController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PublisherSdk.h"
#include "game/battle/flow/BattleFixtures.h"
#include "engine/anim/AnimatorController.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/shop/GearStoreSlot.h"
#include "game/core/time/Realtime.h"
#include "game/kernel/ContextLookup.h"
#include "game/sdk/ads/ABTestingMultiplyRewardRVDailyController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/battle/shop/ShopTemplate.h"
#include "game/data/SaveGameService.h"
#include "game/items/CurrencyContextTest.h"
#include "game/items/currencies/CurrencySO.h"

namespace {

using engine::PublisherSdk::AdFormat;
using engine::PublisherSdk::AdOutcome;

// SkipTicket is also the key under which the save keeps the amount, which one test changes
// directly.
constexpr const char* kItems = R"({"Items": [
  {"$type": "CurrencySO", "Id": "SkipTicket", "SubType": "consumable", "SpriteIndex": 6},
  {"$type": "CurrencySO", "Id": "Diamonds", "SubType": "hard_currency", "SpriteIndex": 2}]})";

// The id becomes the suffix of the button's placement, and the flag turns on the daily multiply
// cap.
class BossButtonMode final : public battle_test::FakeMode {
 public:
  std::string GetRewardedAdButtonId() override { return "Boss"; }
  bool IsMultipleRewardRVDailyActivated() override { return true; }
};

class RewardedADButtonControllerTest : public items_test::CurrencyContextTest {
 protected:
  // The order goes from the SDK to the context to the button, so each part finds what it depends
  // on already set up.
  void SetUp() override {
    CurrencyContextTest::SetUp();
    engine::PublisherSdk::Settings settings;
    // With no frames spent on starting or loading, a video is ready without a wait, and the tests
    // can press at once.
    settings.initFrames = 0;
    settings.ads.rewarded.loadFrames = 0;
    settings.ads.rewarded.outcome = {AdOutcome::Kind::Completed, 3};
    // The cap of 3 is the number from which the daily test's reminder text counts down.
    engine::PublisherSdk::SetRemoteConfiguration(engine::json::Json{
        {"ABTestingMultiplyRewardRVDaily", engine::json::Json{{"Enable", true}, {"MaxMultiplyRewardCount", 3}}}});
    engine::PublisherSdk::Configure(settings);
    StartContext(kItems, [](Services::ServiceLocator& registry, RemoteConfigService&) {
      registry.Add(std::make_unique<SaveGameService>(DataFolder()));
    });
    engine::GameObject* go = engine::GameObject::Create("RewardedButton");
    auto* animator = go->AddComponent<engine::Animator>();
    // The tests read both flags back through GetBool, so the controller has to declare them.
    animator->SetController(std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
        .parameters = {{.name = "HasADTicket", .type = engine::AnimatorParameterType::Bool},
                       {.name = "Loading", .type = engine::AnimatorParameterType::Bool}},
        .states = {{.name = "Idle", .clip = {.name = "Idle", .length = 0.5f}}}}));
    button = go->AddComponent<RewardedADButtonController>();
    button->anim = animator;
    button->id = "ShopSlot";
    button->transactionLocation = TransactionLocation::RVMultiplyEarnings;
    // Each answer adds one entry, true for earned and false for not, so the length of outcomes
    // shows how often the button answered.
    completions = button->OnRewardedADCompleted.Subscribe([this](bool earned) { outcomes.push_back(earned); });
    Frame();
  }
  void AddTickets(double amount) { currencies->Add(ItemNames::SkipTicket, amount); }
  // Reads the flag on the animator and not the amount held. The two can differ for a moment, as
  // when a ticket is spent elsewhere.
  bool HasTicket() const { return button->anim->GetBool("HasADTicket"); }

  // The current mode is set by address, so this is a member and lasts for the whole test.
  BossButtonMode bossMode;
  RewardedADButtonController* button = nullptr;
  engine::Subscription completions;
  std::vector<bool> outcomes;
};

TEST_F(RewardedADButtonControllerTest, SkipTicketsPayWithoutAVideoUntilTheLastIsSpent) {
  AddTickets(3);
  EXPECT_TRUE(HasTicket());
  // No frame runs inside the loop, so both the answer and the flag must change within the press.
  // Presses 1 and 2 leave 2 and 1 tickets and the flag stays on; press 3 spends the last and turns
  // it off.
  for (int press = 1; press <= 3; ++press) {
    ASSERT_TRUE(button->TryShowRewardedVideo("gear")) << press;
    EXPECT_EQ(outcomes.size(), static_cast<size_t>(press)) << "granted at once";
    EXPECT_EQ(HasTicket(), press < 3) << press;
  }
  EXPECT_EQ(currencies->GetAmount(ItemNames::SkipTicket), 0);
  EXPECT_EQ(engine::PublisherSdk::GetShowRewardedVideoCount(), 0);
  EXPECT_EQ(outcomes, (std::vector<bool>{true, true, true}));
  // Ticket payments count as engagement too: 3, although no video was shown.
  EXPECT_EQ(button->GetRVEngagement(), 3);
}

TEST_F(RewardedADButtonControllerTest, ATicketSpentElsewhereLeavesTheVideoToPay) {
  AddTickets(1);
  ASSERT_TRUE(HasTicket());
  // Spent by another button in this frame, before this one heard of it.
  manager->GetData<CurrencySave>()->Currencies["SkipTicket"].Amount = 0;
  // The amount was written straight into the save, so the button's flag may still promise a
  // ticket. The press must look at the amount itself, find 0 and fall back to a video.
  ASSERT_TRUE(button->TryShowRewardedVideo("gear"));
  EXPECT_TRUE(outcomes.empty()) << "no free reward without a ticket";
  EXPECT_EQ(engine::PublisherSdk::GetShowRewardedVideoCount(), 1);
  ASSERT_TRUE(RunUntil([&] { return !outcomes.empty(); }, 20));
  EXPECT_EQ(outcomes, (std::vector<bool>{true}));
}

TEST_F(RewardedADButtonControllerTest, PressesDuringAShowAreIgnoredAndATwiceAnsweringSdkIsHeardOnce) {
  engine::PublisherSdk::QueueAdOutcome(AdFormat::Rewarded, {AdOutcome::Kind::Twice, 3});
  ASSERT_TRUE(button->TryShowRewardedVideo("gear"));
  EXPECT_TRUE(button->IsShowInFlight());
  EXPECT_FALSE(button->TryShowRewardedVideo("gear")) << "the show in flight";
  // Enough frames for both answers to arrive, so a second one that got through would show up in
  // outcomes.
  Frames(10);
  EXPECT_EQ(outcomes, (std::vector<bool>{true}));
  EXPECT_EQ(engine::PublisherSdk::GetShowRewardedVideoCount(), 1);
  EXPECT_FALSE(button->IsShowInFlight());
}

TEST_F(RewardedADButtonControllerTest, ASkippedVideoCountsTheEngagementButEarnsNothing) {
  engine::PublisherSdk::QueueAdOutcome(AdFormat::Rewarded, {AdOutcome::Kind::Skipped, 2});
  ASSERT_TRUE(button->TryShowRewardedVideo(""));
  Frames(5);
  // Listeners hear a false for a skipped video, which sets it apart from a press that was refused
  // and gives no answer.
  EXPECT_EQ(outcomes, (std::vector<bool>{false}));
  EXPECT_EQ(button->GetRVEngagement(), 1);
}

TEST_F(RewardedADButtonControllerTest, InBossModeThePlacementCarriesTheSuffixButTheEngagementKeyDoesNot) {
  EXPECT_EQ(button->ID(), "ShopSlot");
  GameplayModes::SetCurrent(&bossMode);
  // The suffix is worked out from the current mode at each call, so the same button changes its
  // placement as soon as the mode is set.
  EXPECT_EQ(button->ID(), "ShopSlotBoss");
  ASSERT_TRUE(button->TryShowRewardedVideo(""));
  EXPECT_EQ(engine::PublisherSdk::RewardedButtonsShown().back(), "ShopSlotBoss");
  ASSERT_TRUE(RunUntil([&] { return !outcomes.empty(); }, 20));
  EXPECT_EQ(button->GetRVEngagement(), 1) << "counted under ShopSlot_Engagement";
}

TEST_F(RewardedADButtonControllerTest, NoReadyVideoChangesNothing) {
  engine::PublisherSdk::SetFill(AdFormat::Rewarded, false);
  Frame();
  EXPECT_TRUE(button->anim->GetBool("Loading"));
  // A refused press returns false and sends no answer, so a caller that waits for
  // OnRewardedADCompleted must check the return value first.
  EXPECT_FALSE(button->TryShowRewardedVideo("gear"));
  EXPECT_TRUE(outcomes.empty());
  EXPECT_FALSE(button->IsShowInFlight());
}

TEST_F(RewardedADButtonControllerTest, EveryShopSlotPaysItsRewardedGearWithATicketOrAVideo) {
  PurchaseShopController* shop = ShopTemplate::Load("Regular").Build("PurchaseShop");
  Frame();
  ASSERT_EQ(shop->allSlots.size(), 3u);
  // Two tickets for three slots: the first two presses use them up and the third has to show a
  // video.
  AddTickets(2);
  std::vector<bool> earned;
  std::vector<engine::Subscription> heard;
  for (GearStoreSlot* slot : shop->allSlots) {
    ASSERT_NE(slot->rewardedADButtonController, nullptr);
    heard.push_back(slot->rewardedADButtonController->OnRewardedADCompleted.Subscribe(
        [&earned](bool watched) { earned.push_back(watched); }));
    EXPECT_TRUE(slot->rewardedADButtonController->TryShowRewardedVideo("GearArrow"));
  }
  // Checked before any frame runs, so the video's answer can't be in the list yet.
  EXPECT_EQ(earned, (std::vector<bool>{true, true})) << "two tickets paid at once";
  EXPECT_EQ(currencies->GetAmount(ItemNames::SkipTicket), 0);
  EXPECT_EQ(engine::PublisherSdk::GetShowRewardedVideoCount(), 1) << "the third slot plays a video";
  ASSERT_TRUE(RunUntil([&] { return earned.size() == 3; }, 20));
  EXPECT_TRUE(earned.back());
}

TEST_F(RewardedADButtonControllerTest, TheDailyMultiplyCapCountsWatchedVideosOnlyAndLocksAtTheCapAtOnce) {
  GameplayModes::SetCurrent(&bossMode);
  // A reference into the save's records, so the counts written after each video can be read
  // through it.
  RVValues& values = ContextLookup::Find<SaveGameService>()->Records().RvValues;
  values.ABTestingMultiplyRewardRVDailyCount = 1;
  // The stamp is the present time, which makes the stored count of 1 belong to today: 3 less 1
  // gives the "2 left today" below.
  values.LastMultiplyRewardTimeDateTime = Realtime::UtcNow().Ticks();
  engine::GameObject* go = engine::GameObject::Create("MultiplyCap");
  auto* cap = go->AddComponent<ABTestingMultiplyRewardRVDailyController>();
  cap->_rewardButton = button;
  cap->_rewardMultiplyReminderText = engine::GameObject::Create("Reminder")->AddComponent<engine::Text>();
  cap->_canvasGroup = go->AddComponent<engine::CanvasGroup>();
  engine::GameObject* unavailable = engine::GameObject::Create("Unavailable");
  // Hidden at first, so that finding it active at the end proves that the lock showed it.
  unavailable->SetActive(false);
  cap->_unvalaibleState = unavailable;
  Frame();
  EXPECT_EQ(cap->_rewardMultiplyReminderText->GetText(), "2 left today");

  struct Video {
    AdOutcome::Kind outcome;
    const char* text;
    int32_t counted;
  };
  // The skipped video leaves the count at 1 and the text as it was. The completed one raises the
  // count to 2, and 3 less 2 leaves 1.
  for (const Video& v : {Video{AdOutcome::Kind::Skipped, "2 left today", 1}, Video{AdOutcome::Kind::Completed, "1 left today", 2}}) {
    engine::PublisherSdk::QueueAdOutcome(AdFormat::Rewarded, {v.outcome, 2});
    ASSERT_TRUE(button->TryShowRewardedVideo("x2"));
    Frames(5);
    EXPECT_EQ(cap->_rewardMultiplyReminderText->GetText(), v.text);
    EXPECT_EQ(values.ABTestingMultiplyRewardRVDailyCount, v.counted);
  }
  EXPECT_TRUE(cap->_canvasGroup->interactable);

  // The third counted video takes the count from 2 to 3, which is the cap.
  engine::PublisherSdk::QueueAdOutcome(AdFormat::Rewarded, {AdOutcome::Kind::Completed, 2});
  ASSERT_TRUE(button->TryShowRewardedVideo("x2"));
  Frames(5);
  EXPECT_EQ(values.ABTestingMultiplyRewardRVDailyCount, 3);
  EXPECT_FALSE(cap->_canvasGroup->interactable) << "locked by the video that reached the cap";
  EXPECT_TRUE(unavailable->ActiveSelf());
  // rfind from position 0 tests for a prefix. The time that follows depends on the clock, so it
  // isn't compared.
  EXPECT_EQ(cap->_rewardMultiplyReminderText->GetText().rfind("Next in ", 0), 0u)
      << cap->_rewardMultiplyReminderText->GetText();
}

}  // namespace
