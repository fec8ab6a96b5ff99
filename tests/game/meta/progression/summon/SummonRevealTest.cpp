// The reveal of a summon in the booted game's menu, driven as a player does:
// the cards that land after a summon, the taps that turn them, new and
// broken gears, the repeat button and the tab coming back at the end.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/items/ItemService.h"
#include "game/items/NumberExtension.h"
#include "game/items/rewards/RewardSO.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/transactions/Transactions.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/views/GearPopup.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/progression/summon/GachaScreen.h"
#include "game/meta/progression/summon/SummonAnimationPopup.h"
#include "game/meta/progression/summon/SummonInfoPopups.h"
#include "game/meta/progression/summon/SummonManager.h"
#include "game/meta/progression/summon/SummonScreen.h"
#include "game/meta/progression/summon/SummonTabFixture.h"
#include "game/meta/progression/summon/SummonView.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/meta/progression/summon/IGachaPort.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

// Length of one default frame in seconds, used to add up elapsed time in a loop of Frame() calls.
// Frame counts in these tests convert the same way: 60 frames are one second.
constexpr double kFrame = 1.0 / 60.0;

using summon_testing::Translate;

// Drives the open summon tab through its buttons and reads the popup that follows. A purchase
// settles its rewards at once, while the reveal opens only after the portal has charged, so tests
// read balances right after the purchase and cards after a wait.
class SummonRevealTest : public summon_testing::OpenSummonTabTest {
 protected:
  void SetUp() override {
    OpenSummonTabTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function. Without this check the lines
    // below would use a tab that was never opened.
    if (HasFatalFailure()) return;
    screen = tab->CurrentScreen();
    // Counts the ends of whole reveals, not of single popups: a repeat that leads into another
    // summon adds nothing.
    finished = screen->OnAnimFinished().Subscribe([this] { ++revealsEnded; });
    Gems(5000);
  }
  // Sets the balance rather than adding to it: with 1200 held, Gems(5000) adds 3800.
  static void Gems(double amount) {
    auto* currencies = CurrencyServiceExtensions::Find();
    currencies->Add(ItemNames::Diamonds, amount - currencies->GetAmount(ItemNames::Diamonds));
  }
  static GearService& Gears() { return *BaseGameContext::Get<GearService>(); }
  // A gear definition the player never summoned nor holds.
  static const ScriptableGear* FreshGear() {
    const SummonSave* save = CairnManager::Find<SummonSave>();
    for (const ScriptableGear* gear : Gears().Settings().GearSettings) {
      if (!gear || gear->IsDummy()) continue;
      // Holding no copy is not enough, since a gear that was summoned and then broken is no longer
      // held. The first-claim mark in the summon record rules that case out.
      const bool held = std::any_of(Gears().Inventory().begin(), Gears().Inventory().end(),
                                    [&](const auto& copy) { return copy->GearSettings == gear; });
      if (!held && save->IsFirstClaim(static_cast<int32_t>(gear->Id))) return gear;
    }
    // Null when every gear is already known; Force turns that into a test failure.
    return nullptr;
  }
  // The assertion ends only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
  // test as well.
  static void Force(const ScriptableGear* gear, int32_t amount) {
    ASSERT_NE(gear, nullptr);
    SummonManager::Instance()->SetNextSummonOverride({RewardAmountPair{gear, amount}});
  }
  // Presses the button and waits for the reveal to open; its cards then land.
  SummonAnimationPopup* SummonAndOpen(PurchaseButton& button) {
    button.Purchase();
    SummonAnimationPopup* popup = nullptr;
    // The 120 frames are 2 s, enough for the portal's 1.1 s. A function that returns a value
    // cannot use ASSERT, so a timeout is recorded, the test goes on, and callers must check the
    // pointer themselves.
    EXPECT_TRUE(RunUntil([&] { return Popup::TryGetActive(popup) && popup->IsOpen(); }, 120));
    return popup;
  }
  // Null both for an index past the last card and for a card of another kind, so callers assert
  // the result before using it.
  static SummonGearView* GearCard(SummonAnimationPopup& popup, size_t index) {
    return index < popup.SummonViews().size() ? dynamic_cast<SummonGearView*>(popup.SummonViews()[index]) : nullptr;
  }
  static bool GearPopupOpen() {
    Items::GearPopup* gear = nullptr;
    return Popup::TryGetActive(gear);
  }

  SummonScreen* screen = nullptr;
  int revealsEnded = 0;
  // Held by the fixture so that the counting lasts for the whole test.
  engine::Subscription finished;
};

TEST_F(SummonRevealTest, AnX10LandsTenHiddenCardsHighestRarityFirstAndOneTapTurnsThemAll) {
  screen->_summonX10Button->Purchase();
  // The portal charges first: no reveal within its 1.1 s.
  Frames(60);
  SummonAnimationPopup* popup = nullptr;
  EXPECT_FALSE(Popup::TryGetActive(popup));
  // One second has passed already; 30 more frames reach 1.5 s, beyond the 1.1 s charge.
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(popup) && popup->IsOpen(); }, 30));

  // The cards land 0.2 s apart; taps do nothing until (10 + 1) × 0.2 s have passed.
  double waited = 0;
  // Taps on every frame up to 2.1 s, just short of the 2.2 s limit. An early tap must be dropped,
  // not remembered, or the cards would turn by themselves once tapping is allowed.
  for (; waited < 2.1; waited += kFrame) {
    Frame();
    popup->OnBackdropClick();
  }
  ASSERT_EQ(popup->SummonViews().size(), 10u);
  EXPECT_FALSE(popup->RevealClickTriggered());
  EXPECT_FALSE(popup->CanTap());
  for (SummonView* card : popup->SummonViews()) EXPECT_FALSE(card->IsRevealed() || card->IsRevealing());
  // Compares neighbours, starting at the second card. Equal orders are allowed, because ten cards
  // often share a rarity.
  for (size_t i = 1; i < popup->SummonViews().size(); ++i) {
    const RaritySO* before = popup->SummonViews()[i - 1]->Reward().Item->Rarity();
    const RaritySO* after = popup->SummonViews()[i]->Reward().Item->Rarity();
    EXPECT_GE(before->Order(), after->Order()) << "card " << i;
  }
  EXPECT_EQ(popup->_bottomText->GetText(), Translate("tapToRevealAll"));
  EXPECT_FALSE(popup->_purchaseButton->GetGameObject().ActiveSelf()) << "the repeat button waits for every card";
  // Twelve frames add 0.2 s to the 2.1 s already waited, which covers the 2.2 s limit.
  ASSERT_TRUE(RunUntil([&] { return popup->CanTap(); }, 12));

  popup->OnBackdropClick();
  EXPECT_TRUE(popup->RevealClickTriggered());
  Frames(16);  // 0.27 s: every card has begun to turn
  for (SummonView* card : popup->SummonViews()) EXPECT_TRUE(card->IsRevealing() || card->IsRevealed());
  ASSERT_TRUE(RunUntil([&] { return popup->HiddenCount() == 0; }, 60));
  Frame();
  EXPECT_TRUE(popup->_purchaseButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(popup->_bottomText->GetText(), Translate("l_tap_to_close"));
  // Turning the last card does not end the reveal; the screen hears of the end only when the popup
  // closes.
  EXPECT_EQ(revealsEnded, 0);

  // Closing may destroy the popup, so its state is asked through a Ref, which can be tested for a
  // live object, and not through the raw pointer.
  engine::Ref<SummonAnimationPopup> shown = popup;
  popup->OnBackdropClick();
  Frames(2);
  EXPECT_FALSE(shown && shown->IsOpen());
  EXPECT_EQ(revealsEnded, 1) << "closing ends the screen's reveal";
  EXPECT_TRUE(screen->_uiElementGroup->interactable);
}

TEST_F(SummonRevealTest, AFirstTimeGearLandsShownAtOneAndAHalfWithItsNewGearTextAndOpensItsDetails) {
  const ScriptableGear* fresh = FreshGear();
  ASSERT_NO_FATAL_FAILURE(Force(fresh, 1));
  SummonAnimationPopup* popup = SummonAndOpen(*screen->_summonX1Button);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->_newGearSummonedText->ActiveSelf());
  EXPECT_TRUE(popup->_purchaseButton->GetGameObject().ActiveSelf()) << "a single card shows the repeat button at once";
  // Forty frames, about 0.67 s, let the single card land before its state is read. No tap is made:
  // the card is revealed by landing.
  Frames(40);
  SummonGearView* card = GearCard(*popup, 0);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Reward().Item->Settings(), fresh);
  EXPECT_TRUE(card->IsRevealed());
  EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 1.5f);
  EXPECT_TRUE(card->_newGearDisplay->ActiveSelf());
  EXPECT_FALSE(card->HasBeenBroken());

  card->Press();
  EXPECT_TRUE(RunUntil(GearPopupOpen, 10)) << "a shown gear opens its details";
}

TEST_F(SummonRevealTest, ABrokenDuplicateShowsTheGxpItGaveAndOpensNothing) {
  auto& breaking = RemoteConfigOrDefaults<GearGxpUpgradeSystem>();
  // The picked gear may be of any of these rarities, so conversion is switched on for all three.
  breaking.Activate = breaking.ConvertGxpRare = breaking.ConvertGxpEpic = breaking.ConvertGxpLegendary = true;
  // The first copy is kept, as new.
  const ScriptableGear* gear = FreshGear();
  ASSERT_NO_FATAL_FAILURE(Force(gear, 1));
  engine::Ref<SummonAnimationPopup> first = SummonAndOpen(*screen->_summonX1Button);
  ASSERT_TRUE(first);
  // A tap before this point would be ignored. The single card is already shown, so the tap below
  // closes the popup instead of turning anything.
  ASSERT_TRUE(RunUntil([&] { return first->CanTap(); }, 60));
  EXPECT_FALSE(GearCard(*first, 0)->HasBeenBroken());
  first->OnBackdropClick();
  Frames(2);

  ASSERT_NO_FATAL_FAILURE(Force(gear, 1));
  // Taken before the purchase, because the GXP for the broken copy is credited by the time the
  // reveal opens; the difference is what the card must show.
  const double gxpBefore = CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Gxp);
  const int32_t copies = Gears().Inventory().Count();
  SummonAnimationPopup* popup = SummonAndOpen(*screen->_summonX1Button);
  ASSERT_NE(popup, nullptr);
  const double gained = CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Gxp) - gxpBefore;
  ASSERT_GT(gained, 0) << "the copy broke";
  // The broken copy never stays in the inventory, so the count equals the one taken before the
  // summon.
  EXPECT_EQ(Gears().Inventory().Count(), copies);
  Frames(40);
  SummonGearView* card = GearCard(*popup, 0);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->HasBeenBroken());
  EXPECT_FALSE(card->_newGearDisplay->ActiveSelf());
  EXPECT_TRUE(card->_gxpAmount->GetGameObject().ActiveSelf());
  // Only the end of the text is compared, which leaves whatever stands before the amount out of
  // the check.
  EXPECT_TRUE(card->_gxpAmount->GetText().ends_with("+" + NumberExtension::Format(gained, 1))) << card->_gxpAmount->GetText();
  // Checked first because two null materials would also compare equal in the next line.
  ASSERT_NE(card->_itemView->_icon->GetMaterial(), nullptr);
  EXPECT_EQ(card->_itemView->_icon->GetMaterial(), card->_deactivatedMaterial);

  card->Press();
  Frames(5);
  EXPECT_FALSE(GearPopupOpen()) << "the copy is gone from the collection";
}

TEST_F(SummonRevealTest, ASuccessfulRepeatClosesTheRevealWithoutEndingItAndPlaysTheNextSummon) {
  // The test relies on the first summon being free: the repeat then has to pay, and the drop in
  // gems below can be put down to it.
  ASSERT_TRUE(TransactionsExtensions::Unwrap<FreeTransaction>(screen->_summonX1Button->GetCurrentTransaction().get()));
  engine::Ref<SummonAnimationPopup> first = SummonAndOpen(*screen->_summonX1Button);
  ASSERT_TRUE(first);
  // A reference into the popup, valid only while the popup lives; it is not used after the
  // purchase that closes it.
  PurchaseButton& repeat = *first->_purchaseButton;
  EXPECT_EQ(repeat.Header(), Translate("l_summon") + " x1");
  // The free summon is spent: the repeat pays as the screen's x1 button now does.
  EXPECT_FALSE(TransactionsExtensions::Unwrap<FreeTransaction>(repeat.GetCurrentTransaction().get()));
  const double gems = CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Diamonds);
  std::vector<RewardData> played;
  engine::Subscription heard = screen->OnSummoned().Subscribe([&](const std::vector<RewardData>& r) { played = r; });
  repeat.Purchase();
  // Two frames are enough for the payment, the summon and the closing, and far too few for the
  // next reveal to open.
  Frames(2);
  EXPECT_EQ(played.size(), 1u);
  EXPECT_LT(CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Diamonds), gems);
  EXPECT_FALSE(first && first->IsOpen());
  EXPECT_EQ(revealsEnded, 0) << "the next reveal follows";

  SummonAnimationPopup* second = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(second) && second->IsOpen(); }, 120));
  ASSERT_TRUE(RunUntil([&] { return second->CanTap(); }, 60));
  second->OnBackdropClick();
  Frames(2);
  // Two summons were played, yet the end is heard once, when the second popup closes without a
  // repeat.
  EXPECT_EQ(revealsEnded, 1);
}

TEST_F(SummonRevealTest, MoreCardsThanTheGridHasPlacesPileOnItsLastPlace) {
  // Twelve forced results exceed the ten of the button, so nothing is rolled and exactly twelve
  // cards land.
  ASSERT_NO_FATAL_FAILURE(Force(FreshGear(), 12));
  SummonAnimationPopup* popup = SummonAndOpen(*screen->_summonX10Button);
  ASSERT_NE(popup, nullptr);
  // Twelve cards allow taps after (12 + 1) × 0.2 = 2.6 s, which is 156 frames, so the limit here
  // is higher than for a single card.
  ASSERT_TRUE(RunUntil([&] { return popup->CanTap(); }, 200));
  ASSERT_EQ(popup->SummonViews().size(), 12u);
  const size_t places = popup->_cardSpawnPoints.size();
  // Starts at the last place's own card and takes in all that follow. With ten places, cards 9, 10
  // and 11 would share the last one.
  for (size_t i = places - 1; i < 12; ++i)
    EXPECT_EQ(popup->SummonViews()[i]->GetTransform().Parent(), popup->_cardSpawnPoints.back().Get()) << i;
  popup->OnBackdropClick();
  ASSERT_TRUE(RunUntil([&] { return popup->HiddenCount() == 0; }, 60));
}

TEST_F(SummonRevealTest, AGxpCardShowsItsAmountAndItsPopupTheCardsGuaranteedMinimum) {
  const auto* card = dynamic_cast<const ItemSO*>(&BaseGameContext::Get<ItemService>()->Get(ItemNames::GxpCardRare));
  ASSERT_NE(card, nullptr);
  SummonManager::Instance()->SetNextSummonOverride({RewardAmountPair{card, 1}});
  const double gxpBefore = CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Gxp);
  SummonAnimationPopup* popup = SummonAndOpen(*screen->_summonX1Button);
  ASSERT_NE(popup, nullptr);
  const double gained = CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Gxp) - gxpBefore;
  // The card rolls its amount within this range, so the text is compared with the amount actually
  // gained and not with a fixed number.
  EXPECT_GE(gained, 1185);
  EXPECT_LE(gained, 1775);
  Frames(40);
  ASSERT_EQ(popup->SummonViews().size(), 1u);
  auto* gxp = dynamic_cast<SummonGxpView*>(popup->SummonViews()[0]);
  ASSERT_NE(gxp, nullptr);
  EXPECT_TRUE(gxp->_gxpAmount->GetGameObject().ActiveSelf());
  EXPECT_EQ(gxp->_gxpAmount->GetText(), "<size=50><sprite=12></size>+" + NumberExtension::Format(gained, 1));

  // The card item is itself a reward table, and that is the form the popup takes it in.
  const auto* table = dynamic_cast<const RewardSO*>(card);
  ASSERT_NE(table, nullptr);
  // The callback runs when the popup opens, after this statement is over, so it captures the table
  // pointer by value.
  Popup::New<GxpPopup>().OnOpen([table](GxpPopup* opened) { opened->Initialize(*table); });
  GxpPopup* info = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(info) && info->IsOpen(); }, 10));
  // The popup shows the lower end of the range, 1185, whatever the summon above happened to give.
  EXPECT_EQ(info->_info->GetText(), engine::Strings::Format(Translate("l_guaranteed_atleast"), "1185 <sprite=12>"));
}

TEST_F(SummonRevealTest, TheDuplicateNoteClosesOnItsButton) {
  Popup::New<DuplicateInfoPopup>();
  DuplicateInfoPopup* note = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(note) && note->IsOpen(); }, 10));
  engine::Ref<DuplicateInfoPopup> shown = note;
  ASSERT_NE(note->CloseButton(), nullptr);
  // Goes through the button's own click event, so the test also fails if the button is not wired
  // to the closing.
  note->CloseButton()->onClick.Invoke();
  Frames(2);
  EXPECT_FALSE(shown && shown->IsOpen());
}

TEST_F(SummonRevealTest, TheTutorialsHearTheItemsOfEachSummonTheOpenScreenPlays) {
  IGachaPort* port = TutorialPort<IGachaPort>::Current();
  ASSERT_NE(port, nullptr);
  // The port hands out a pointer that is null while no banner screen is open, so it has to be
  // checked before subscribing.
  ASSERT_NE(port->OnSummoned(), nullptr);
  std::vector<ItemNames> heard;
  engine::Subscription listening = port->OnSummoned()->Subscribe([&](const std::vector<ItemNames>& items) { heard = items; });
  std::vector<RewardData> played;
  engine::Subscription summoned = screen->OnSummoned().Subscribe([&](const std::vector<RewardData>& r) { played = r; });
  screen->_summonX10Button->Purchase();
  Frames(2);
  ASSERT_EQ(heard.size(), 10u);
  // The port passes on bare item ids in the order of the rewards, which allows the comparison by
  // index.
  for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(heard[i], played[i].Item->Id()) << i;

  // Leaving for another tab closes the banner screen. The port itself remains, but its event
  // pointer turns null, so it must be fetched again rather than kept across tabs.
  ASSERT_TRUE(MainMenuScreen::Instance()->SimulateClickOnTab(TabId::Root, true));
  Frames(2);
  EXPECT_EQ(port->OnSummoned(), nullptr) << "no banner screen is open";
}

}  // namespace
