// The popups of the popup system that the store and the menu locks show: the
// purchase failure warning, the processing popup and the lock bubble.
#include <gtest/gtest.h>

#include "game/meta/menu/InfoPopupController.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/sdk/ads/FullScreenInterstitialService.h"
#include "game/shop/purchase/IAPProcessingPopup.h"
#include "game/shop/purchase/IAPPurchaseHandler.h"
#include "game/shop/purchase/ShopTemplates.h"
#include "game/ui/screens/PopupFixture.h"
#include "game/ui/screens/WarningPopup.h"
#include "harness/StoreSession.h"

namespace {

// Extends the popup system of PopupTest with the shop's popups and the info bubble, which
// Popup::New and the handlers under test look up there.
class StorePopupsTest : public testing_support::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    // A copy is extended and then swapped in, so the dictionary that PopupTest set up keeps its
    // own list.
    auto dictionary = std::make_shared<PopupDictionnarySO>(*system->_popupDictionnary);
    for (PopupTemplate& shop : ShopTemplates::Popups()) dictionary->Popups.push_back(std::move(shop));
    dictionary->Popups.push_back(MainMenuTemplates::InfoPopupTemplate());
    system->_popupDictionnary = dictionary;
  }
  template <class P>
  std::vector<P*> Live() const {
    std::vector<P*> live;
    for (P* popup : engine::Object::FindObjectsOfType<P>())
      if (popup->IsOpen()) live.push_back(popup);
    return live;
  }
};

TEST_F(StorePopupsTest, ADeclinedPaymentWarnsWithItsReasonAndACancelShowsNothing) {
  // The cancel goes first, while the screen is empty, so the single warning counted later can only
  // come from the declined payment.
  IAPPurchaseHandler::HandlePurchaseError(OrvanePurchaseFailureReason::UserCancelled);
  Frames(3);
  EXPECT_TRUE(Live<WarningPopup>().empty());
  IAPPurchaseHandler::HandlePurchaseError(OrvanePurchaseFailureReason::PaymentDeclined);
  Frames(3);
  auto warnings = Live<WarningPopup>();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0]->_title->GetText(), "Purchase failed");
  EXPECT_EQ(warnings[0]->_description->GetText(), "Payment declined (err: 5)");
  EXPECT_EQ(warnings[0]->_continueButtonText->GetText(), "OK");
}

TEST_F(StorePopupsTest, TwoTapsOnALockHelperWithinHalfASecondOpenOneBubbleAndALaterTapReplacesIt) {
  auto* element = Box("LockedButton", &Root(), {0, 300}, {100, 100});
  auto* helper = element->AddComponent<SimpleLockPopupHelper>();
  helper->transformUsed = &element->GetTransform();
  helper->localizationString = "l_level";
  helper->OnClick();
  Frame(0.3);
  helper->OnClick();
  Frames(3);
  auto bubbles = Live<InfoPopupController>();
  ASSERT_EQ(bubbles.size(), 1u);
  EXPECT_EQ(bubbles[0]->displayText->GetText(), "Level");
  // The half second counts from the tap that opened the bubble. This tap comes about 0.65 s after
  // that one but only about 0.35 s after the ignored one, so an ignored tap does not start the
  // wait again.
  Frame(0.3);
  helper->OnClick();
  Frames(3);
  EXPECT_EQ(Live<InfoPopupController>().size(), 1u) << "0.6 s after the first tap a new bubble takes the first one's place";
  // By now the first bubble would be about 0.4 s past its time, while the second still has about
  // 0.25 s left. If the old bubble's timer closed its successor, the count would be zero.
  Frames(static_cast<int>((InfoPopupController::kShowSeconds - 0.3) * 60));
  EXPECT_EQ(Live<InfoPopupController>().size(), 1u) << "past the first bubble's time, the new one still shows";
}

}  // namespace

namespace {

TEST_F(StorePopupsTest, TheProcessingPopupClosesBeforeTheStoreStartsAndElseAtTheFirstConcludedPurchase) {
  Popup::New<IAPProcessingPopup>();
  Frames(3);
  EXPECT_TRUE(Live<IAPProcessingPopup>().empty()) << "no store yet: nothing to wait for";

  engine::Store::Settings settings;
  // With zero frames the store is ready as soon as the session is built, which keeps the popup
  // from closing itself as it did above.
  settings.initFrames = 0;
  store_testing::StoreSession session(DataFolder(), settings);
  ASSERT_TRUE(IAPPurchaseHandler::IsInitialized());
  Popup::New<IAPProcessingPopup>();
  Frames(3);
  ASSERT_EQ(Live<IAPProcessingPopup>().size(), 1u);
  // A failed purchase closes the popup just as a paid one does. The conclusion needs a name
  // because listeners take it by a reference they may write to.
  PurchaseConclusion declined{.ProductId = "gems_100", .Success = false};
  IAPPurchaseHandler::OnPurchaseConcluded().Invoke(declined);
  Frames(2);
  EXPECT_TRUE(Live<IAPProcessingPopup>().empty());
}

// The remove-ads buttons cover the screen while the store buys: one popup
// however many presses, gone at the purchase's outcome, and a new one for the
// next press.
TEST_F(StorePopupsTest, TheRemoveAdsButtonsPopupIsOneAndClosesAtThePurchasesOutcome) {
  engine::Store::Settings settings;
  settings.initFrames = 0;
  store_testing::StoreSession session(DataFolder(), settings);
  FullScreenInterstitialService interstitials;
  // Two presses come before a frame has run and a third while the popup is already up, so both a
  // popup still on its way and an open one must hold back another.
  interstitials.OnRemoveAdsButtonClicked();
  interstitials.OnRemoveAdsButtonClicked();
  Frames(3);
  interstitials.OnRemoveAdsButtonClicked();
  Frames(2);
  ASSERT_EQ(Live<IAPProcessingPopup>().size(), 1u);
  PurchaseConclusion bought{.ProductId = "no_ads", .Success = true};
  IAPPurchaseHandler::OnPurchaseConcluded().Invoke(bought);
  Frames(2);
  EXPECT_TRUE(Live<IAPProcessingPopup>().empty());
  // Closing must also clear whatever held back the repeated presses, or this one would show
  // nothing.
  interstitials.OnRemoveAdsButtonClicked();
  Frames(3);
  EXPECT_EQ(Live<IAPProcessingPopup>().size(), 1u) << "the next press covers the screen again";
}

}  // namespace
