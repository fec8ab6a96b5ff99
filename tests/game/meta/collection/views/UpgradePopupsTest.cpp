// The GXP front end of the deck tab: the level slider and what it offers,
// buying levels, and the nudges of a weak deck (the rule, the tooltip and
// its hiding conditions).
#include <gtest/gtest.h>

#include "engine/platform/PublisherSdk.h"
#include "engine/text/Format.h"
#include "game/core/localization/Localization.h"
#include "game/items/views/RewardPopup.h"
#include "game/meta/collection/upgrade/UpgradeAnimationPopups.h"
#include "game/meta/menu/InfoPopupController.h"
#include "game/sdk/analytics/GameAnalyticsService.h"
#include "game/meta/collection/views/DeckTabTestSupport.h"
#include "game/meta/collection/views/GearUpgradePopups.h"
#include "game/meta/collection/views/UpgradeTooltip.h"
#include "game/items/transactions/Transactions.h"
#include "game/meta/progression/summon/SummonManager.h"
#include "game/shop/purchase/PurchaseButton.h"

namespace {

using namespace collection_test;
using Items::GearUpgradePopup;
using Items::LevelingUpModuleView;
using Items::RankingUpModuleView;
using Orvane::Distribution::Localization::GetTranslation;

// Drives the GXP upgrade popup with set balances and checks the levels and ranks it offers, what a
// purchase takes and saves, and the events it reports. The rarity table and the analytics service
// must be in place before the base set-up boots the services, and the GXP switch is turned on
// after it. Tests then set the balances, open the popup on a gear and work through its levelling
// or ranking module. The fixtures for breaking a gear build on this one with another table, while
// the tooltip tests need only the deck tab's UI.
class GxpUpgradeTest : public DeckTabTest {
 protected:
  // One rarity table of rank maximum 30, 10 and 10, with the analytics the level-ups report to.
  void BeforeBoot() override {
    settings.Infos = Table(Rarity({30, 10, 10}));
    moreServices = [](Services::ServiceLocator& services) { services.Add(std::make_unique<GameAnalyticsService>()); };
  }
  void SetUp() override {
    // The SDK is configured ahead of the base set-up because that boots the services, the
    // analytics among them.
    engine::PublisherSdk::Configure({.initFrames = 0});
    DeckTabTest::SetUp();
    RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = true;
  }
  // Moves the balance by the difference through the currency's own calls, so the result is exact
  // whatever an earlier case left behind. An equal amount ends as an addition of 0.
  void SetBalance(ItemNames id, double amount) {
    Items::Currency& currency = currencies->GetCurrency(id);
    if (amount < currency.Amount()) currency.Consume(currency.Amount() - amount);
    else currency.Add(amount - currency.Amount());
  }
  GearUpgradePopup& OpenFor(const GearService::GearPtr& gear) {
    GearUpgradePopup* popup = Popup::New<GearUpgradePopup>(Items::DeckBuildingScreen::kUpgradePopupId).Build();
    EXPECT_TRUE(popup);
    popup->Initialize(gear, [] {}, [] {});
    return *popup;
  }
  LevelingUpModuleView& Leveling(GearUpgradePopup& popup) { return *popup.GetModule<LevelingUpModuleView>(); }
  // Unlike Leveling, this also switches the popup to the module, so calling it changes what is
  // shown.
  RankingUpModuleView& Ranking(GearUpgradePopup& popup) {
    RankingUpModuleView& module = *popup.GetModule<RankingUpModuleView>();
    popup.ActivateModule(&module);
    return module;
  }
  // The last custom event of that name; null when none was sent.
  static const engine::json::Json* LastEvent(const std::string& name) {
    const auto& events = engine::PublisherSdk::RecordedEvents();
    // Walks back from the newest event. Events without an eventName are passed over before the
    // names are compared.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if ((*it)["params"].contains("eventName") && (*it)["params"]["eventName"] == name) return &*it;
    return nullptr;
  }
  static size_t Filled(const std::vector<engine::Ref<engine::GameObject>>& stars) {
    size_t filled = 0;
    for (const auto& star : stars)
      if (star && star->GetComponent<engine::Image>()->sprite == "Icons/Star") ++filled;
    return filled;
  }
};

TEST_F(GxpUpgradeTest, TheSliderOffersTheAffordableLevelsUpToTheCapAndTheRanksMaximum) {
  auto gear = Own(ItemNames::GearArrow, 1, 5);
  const double twelve = gears->UpgradeSystem().GetExpToLevelUp(*gear, 12);
  const double thirteen = gears->UpgradeSystem().GetExpToLevelUp(*gear, 13);
  // A balance halfway between the two prices keeps the expected count clear of rounding at either
  // edge.
  SetBalance(ItemNames::Gxp, (twelve + thirteen) / 2);  // twelve levels, not thirteen
  GearUpgradePopup& popup = OpenFor(gear);
  EXPECT_EQ(LevelingUpModuleView::AffordableLevels(*gear, currencies->GetBalance(ItemNames::Gxp)), 12);
  engine::Slider& slider = *Leveling(popup)._slider;
  EXPECT_EQ(slider.MinValue(), 1);
  // Three limits meet here: 12 affordable levels, 25 left up to the maximum of 30, and the cap of
  // 10, which is the smallest.
  EXPECT_EQ(slider.MaxValue(), 10) << "at most ten levels at once";
  EXPECT_TRUE(slider.Interactable());
  EXPECT_EQ(Leveling(popup).LevelGain(), 1);
}

TEST_F(GxpUpgradeTest, OneLevelBeforeTheMaximumIsAFixedSingleLevel) {
  auto gear = Own(ItemNames::GearArrow, 1, 29);
  // With this much GXP the price is no limit, so only the one level left up to 30 decides the
  // slider's range.
  SetBalance(ItemNames::Gxp, 1e9);
  GearUpgradePopup& popup = OpenFor(gear);
  LevelingUpModuleView& module = Leveling(popup);
  EXPECT_EQ(module._slider->MaxValue(), 1);
  EXPECT_FALSE(module._slider->Interactable());
  EXPECT_FALSE(module._plusBtn->GetGameObject().ActiveSelf());
  EXPECT_EQ(module._levelupAmount->GetText(), Orvane::Distribution::Localization::GetTranslation("l_max_level"));
}

TEST_F(GxpUpgradeTest, AtTheMaximumNoLevelIsOfferedEvenForTheTutorial) {
  auto gear = Own(ItemNames::GearArrow, 1, 30);
  SetBalance(ItemNames::Gxp, 1e9);
  // The flag lifts restrictions on deck upgrades, but it must not offer a level beyond the rank's
  // maximum.
  gears->IgnoreDeckUpgradeRestrictions = true;
  GearUpgradePopup& popup = OpenFor(gear);
  EXPECT_FALSE(Leveling(popup).CanLevelup());
  EXPECT_TRUE(Leveling(popup)._activateOnCantLevelup[0]->ActiveSelf());
}

TEST_F(GxpUpgradeTest, BuyingLevelsSpendsGxpAndCoinsSavesTheGearAndClosesThePopup) {
  auto gear = Own(ItemNames::GearArrow, 1, 5);
  // The exact price of three levels makes the final GXP balance 0 and three the most the slider
  // can offer. Coins are plentiful, so only a decrease is checked for them.
  SetBalance(ItemNames::Gxp, gears->UpgradeSystem().GetExpToLevelUp(*gear, 3));
  SetBalance(ItemNames::BlueCoins, 1e6);
  GearUpgradePopup& popup = OpenFor(gear);
  // The reference turns null once the popup is destroyed, so the later check accepts a popup that
  // is gone as well as one merely closed.
  engine::Ref<GearUpgradePopup> open = &popup;  // a closed popup goes at the frame's end
  Leveling(popup)._slider->SetValue(3);
  EXPECT_EQ(Leveling(popup).LevelGain(), 3);
  Leveling(popup)._purchaseLevelup->Purchase();
  Frames(3);
  EXPECT_EQ(gear->Level(), 8);
  EXPECT_EQ(Record().Gears[0].Shared()->Level, 8) << "the saved record is the gear's";
  EXPECT_EQ(currencies->GetBalance(ItemNames::Gxp), 0);
  EXPECT_LT(currencies->GetBalance(ItemNames::BlueCoins), 1e6);
  EXPECT_FALSE(open && open->IsOpen());
  const engine::json::Json* event = LastEvent("level_up");
  ASSERT_TRUE(event);
  EXPECT_EQ((*event)["params"]["type"], "custom");
  // The whole text is compared, so a renamed, added or reordered property fails the test as well
  // as a wrong value.
  EXPECT_EQ((*event)["params"]["eventContextProperties"].dump(),
            R"({"card_id":"GearArrow","slider":true,"steps":3,"nb_level_up":3})");
}

TEST_F(GxpUpgradeTest, TheRankUpPreviewShowsLevelOneAfterTheRanksMaximumAndTheStarsGained) {
  auto gear = Own(ItemNames::GearArrow, 1, 12);
  GearUpgradePopup& popup = OpenFor(gear);
  RankingUpModuleView& module = Ranking(popup);
  Items::GearView& card = *popup._view->_view;
  EXPECT_EQ(card.Level->_valueTxt->GetText().find('1') != std::string::npos, true);
  // The preview counts from the rank's maximum of 30, not from the gear's present level 12,
  // because a rank-up can only happen there.
  EXPECT_NE(card.Level->_modifierTxt->GetText().find("30>1"), std::string::npos) << card.Level->_modifierTxt->GetText();
  EXPECT_EQ(Filled(card.Stars), 2u) << "the card shows the next rank";
  // The table has three level maxima and so three ranks, which sets the number of stars; the rank
  // sets how many are filled.
  EXPECT_EQ(module.CurrentRankStars().size(), 3u);
  EXPECT_EQ(Filled(module.CurrentRankStars()), 1u);
  EXPECT_EQ(Filled(module.RankUpStars()), 2u);
  EXPECT_EQ(module._requirement._levelRequirementText->GetText(),
            engine::Strings::Format(GetTranslation("l_gear_level_to_rank_up"), 30));
  EXPECT_TRUE(module._purchaseRankup->ForceBlockPurchase()) << "below the rank's maximum level";
}

TEST_F(GxpUpgradeTest, TheRankUpIsPricedByTheNextRankAndOnlyAMissingTokenIsExplained) {
  struct Case {
    double coins, tokens;
    bool rankedUp, explained;
  };
  // The rank 2 entry of the table: 1000 blue coins and 10 rank tokens.
  const Case cases[] = {{1000, 10, true, false}, {1000, 9, false, true}, {999, 10, false, false}};
  for (const Case& c : cases) {
    auto gear = Own(ItemNames::GearArrow, 1, 30);
    SetBalance(ItemNames::BlueCoins, c.coins);
    SetBalance(ItemNames::RankToken, c.tokens);
    GearUpgradePopup& popup = OpenFor(gear);
    // Taken before the purchase, because a successful rank-up closes the popup and the plain
    // reference may then no longer be used.
    const engine::Ref<GearUpgradePopup> opened(&popup);  // the rank-up's animation closes it
    RankingUpModuleView& module = Ranking(popup);
    EXPECT_FALSE(module._purchaseRankup->ForceBlockPurchase());
    module._purchaseRankup->Purchase();
    Frames(2);
    EXPECT_EQ(gear->Rank(), c.rankedUp ? 2 : 1) << c.coins << " " << c.tokens;
    EXPECT_EQ(Active<InfoPopupController>() != nullptr, c.explained) << c.coins << " " << c.tokens;
    if (c.rankedUp) {
      EXPECT_EQ(currencies->GetBalance(ItemNames::BlueCoins), 0);
      EXPECT_EQ(currencies->GetBalance(ItemNames::RankToken), 0);
      EXPECT_TRUE(Active<Items::GearRankupAnimationPopup>()) << "the popup closed for the animation";
    }
    // Closes whatever is active, one popup at a time, with frames in between for each to go.
    // Anything left open would be found by the next case's checks.
    while (Popup* open = Active<Popup>()) {
      open->Close();
      Frames(2);
    }
    // The upgrade popup can be open without being the active one, so it is closed through its own
    // reference.
    if (GearUpgradePopup* still = opened.Get(); still && still->IsOpen()) still->Close();
    Frame();
  }
}

class BreakGearTest : public GxpUpgradeTest {
 protected:
  // A gear of level 1 sacrifices for its rarity's selling value.
  void BeforeBoot() override {
    // The base call comes first because it also fills in the table, which the next line replaces;
    // the analytics service it registers is kept.
    GxpUpgradeTest::BeforeBoot();
    settings.Infos = Table(Rarity({10, 10, 10}, 100, 1000, 50, 5000, selling));
  }
  Items::BreakGearPopup& OpenBreak(const GearService::GearPtr& gear) {
    // OpenTab returns the deck screen and sets `tab` on the way, so the comma expression opens the
    // tab if needed and then yields the pointer.
    tab = tab ? tab : (OpenTab(), tab);
    tab->OpenBreakPopup(gear, [this] { ++broken; });
    Frame();
    auto* popup = Active<Items::BreakGearPopup>();
    EXPECT_TRUE(popup);
    return *popup;
  }
  float selling = 1001;
  int broken = 0;
};

TEST_F(BreakGearTest, TheRefundIsEightyPercentShownWithOneDecimalAndArrivesThroughTheRewardPopup) {
  auto gear = Own(ItemNames::GearArrow);
  Items::BreakGearPopup& popup = OpenBreak(gear);
  EXPECT_NE(popup._refundInfo->GetText().find("80"), std::string::npos) << popup._refundInfo->GetText();
  EXPECT_NE(popup._refundQuestion->GetText().find("(lvl1)"), std::string::npos);
  // 80 % of 1001 is 800.8, and both the label and the amount credited below come out as 801.
  EXPECT_NE(popup._refund->GetText().find(": 801 <sprite="), std::string::npos) << popup._refund->GetText();
  popup.Break();
  Frames(2);
  EXPECT_EQ(broken, 1);
  EXPECT_EQ(gears->Inventory().IndexOf(gear), -1);
  EXPECT_EQ(currencies->GetBalance(ItemNames::Gxp), 801);
  EXPECT_TRUE(Active<RewardPopup>()) << "the refund is shown";
  const auto& events = engine::PublisherSdk::RecordedEvents();
  ASSERT_FALSE(events.empty());
  // The refund's event has to be the last one recorded, so an event sent after it would break this
  // check.
  EXPECT_EQ(events.back()["params"]["placement"], "BreakingCard");
  EXPECT_EQ(events.back()["params"]["item"]["itemName"], "Gxp");
}

class BigBreakTest : public BreakGearTest {
 protected:
  void BeforeBoot() override {
    // Set before the base call, which reads `selling` while building the table; a later change
    // would have no effect.
    selling = 1267.5f;  // 80 % of it is 1014
    BreakGearTest::BeforeBoot();
  }
};

TEST_F(BigBreakTest, ARefundOfAThousandAndMoreIsShortened) {
  Items::BreakGearPopup& popup = OpenBreak(Own(ItemNames::GearArrow));
  EXPECT_NE(popup._refund->GetText().find(": 1K <sprite="), std::string::npos) << popup._refund->GetText();
}

TEST(UpgradeTooltipRule, ADeckIsWeakWhenTheRoundedShareOfTheRequiredPowerReachesIt) {
  struct Case {
    int32_t required;
    double deck;
    int32_t threshold;
    bool weak;
  };
  // The limit is the required power times the threshold, clamped to 0 to 100 %, then rounded. The
  // deck's power is cut to a whole number and is weak when it does not exceed the limit: 900.7
  // counts as 900 against 900, while 901 is above it. Rounding the deck instead would turn 704.9
  // into 705 and change the fourth case.
  const Case cases[] = {
      {1000, 1000, 90, false}, {1000, 900.7, 90, true}, {1000, 901, 90, false},
      {1005, 704.9, 70, true},  // 703.5 rounds to 704; the deck counts as 704
      {1005, 705, 70, false},   {1005, 904, 90, true},  // 904.5 rounds to even: 904
      {1005, 905, 90, false},   {100, 100, 150, true},  // above 100 % counts as 100 %
      {100, 0.9, -20, true},    {100, 1, -20, false},   // below 0 % counts as 0 %
  };
  for (const Case& c : cases)
    EXPECT_EQ(UpgradeTooltipHelpers::IsDeckWeak(c.required, c.deck, c.threshold), c.weak)
        << c.required << " " << c.deck << " " << c.threshold;
}

class UpgradeTooltipTest : public DeckTabTest {
 protected:
  UpgradeTooltip& Tooltip() {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("UpgradeTooltip", &screens->GetTransform());
    return *go->AddComponent<UpgradeTooltip>();
  }
  // The main banner offers a free summon from now on.
  static void FreeSummonUp() {
    // Creating the manager and giving it a banner whose single summon has a free transaction is
    // enough for the tooltip to find the offer.
    auto* summons = engine::GameObject::Create("SummonManager")->AddComponent<SummonManager>();
    auto banner = std::make_shared<BannerSO>();
    banner->_summonX1Transactions = {std::make_shared<FreeTransaction>()};
    summons->_currentBanners = {banner};
  }
};

TEST_F(UpgradeTooltipTest, OnlyTheHomeTabShowsItAndAFreeSummonHidesIt) {
  UpgradeTooltip& tooltip = Tooltip();
  tooltip.Refresh(TabId::Deck);
  EXPECT_FALSE(tooltip.GetGameObject().ActiveSelf());
  FreeSummonUp();
  // The first refresh left the tooltip hidden, so it is switched on by hand; otherwise the next
  // check would pass without the free summon hiding anything.
  tooltip.GetGameObject().SetActive(true);
  tooltip.Refresh(TabId::Root);
  EXPECT_FALSE(tooltip.GetGameObject().ActiveSelf()) << "a free summon comes first";
  // Switching the object on directly does not count as having been shown.
  EXPECT_FALSE(tooltip.HasBeenShown());
}

}  // namespace
