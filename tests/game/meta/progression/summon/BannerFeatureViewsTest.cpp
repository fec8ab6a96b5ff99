// The banner counters on the summon tab's screens, in the booted game: the
// pity gauge and its popup on the basic banner, the bonus-token gauge on the
// epic one.
#include <gtest/gtest.h>

#include "engine/text/Format.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/progression/summon/BannerFeatureViews.h"
#include "game/meta/progression/summon/BannerNavigationBar.h"
#include "game/meta/progression/summon/GachaScreen.h"
#include "game/meta/progression/summon/SummonAnimationPopup.h"
#include "game/meta/progression/summon/SummonPopup.h"
#include "game/meta/progression/summon/SummonScreen.h"
#include "game/meta/progression/summon/SummonTabFixture.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

using summon_testing::Translate;

// Drives the summon tab as a player would: it writes a counter into the live save, lets the gauge
// pick it up, presses it and reads back texts, sprites and balances. Both tests stop short of the
// target first and then reach it, so refusal and payment are seen on the same gauge. The save is
// the one the booted game uses, so each counter is set to an exact value before it is checked.
// Gauges are looked up on the current screen, which changes when the navigation bar moves to
// another banner.
class BannerFeatureViewsTest : public summon_testing::OpenSummonTabTest {
 protected:
  static SummonSave& Summons() { return *CairnManager::Find<SummonSave>(); }
  // The save can only be added to here, so the difference is added: going from 12 to 53 adds 41,
  // and a lower goal adds a negative number.
  static void SetCounter(const char* id, int32_t count) {
    Summons().AddSummonsToSave(id, count - Summons().GetSummonsFromSave(id));
  }
  // Returns the first view of the asked type whose own object is active, or null; a view that
  // exists but is switched off counts as not shown.
  template <class View>
  View* ShownView() const {
    for (const auto& view : tab->CurrentScreen()->_linkedFeatureViews)
      if (auto* found = dynamic_cast<View*>(view.Get()); found && found->GetGameObject().ActiveSelf()) return found;
    return nullptr;
  }
};

TEST_F(BannerFeatureViewsTest, ThePityPopupRefusesBeforeTheTargetAndPaysTheGuaranteedSummonOnceFull) {
  EXPECT_EQ(ShownView<SummonTokenGauge>(), nullptr) << "the basic banner has no bonus token";
  PitySummonButton* gauge = ShownView<PitySummonButton>();
  ASSERT_NE(gauge, nullptr);
  // The title says what the free summon's banner guarantees, its format filled.
  const std::string title = gauge->_nameText->GetText();
  // The text before the placeholder must match the translated format, and the rarity's name must
  // stand somewhere in the filled title.
  const std::string format = Translate("guaranteedGear");
  EXPECT_EQ(title.substr(0, format.find("{0}")), format.substr(0, format.find("{0}")));
  EXPECT_NE(title.find(Translate("legendary_rarity")), std::string::npos) << title;
  EXPECT_EQ(title.find("{0}"), std::string::npos) << title;
  SetCounter("basic_pity", 12);
  // The counter was changed directly in the save, so the gauge gets its refresh interval before it
  // is read; 12 of 50 fills 0.24 of the bar.
  Frames(BannerFeatureGauge::kRefreshFrames);
  EXPECT_EQ(gauge->_gaugeText->GetText(), "12/50");
  EXPECT_FLOAT_EQ(gauge->_gaugeFillBar->fillAmount, 0.24f);
  EXPECT_FALSE(gauge->_availableRoot->ActiveSelf());

  gauge->Press();
  SummonPopup* popup = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(popup) && popup->IsOpen(); }, 30));
  EXPECT_EQ(popup->_titleText->GetText(), title) << "the popup's title is its gauge's";
  EXPECT_EQ(popup->_conditionText->GetText(), engine::Strings::Format(Translate("summonGears"), 50, 1));
  EXPECT_EQ(popup->_progressText->GetText(), "12/50");
  EXPECT_EQ(popup->_summonButtonImage->sprite, popup->_summonButtonDisabledSprite);
  popup->Summon();
  // The wait gives a reveal time to appear, so its absence below means something.
  Frames(90);
  EXPECT_TRUE(popup->_notEnoughText->ActiveSelf());
  SummonAnimationPopup* reveal = nullptr;
  EXPECT_FALSE(Popup::TryGetActive(reveal)) << "nothing is summoned before the target";
  EXPECT_EQ(Summons().GetSummonsFromSave("basic_pity"), 12);

  // Three above the target of 50, so that paying shows a remainder: 53 - 50 = 3.
  SetCounter("basic_pity", 53);
  popup->Refresh();
  EXPECT_EQ(popup->_summonButtonImage->sprite, popup->_summonButtonSprite);
  // Read before the summon, because the guaranteed summon itself counts towards the epic banner's
  // pity.
  const int32_t epicBefore = Summons().GetSummonsFromSave("epic_pity");
  popup->Summon();
  EXPECT_EQ(Summons().GetSummonsFromSave("basic_pity"), 3) << "the surplus stays";
  EXPECT_EQ(Summons().GetSummonsFromSave("epic_pity"), epicBefore + 1) << "one summon on the epic banner";
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(reveal) && reveal->IsOpen(); }, 120));
  EXPECT_EQ(popup->_rootCanvasGroup->alpha, 0) << "the popup makes way for the reveal";
  EXPECT_FALSE(reveal->_purchaseButton->GetGameObject().ActiveSelf()) << "no repeat of a pity summon";
  // The reveal takes a tap only once CanTap holds; closing it brings the popup back with the new
  // count.
  ASSERT_TRUE(RunUntil([&] { return reveal->CanTap(); }, 60));
  reveal->OnBackdropClick();
  Frames(30);
  EXPECT_EQ(popup->_rootCanvasGroup->alpha, 1);
  EXPECT_EQ(popup->_progressText->GetText(), "3/50");
}

TEST_F(BannerFeatureViewsTest, TheTokenGaugeExplainsItselfForTwoSecondsUntilFullThenPaysItsToken) {
  tab->NavigationBar()->Navigate(1);
  ASSERT_EQ(tab->CurrentScreen()->Banner()->ID, "epic_summon");
  SummonTokenGauge* gauge = ShownView<SummonTokenGauge>();
  ASSERT_NE(gauge, nullptr);
  ASSERT_NE(ShownView<PitySummonButton>(), nullptr) << "the epic banner has both counters";
  EXPECT_EQ(gauge->_infoText->GetText(), engine::Strings::Format(Translate("getBonusSummon"), 1, 30));

  // One short of the target, so the press explains instead of paying; no frame runs before the
  // text is read.
  SetCounter("epic_bonus_token", 29);
  gauge->Press();
  EXPECT_TRUE(gauge->_infoPanel->ActiveSelf());
  EXPECT_EQ(gauge->_gaugeText->GetText(), "29/30");
  Frames(60);
  gauge->Press();  // a second press starts the two seconds again
  // By now 160 frames have passed since the first press but 100 since the second, so a timer that
  // had not restarted would have hidden the panel. At 130 frames after the second press it is
  // gone.
  Frames(100);
  EXPECT_TRUE(gauge->_infoPanel->ActiveSelf());
  Frames(30);
  EXPECT_FALSE(gauge->_infoPanel->ActiveSelf());

  SetCounter("epic_bonus_token", 30);
  Frames(BannerFeatureGauge::kRefreshFrames);
  EXPECT_TRUE(gauge->_availableRoot->ActiveSelf());
  auto* currencies = CurrencyServiceExtensions::Find();
  const double tokens = currencies->GetAmount(ItemNames::SpecialSummonToken);
  // Unlike the pity gauge, a full token gauge pays on the press itself: one token is added and 30
  // - 30 leaves 0, with no panel opened.
  gauge->Press();
  EXPECT_EQ(currencies->GetAmount(ItemNames::SpecialSummonToken), tokens + 1);
  EXPECT_EQ(gauge->_gaugeText->GetText(), "0/30");
  EXPECT_FALSE(gauge->_infoPanel->ActiveSelf());
}

}  // namespace
