// The booted game's shop screen with its daily-deals panel: the deals of the
// device's weekday, each bought once a day through its buy button (with or
// without the confirmation), the get-all deal, and the day's end with the
// shop open, away from the shop, or on a tester's 30-second day.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/io/Preferences.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/shop/dailydeals/DailyDealButton.h"
#include "game/shop/dailydeals/DailyDealsOverlay.h"
#include "game/shop/dailydeals/DailyDealsService.h"
#include "game/shop/purchase/ConfirmationPurchasePopUp.h"
#include "game/shop/purchase/PurchaseButton.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// Boots the game into the shop and plays the daily-deals panel through its four buttons, comparing
// what it shows with what the service resolves for a named day and what it takes and grants with
// the currency balances. Each test calls EnterShop before it touches `service` or `panel`, since
// that sets the clock, boots the game and fills both pointers. Buy then presses a deal and runs
// the frames a purchase needs, leaving in `confirmed` what the confirmation showed. Days pass by
// long frames on the test clock, so a test reaches midnight by asking for the seconds up to it.
class DailyDealsPanelTest : public testing_support::BootedMenuTest {
 protected:
  void TearDown() override {
    // The tester's day lives in the preferences, outside this fixture, so it is removed here even
    // when a test stopped halfway; left in place it could decide the day shown to the next test.
    engine::Preferences::DeleteKey(DailyDealsService::kCheatDayKey);
    BootedMenuTest::TearDown();
  }
  // The player in the shop tab at `utc` (the device's zone is UTC), with gems
  // to spend.
  void EnterShop(DateTime utc, bool confirmation = false, bool enabled = true) {
    // Set before the boot, so the service and the panel start on this day rather than change to
    // it.
    clock.SetUtcNow(utc);
    // The switches are handed to the boot as a callback because a later change comes too late: the
    // deals' switch is read once. The ASSERT_NO_FATAL_FAILURE wrapper is needed since a fatal
    // assertion in a helper leaves that helper alone, not its caller.
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(4, [&] {
      RemoteConfigOrDefaults<ConfirmationPopUpRemoteConfig>().Enabled = confirmation;
      RemoteConfigOrDefaults<DailyDealsRemoteConfig>().Enabled = enabled;
    }));
    service = ContextLookup::Find<DailyDealsService>();
    ASSERT_NE(service, nullptr);
    // Enough for the dearest deal, the 250 of the get-all, so no purchase here fails for want of
    // gems.
    CurrencyServiceExtensions::Find()->Add(ItemNames::Diamonds, 1000);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    // `true` includes inactive objects: with the feature switched off the panel is hidden, and it
    // must still be found to be checked.
    panel = engine::Object::FindObjectOfType<DailyDealsOverlay>(true);
    ASSERT_NE(panel, nullptr) << "the shop screen holds the panel";
  }
  void OpenShop() {
    ASSERT_TRUE(MainMenuScreen::Instance()->SimulateClickOnTab(TabId::IAPShop));
    Frame();
  }
  // Indices 0 to 2 are the single deals in the order the service resolves them, 3 is the get-all
  // deal. There is no range check, so `i` must stay below 4.
  DailyDealButton& Deal(size_t i) const {
    DailyDealButton* deals[] = {panel->_purchaseButtonPack50.Get(), panel->_purchaseButtonPack100.Get(),
                                panel->_purchaseButtonPack200.Get(), panel->_purchaseButtonPack250.Get()};
    return *deals[i];
  }
  // The amounts the three single deals show, in the order 50, 100, 200.
  std::vector<std::string> AmountsShown() const {
    std::vector<std::string> amounts;
    for (size_t i = 0; i < 3; ++i) amounts.push_back(Deal(i)._amountTexts.front()->GetText());
    return amounts;
  }
  // What the service would sell on `day`, as text to compare with AmountsShown. A day that does
  // not resolve gives an empty list, which differs from the three amounts on show and so fails the
  // comparison.
  std::vector<std::string> AmountsOf(const std::string& day) const {
    std::vector<std::string> amounts;
    std::optional<std::vector<ResolvedDailyDeal>> deals = service->ResolveDay(day);
    if (deals)
      for (const ResolvedDailyDeal& deal : *deals) amounts.push_back(std::to_string(deal.Amount));
    return amounts;
  }
  // All three signs have to agree: the claimed object on, the unclaimed one off, the button dead.
  // The result is false as soon as one of them differs.
  static bool ClaimedLook(const DailyDealButton& deal) {
    return deal._enableOnClaim.front()->ActiveSelf() && !deal._disableOnClaim.front()->ActiveSelf() &&
           !deal._purchaseButton->Button->Interactable();
  }
  // Presses the deal's button and, when the confirmation opens, its confirm button.
  void Buy(size_t i) {
    Deal(i)._purchaseButton->Button->Press();
    Frames(2);
    // Without the confirmation no popup is visible, the loop does nothing and the press alone must
    // have bought the deal. Popups that exist but are hidden are passed over through the null
    // overlay.
    for (ConfirmationPurchasePopUp* popup : engine::Object::FindObjectsOfType<ConfirmationPurchasePopUp>())
      if (ConfirmationPurchaseOverlay* overlay = popup->IsVisible ? popup->ShownOverlay() : nullptr) {
        // Read now: the popup goes once the purchase is made.
        confirmed = Confirmation{overlay->TransactionLocation(), {}};
        // The overlay's type tells the get-all deal from a single one; for a single deal the
        // amounts stay empty.
        if (auto* bundle = dynamic_cast<ConfirmationPurchaseBundleOverlay*>(overlay))
          for (const auto& text : bundle->_amountTexts) confirmed->bundleAmounts.push_back(text->GetText());
        overlay->_confirmButton->Button->Press();
      }
    // Frames for the purchase to finish and the button to take its claimed look before the caller
    // checks them.
    Frames(2);
  }
  void BuyOnceThenAgain(bool confirmation);
  static double Balance(ItemNames item) { return CurrencyServiceExtensions::Find()->GetAmount(item); }

  // Both pointers are borrowed from the booted game and stay null until EnterShop has found them.
  DailyDealsService* service = nullptr;
  DailyDealsOverlay* panel = nullptr;
  struct Confirmation {
    TransactionLocation location;
    std::vector<std::string> bundleAmounts;  // empty: not the bundle overlay
  };
  std::optional<Confirmation> confirmed;  // of the last Buy
};

// Wednesday 4 March 2026.
const DateTime kWednesdayNoon(2026, 3, 4, 12, 0, 0, DateTimeKind::Utc);

TEST_F(DailyDealsPanelTest, TheShippedDealsGiveThreeDealsEveryDayAndTheDaysDiffer) {
  ASSERT_NO_FATAL_FAILURE(EnterShop(kWednesdayNoon));
  std::vector<std::vector<std::string>> week;
  // Day numbers count from Sunday as 0, so 2 and 3 below are Tuesday and Wednesday.
  for (int32_t day = 0; day < 7; ++day) {
    week.push_back(AmountsOf(DailyDealsService::ToDayKey(day)));
    EXPECT_EQ(week.back().size(), 3u) << DailyDealsService::ToDayKey(day);
  }
  // The tests that cross Tuesday's midnight rest on this: were the two days alike, a panel that
  // had not changed would pass them.
  EXPECT_NE(week[2], week[3]);
}

TEST_F(DailyDealsPanelTest, ADealsIconFollowsItsAmountAndADummyGearShowsItsOfferIcon) {
  ASSERT_NO_FATAL_FAILURE(EnterShop(kWednesdayNoon));
  const ResolvedDailyDeal gems{ItemNames::Diamonds, &ContextLookup::Find<ItemService>()->Get(ItemNames::Diamonds), 40};
  EXPECT_EQ(panel->IconOf(gems), "gems_small");
  // 40 gems still take the small icon and 41 the large one, so this pair pins the edge between the
  // two.
  EXPECT_EQ(panel->IconOf({gems.Item, gems.Definition, 41}), "gems_large");
  const ItemSO& green = ContextLookup::Find<ItemService>()->Get(ItemNames::GreenCoins);
  EXPECT_EQ(panel->IconOf({ItemNames::GreenCoins, &green, 500}), green.Icon) << "no variant: the item's icon";
  // A deal is looked up by the day's name, so Tuesday's can be read although the clock stands on
  // Wednesday.
  std::optional<DailyDeal> dummy = service->GetDealByDay("tuesday", "pack_100");
  ASSERT_TRUE(dummy);
  std::optional<ResolvedDailyDeal> gear = service->Resolve(*dummy);
  ASSERT_TRUE(gear);
  ASSERT_EQ(gear->Item, ItemNames::GearDummy) << "the shipped Tuesday deal is a dummy gear with its rarity";
  EXPECT_EQ(panel->IconOf(*gear), gear->Definition->OfferIcon());
}

TEST_F(DailyDealsPanelTest, TodaysDealsShowUntilMidnightWhenTheNextDaysReplaceThemWithNothingBought) {
  ASSERT_NO_FATAL_FAILURE(EnterShop(DateTime(2026, 3, 3, 23, 50, 0, DateTimeKind::Utc)));  // Tuesday
  ASSERT_TRUE(panel->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(AmountsShown(), AmountsOf("tuesday"));
  ASSERT_NE(panel->CountdownTimer(), nullptr);
  // Ten minutes are left at 23:50, less whatever the boot and the opening of the shop used up; the
  // lower bound of nine leaves room for that.
  EXPECT_LE(panel->CountdownTimer()->TimeLeft, TimeSpan::FromMinutes(10));
  EXPECT_GT(panel->CountdownTimer()->TimeLeft, TimeSpan::FromMinutes(9));
  EXPECT_FALSE(panel->_timerText->GetText().empty());
  // One single deal and the get-all are bought, so the reset at midnight is checked for both
  // kinds.
  Buy(0);
  Buy(3);
  ASSERT_TRUE(ClaimedLook(Deal(0)));
  ASSERT_TRUE(ClaimedLook(Deal(3)));
  EXPECT_FALSE(Deal(0)._claimedTimerText->GetText().empty()) << "a bought deal counts down to the next day";

  // 600 seconds from 23:50 or a little later reach midnight; the frames after it let the panel
  // rebuild itself.
  Frame(600);
  Frames(3);
  EXPECT_EQ(AmountsShown(), AmountsOf("wednesday"));
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(ClaimedLook(Deal(i))) << i;
  EXPECT_FALSE(service->IsPurchased(DailyDealsService::PACK_50));
  ASSERT_NE(panel->CountdownTimer(), nullptr);
  EXPECT_GT(panel->CountdownTimer()->TimeLeft, TimeSpan::FromHours(23)) << "a new countdown to Thursday";
  EXPECT_TRUE(panel->GetComponent<engine::CanvasGroup>()->blocksRaycasts) << "the rebuilt panel takes input again";
}

// A deal bought once, and a second press that takes and grants nothing.
void DailyDealsPanelTest::BuyOnceThenAgain(bool confirmation) {
  ASSERT_NO_FATAL_FAILURE(EnterShop(kWednesdayNoon, confirmation));
  const std::optional<std::vector<ResolvedDailyDeal>> deals = service->ResolveDay("wednesday");
  ASSERT_TRUE(deals);
  // Index 1 is the 100-gem deal, matching the button pressed below.
  const ResolvedDailyDeal& deal = (*deals)[1];
  const double gems = Balance(ItemNames::Diamonds), held = Balance(deal.Item);
  Buy(1);
  // Holds while Wednesday's second deal is not itself gems: its amount would then be added to this
  // same balance.
  EXPECT_EQ(Balance(ItemNames::Diamonds), gems - 100);
  EXPECT_EQ(Balance(deal.Item), held + deal.Amount);
  EXPECT_TRUE(service->IsPurchased(DailyDealsService::PACK_100));
  EXPECT_TRUE(ClaimedLook(Deal(1)));
  if (confirmation) {
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->location, TransactionLocation::DailyDeals);
  }
  // Called past the button, which no longer takes input, so the refusal has to come from the
  // purchase itself.
  Deal(1)._purchaseButton->Purchase();
  Frames(2);
  EXPECT_EQ(Balance(ItemNames::Diamonds), gems - 100) << "a bought deal takes nothing more";
  EXPECT_EQ(Balance(deal.Item), held + deal.Amount);
  EXPECT_FALSE(ClaimedLook(Deal(0))) << "the other deals stay buyable";
}

TEST_F(DailyDealsPanelTest, ADealIsBoughtOnceADayWithoutTheConfirmation) { BuyOnceThenAgain(false); }

TEST_F(DailyDealsPanelTest, ADealIsBoughtOnceADayThroughTheConfirmation) { BuyOnceThenAgain(true); }

TEST_F(DailyDealsPanelTest, TheGetAllDealGrantsEachDealOnceAndLeavesTheSinglesBuyable) {
  ASSERT_NO_FATAL_FAILURE(EnterShop(kWednesdayNoon, true));
  const std::optional<std::vector<ResolvedDailyDeal>> deals = service->ResolveDay("wednesday");
  ASSERT_TRUE(deals);
  std::vector<double> held;
  // Read before buying, one entry per deal in the same order, to measure each grant by its
  // difference.
  for (const ResolvedDailyDeal& deal : *deals) held.push_back(Balance(deal.Item));
  const double gems = Balance(ItemNames::Diamonds);
  Buy(3);
  ASSERT_TRUE(confirmed);
  // At least three, not exactly three: the overlay may own more texts than there are deals, and
  // the first three are compared.
  ASSERT_GE(confirmed->bundleAmounts.size(), 3u) << "the confirmation lists the three deals";
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(confirmed->bundleAmounts[i], std::to_string((*deals)[i].Amount)) << i;
  EXPECT_EQ(Balance(ItemNames::Diamonds), gems - 250);
  // Each balance is expected to rise by its own deal alone, so Wednesday's three deals must name
  // different items, none of them gems.
  for (size_t i = 0; i < deals->size(); ++i)
    EXPECT_EQ(Balance((*deals)[i].Item), held[i] + (*deals)[i].Amount) << i;
  EXPECT_TRUE(service->IsPurchased(DailyDealsService::PACK_250));
  EXPECT_TRUE(ClaimedLook(Deal(3)));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(ClaimedLook(Deal(i))) << i;
    EXPECT_FALSE(service->IsPurchased(Deal(i).Id())) << i;
  }
}

TEST_F(DailyDealsPanelTest, ADayThatEndedWhileTheShopWasClosedForgetsItsPurchases) {
  ASSERT_NO_FATAL_FAILURE(EnterShop(DateTime(2026, 3, 3, 23, 50, 0, DateTimeKind::Utc)));
  Buy(0);
  ASSERT_TRUE(service->IsPurchased(DailyDealsService::PACK_50));
  ASSERT_TRUE(MainMenuScreen::Instance()->SimulateClickOnTab(TabId::Root));
  // An hour from 23:50 ends at about 00:50 on Wednesday, so midnight passes with the Root tab
  // open.
  Frame(3600);
  Frames(2);
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  Frames(2);
  EXPECT_EQ(AmountsShown(), AmountsOf("wednesday"));
  EXPECT_FALSE(service->IsPurchased(DailyDealsService::PACK_50));
  EXPECT_FALSE(ClaimedLook(Deal(0)));
}

TEST_F(DailyDealsPanelTest, SwitchedOffRemotelyThePanelStaysHidden) {
  ASSERT_NO_FATAL_FAILURE(EnterShop(kWednesdayNoon, false, false));
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
  ASSERT_TRUE(MainMenuScreen::Instance()->SimulateClickOnTab(TabId::Root));
  Frame();
  // Turned on while the shop is closed; reopening it must not bring the panel back.
  RemoteConfigOrDefaults<DailyDealsRemoteConfig>().Enabled = true;
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf()) << "the switch is read once";
}

#if BRASSMOOR_DEBUG_TOOLS
TEST_F(DailyDealsPanelTest, ATestersDayLastsThirtySecondsAndClearsThePurchasesAtItsEnd) {
  // Written before the boot, so the panel is built on the tester's day. 3 is Wednesday while the
  // clock says Friday, so Wednesday's amounts can come from this key alone.
  engine::Preferences::SetInt(DailyDealsService::kCheatDayKey, 3);
  ASSERT_NO_FATAL_FAILURE(EnterShop(DateTime(2026, 3, 6, 12, 0, 0, DateTimeKind::Utc)));  // a Friday
  EXPECT_EQ(AmountsShown(), AmountsOf("wednesday"));
  ASSERT_NE(panel->CountdownTimer(), nullptr);
  // The real Friday has twelve hours left at noon, so a limit of 30 seconds shows that the
  // tester's day sets the countdown.
  EXPECT_LE(panel->CountdownTimer()->TimeLeft, TimeSpan::FromSeconds(30));
  Buy(2);
  ASSERT_TRUE(service->IsPurchased(DailyDealsService::PACK_200));
  // One second more than the tester's day, enough to end it but not the one that follows.
  Frame(31);
  Frames(3);
  EXPECT_FALSE(service->IsPurchased(DailyDealsService::PACK_200));
  EXPECT_FALSE(ClaimedLook(Deal(2)));
  ASSERT_NE(panel->CountdownTimer(), nullptr);
  EXPECT_GT(panel->CountdownTimer()->TimeLeft, TimeSpan::FromSeconds(25)) << "a new 30-second day";
  EXPECT_LE(panel->CountdownTimer()->TimeLeft, TimeSpan::FromSeconds(30));
}
#endif

}  // namespace
