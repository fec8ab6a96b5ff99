// A boss battle as the player plays it: from the boss screen in the menu,
// paid with tickets, fought in the boss mode, and back to the boss screen
// with the boss's progress saved.
#include <gtest/gtest.h>

#include <limits>

#include "game/app/scenes/TransitionManager.h"
#include "game/battle/flow/PlayedBattleFixture.h"
#include "game/battle/flow/boss/BossGameplayImplementation.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"
#include "game/battle/flow/boss/screens/BossChestMissionPanel.h"
#include "game/battle/flow/boss/screens/BossDisplayParts.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"
#include "game/battle/flow/boss/screens/BossHardModeSkulls.h"
#include "game/battle/flow/boss/screens/BossMenuParts.h"
#include "game/battle/flow/boss/screens/BossModeChapterSelectionScreen.h"
#include "game/battle/flow/boss/screens/BossModePlayTransitionPopup.h"
#include "game/battle/flow/boss/screens/OutOfBossTicketsPopup.h"
#include "game/shop/purchase/BuyGemsCanvasController.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/shop/purchase/ShopProducts.h"
#include "game/battle/flow/end/EndGameCanvasController.h"
#include "game/battle/flow/end/FailGameCanvasController.h"
#include "game/core/time/Realtime.h"
#include "game/data/records/BossSave.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/SummonRecords.h"
#include "game/items/getmore/GetMoreNavigation.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/menu/leaderboards/LeaderboardPopup.h"
#include "game/battle/flow/scene/PreGameFirePitCharacterManager.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/ui/screens/ScreenSystem.h"
#include "game/ui/screens/UIManager.h"

namespace {

// Adds the way to the boss screen to the played battle fixture. A test begins with
// OnTheBossScreen, presses Play or calls its handler, waits in InBossBattle, calls StartFight and
// then ends the battle through the waves or Lose. The static helpers look at the menu and at the
// current gameplay mode afresh on each call, so they can be used before, during and after a
// battle, when other screens and modes are current.
class BossBattleLoopTest : public testing_support::PlayedBattleTest {
 protected:
  // In the menu after a first won battle, holding `tickets` boss tickets, on
  // the boss screen showing the first boss.
  BossBattleCanvasController* OnTheBossScreen(double tickets) {
    BootIntoFirstFight();
    // The largest count wins the wave in play and all that follow, so the battle ends at once.
    Battle()->Waves()->CompleteWave(CompletionStatus::SUCCESS, std::numeric_limits<int32_t>::max());
    WaitForPopup<WinGameCanvasController>()->_collectClicks.front()->Press();
    EXPECT_TRUE(RunUntil([] { return InMenu(); }, 900));
    BossSave* save = Record<BossSave>();
    save->FirstTimePlaying = true;
    save->LastTimeBossWon = Realtime::UtcNow().Ticks();
    Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
    // The balance is emptied first, so that the player holds exactly `tickets`, whatever the first
    // battle or a new save gave.
    currencies->Consume(ItemNames::BossModeTicket, Balance(ItemNames::BossModeTicket));
    currencies->Add(ItemNames::BossModeTicket, tickets);
    // Through the boss tab (forced: it unlocks at a later level) and the first boss's button.
    MainMenuScreen* menu = MainMenuScreen::Instance();
    EXPECT_TRUE(menu && menu->SimulateClickOnTab(TabId::Boss, true));
    auto* selection = MainMenuScreenExtensions::GetMainMenuSubScreen<BossModeChapterSelectionScreen>();
    EXPECT_TRUE(selection && MenuScreen() == selection);
    // A null return tells the caller that the way to the screen failed. The checks in this helper
    // do not stop the test, so each test asserts the returned pointer before using it.
    if (!selection || selection->Buttons().empty()) return nullptr;
    selection->Buttons().front()->_button->Press();
    auto* screen = MainMenuScreenExtensions::GetMainMenuSubScreen<BossBattleCanvasController>();
    EXPECT_TRUE(screen && MenuScreen() == screen);
    return screen;
  }
  // The current screen of the main menu's own screen system.
  static UI::Screen* MenuScreen() {
    MainMenuScreen* menu = MainMenuScreen::Instance();
    // Null when there is no menu or the menu has no screen system, so a comparison with an
    // expected screen then fails instead of crashing.
    return menu && menu->ScreenSystem() ? menu->ScreenSystem()->CurrentScreen() : nullptr;
  }
  // Back in the menu on the boss tab, showing `screen`.
  static bool OnBossTab(const UI::Screen* screen) {
    MainMenuScreen* menu = MainMenuScreen::Instance();
    // Two levels are compared: the main menu has to be the current screen of the game, and
    // `screen` the current one inside the menu.
    return CurrentScreen() == menu && menu->CurrentTab() == TabId::Boss && MenuScreen() == screen;
  }
  static const BossMissionSO* PlayedMission() {
    // In another gameplay mode the cast gives null, so a null mission also tells the tests that no
    // boss mode is current.
    auto* mode = dynamic_cast<BossGameplayImplementation*>(GameplayModes::Current());
    return mode ? mode->CurrentMission() : nullptr;
  }
  // The boss battle has started and the covering transition is over.
  bool InBossBattle() {
    // Runs frames until the conditions hold together, 600 at most, and gives false if they do not.
    // The mission is part of the test because Battle() alone would also accept a battle of another
    // mode.
    return RunUntil(
        [] { return Battle() && PlayedMission() && !TransitionManager::Instance()->IsTransitioning(); }, 600);
  }
};

TEST_F(BossBattleLoopTest, AWonBossBattleIsPaidWithTicketsAdvancesTheBossAndComesBackToTheBossScreen) {
  BossBattleCanvasController* screen = OnTheBossScreen(10);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->bossBattleDisplay->State(), BossUIState::Unlocked);
  engine::Button* play = screen->bossBattleDisplay->_playButtons->PlayButton();
  ASSERT_TRUE(play && play->GetGameObject().ActiveInHierarchy()) << "the ticket Play button shows";
  play->Press();
  // The price of 5 tickets is taken by the press itself, before the battle has loaded.
  EXPECT_EQ(Balance(ItemNames::BossModeTicket), 5);
  // Held as a Ref because the popup closes on the way into the battle; the Ref can be tested for a
  // popup that is gone before it is used further down.
  engine::Ref<BossModePlayTransitionPopup> spent = WaitForPopup<BossModePlayTransitionPopup>();
  ASSERT_TRUE(spent);
  EXPECT_EQ(spent->_ticketLoseText->GetText(), "-5<size=120%><sprite=0>");
  ASSERT_TRUE(InBossBattle());
  EXPECT_FALSE(spent && spent->GetGameObject().ActiveInHierarchy()) << "it closed before the battle began";
  EXPECT_EQ(PlayedMission()->LevelID, "Wolf");
  EXPECT_EQ(Record<BossSave>()->LastPlayedBoss, "Wolf");
  // The waves are completed only after the fight has started, since CompleteWave does nothing
  // without a current wave.
  StartFight();
  Battle()->Waves()->CompleteWave(CompletionStatus::SUCCESS, std::numeric_limits<int32_t>::max());
  WaitForPopup<WinGameCanvasController>()->_collectClicks.front()->Press();
  ASSERT_TRUE(RunUntil([] { return InMenu(); }, 900));

  EXPECT_TRUE(OnBossTab(screen)) << "back on the boss screen";
  // Still 5: the win neither gives the price back nor takes it a second time.
  EXPECT_EQ(Balance(ItemNames::BossModeTicket), 5);
  EXPECT_EQ(Record<BossSave>()->GetProgress("Wolf"), 1);
  EXPECT_TRUE(Record<GameVariables>()->CombatWasBossLevel);
  EXPECT_EQ(PlayedMission(), nullptr) << "the chapter mode is current again";
  // Queued, or already written by a commit of the menu's entry (an unlock saves at once).
  CairnManager::Instance()->SavePendingData();
  // The local writes are waited for, so that the check below looks at the queue after the save has
  // gone through.
  CairnStorage::WaitForLocalWrites();
  EXPECT_FALSE(CairnManager::Instance()->Data()->HasQueuedRecords());
}

// Follows the fire pit through one visit: hidden while the boss screen is open, and active again
// once the close button has led back to the selection. The tab stays on the bosses, because the
// way back is a change of screen inside the same tab.
TEST_F(BossBattleLoopTest, TheBossScreenHidesTheFirePitAndItsReturnButtonLeadsBackToTheSelection) {
  BossBattleCanvasController* screen = OnTheBossScreen(10);
  ASSERT_NE(screen, nullptr);
  PreGameFirePitCharacterManager* pit = PreGameFirePitCharacterManager::Instance();
  ASSERT_NE(pit, nullptr);
  EXPECT_FALSE(pit->GetGameObject().ActiveSelf()) << "the boss's own scene stands behind its screen";
  EXPECT_EQ(BossPreGameEnvironmentUpdater::Instance()->EnvironmentCount(), 1u);
  screen->_closeButton->Press();
  EXPECT_EQ(MenuScreen(), MainMenuScreenExtensions::GetMainMenuSubScreen<BossModeChapterSelectionScreen>());
  EXPECT_TRUE(pit->GetGameObject().ActiveSelf());
  EXPECT_EQ(MainMenuScreen::Instance()->CurrentTab(), TabId::Boss);
}

// The chest reached here is the last one of the mission panel. Its press opens a popup of its own,
// and a click on the popup's backdrop starts the closing.
TEST_F(BossBattleLoopTest, TheBigChestListsItsRewardsInAPopupThatATapBesideCloses) {
  BossBattleCanvasController* screen = OnTheBossScreen(10);
  ASSERT_NE(screen, nullptr);
  BossChestView* big = screen->bossBattleDisplay->_missionPanel->_bossChestMissionPanel->_lastChest.Get();
  ASSERT_NE(big, nullptr);
  big->_rewardButton->Press();
  engine::Ref<BigChestRewardPopup> popup = WaitForPopup<BigChestRewardPopup>();
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->RewardViews().empty());
  EXPECT_FALSE(big->RewardViewShown()) << "the big chest has no bubble of its own";
  popup->OnBackdropClick();
  // Closing may take some frames, and the popup may be destroyed or just inactive at its end, so
  // both count as closed.
  EXPECT_TRUE(RunUntil([&] { return !popup || !popup->GetGameObject().ActiveInHierarchy(); }, 120));
}

TEST_F(BossBattleLoopTest, TheDeckButtonOpensTheDeckAndTheBottomBarComesBackToTheBoss) {
  BossBattleCanvasController* screen = OnTheBossScreen(10);
  ASSERT_NE(screen, nullptr);
  screen->bossBattleDisplay->_deckButton->_button->Press();
  EXPECT_EQ(MenuScreen(), MainMenuScreenExtensions::GetMainMenuSubScreen<Items::DeckBuildingScreen>());
  // The bar belongs to the main menu, not to the deck screen. It shows while the deck is open,
  // leads back to the same boss screen and hides itself again.
  BottomScreenBar* bar = MainMenuScreen::Instance()->BottomScreenBar();
  ASSERT_TRUE(bar && bar->GetGameObject().ActiveSelf());
  bar->_button->Press();
  EXPECT_EQ(MenuScreen(), screen);
  EXPECT_FALSE(bar->GetGameObject().ActiveSelf());
}

// The counterpart of the won battle: the same price and the same way back, but progress stays at
// 0.
TEST_F(BossBattleLoopTest, ALostBossBattleLeavesTheBossWhereItWas) {
  BossBattleCanvasController* screen = OnTheBossScreen(10);
  ASSERT_NE(screen, nullptr);
  // Calls the handler of the display directly; the first test covers the press on the button
  // itself.
  screen->bossBattleDisplay->OnPlayPressed();
  ASSERT_TRUE(InBossBattle());
  StartFight();
  Lose();
  FailGameCanvasController* popup = WaitForPopup<FailGameCanvasController>();
  ASSERT_NE(popup, nullptr);
  // Lost in the first fight, the loss pays nothing: the popup leads back with its continue button.
  for (const auto& button : popup->_collectClicks)
    if (button->IsInteractable()) button->Press();
  ASSERT_TRUE(RunUntil([] { return InMenu(); }, 900));
  EXPECT_TRUE(OnBossTab(screen));
  // 10 less the price of 5: a battle that has begun keeps its price when it is lost.
  EXPECT_EQ(Balance(ItemNames::BossModeTicket), 5);
  EXPECT_EQ(Record<BossSave>()->GetProgress("Wolf"), 0);
}

// Covers two refusals that leave the balance as it was in different ways. With 3 tickets the price
// of 5 is not taken at all; with 10 it is taken, and comes back after the battle refuses to start.
TEST_F(BossBattleLoopTest, TooFewTicketsOrARefusedStartSpendNothing) {
  BossBattleCanvasController* screen = OnTheBossScreen(3);
  ASSERT_NE(screen, nullptr);
  std::vector<bool> pressed;
  auto listening = screen->bossBattleDisplay->PlayButtonPressed().Subscribe([&](bool starting) {
    pressed.push_back(starting);
  });
  screen->bossBattleDisplay->OnPlayPressed();
  EXPECT_EQ(Balance(ItemNames::BossModeTicket), 3);
  // The event is sent for a refused press as well, with false in place of true, so a listener can
  // tell the two apart.
  EXPECT_EQ(pressed, (std::vector<bool>{false}));
  OutOfBossTicketsPopup* shop = WaitForPopup<OutOfBossTicketsPopup>();
  ASSERT_NE(shop, nullptr) << "too few tickets open the ticket shop";
  shop->Close();
  // Gives the ticket shop time to close before Play is tried again.
  Frames(30);

  CurrencyServiceExtensions::Find()->Add(ItemNames::BossModeTicket, 7);
  // The answer false from this callback stands for a battle that cannot start. The tickets are 3 +
  // 7 = 10 by now, so the balance is not what refuses it.
  screen->SetOnBossBattleStartedCallback([] { return false; });
  screen->bossBattleDisplay->OnPlayPressed();
  EXPECT_EQ(Balance(ItemNames::BossModeTicket), 5);
  // The balance goes from 10 to 5 at the press and back to 10 during these frames, so a check made
  // right after the press would not see the refund.
  Frames(240);
  EXPECT_EQ(Balance(ItemNames::BossModeTicket), 10) << "the refused start gave the tickets back";
  EXPECT_EQ(PlayedMission(), nullptr);
  EXPECT_TRUE(InMenu());
}

TEST_F(BossBattleLoopTest, PlayWithAnIncompleteDeckIsRefusedWithItsSoundAndItsPopupClosesTheBossScreen) {
  BossBattleCanvasController* screen = OnTheBossScreen(10);
  ASSERT_NE(screen, nullptr);
  Record<GameParams>()->AnalyticsTracking = 2;  // past the levels that may play a deck with an empty slot
  // Empties the first slot of the deck, which is what makes it incomplete; tickets are plentiful,
  // so the deck is the sole reason for the refusal.
  ContextLookup::Find<GearService>()->Deckbuilding().Unequip(0);
  BossBattleDisplayController* display = screen->bossBattleDisplay.Get();
  std::vector<bool> pressed;
  auto listening = display->PlayButtonPressed().Subscribe([&](bool starting) { pressed.push_back(starting); });
  display->OnPlayPressed();
  EXPECT_EQ(pressed, (std::vector<bool>{false}));
  EXPECT_EQ(display->lockedPlaySource->Plays().size(), 1u) << "the refusal is heard";
  EXPECT_EQ(Balance(ItemNames::BossModeTicket), 10) << "nothing is spent";
  Items::IncompleteDeckPopup* popup = WaitForPopup<Items::IncompleteDeckPopup>();
  ASSERT_NE(popup, nullptr);
  popup->_close->Press();
  Frames(2);
  // The popup's close button leads on towards the deck, so the boss screen below it goes as well.
  EXPECT_FALSE(screen->GetGameObject().ActiveSelf()) << "the way to the deck closes the boss screen";
}

// Follows the day's limit of 150 tickets through three stages: 100 bought leaves 50, a pack of 30
// leaves 20, and 150 bought leaves none. A pack is blocked as soon as it is larger than what is
// left, even if a part of it would fit.
TEST_F(BossBattleLoopTest, TheTicketShopSellsPacksWithinTheDaysAllowance) {
  ASSERT_NE(OnTheBossScreen(3), nullptr);
  CurrencyServiceExtensions::Find()->Add(ItemNames::Diamonds, 1000);
  // The day's timer runs: the count is today's.
  ContextLookup::Find<BossModeService>()->TicketSubService().TryResetTicketsBoughtToday();
  // Set after the reset above, so that the count of 100 is taken as today's.
  Record<BossSave>()->TicketsBoughtToday = 100;
  auto request = Popup::New<BossTicketPurchasePopup>();
  ASSERT_TRUE(request);
  BossTicketPurchasePopup* shop = WaitForPopup<BossTicketPurchasePopup>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->_cappingText->GetText(), "<sprite=0> 50/150");
  EXPECT_EQ(shop->_cappingText->color, engine::Color(1, 1, 1, 1));
  EXPECT_EQ(shop->_priceTexts[2]->GetText(), "+60");
  std::vector<bool> blocked;
  for (const auto& button : shop->_purchaseButtons) blocked.push_back(button->ForceBlockPurchase());
  // With 50 left the third pack of 60 is too large and the first two fit.
  EXPECT_EQ(blocked, (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(shop->_purchaseButtons[2]->GetGameObject().GetComponent<OutOfBossTicketFeedback>()->_objects[0]->ActiveSelf());

  shop->_purchaseButtons[1]->Purchase();
  // The second pack holds 30 tickets for 100 diamonds: 3 + 30 = 33 in the balance and 100 + 30 =
  // 130 in the day's count.
  EXPECT_EQ(Balance(ItemNames::BossModeTicket), 33);
  EXPECT_EQ(Balance(ItemNames::Diamonds), 1000 - 100);
  EXPECT_EQ(Record<BossSave>()->TicketsBoughtToday, 130);
  EXPECT_EQ(shop->_cappingText->GetText(), "<sprite=0> 20/150");
  // The list is read again from the open popup: the purchase has to refresh the buttons without a
  // new opening.
  blocked.clear();
  for (const auto& button : shop->_purchaseButtons) blocked.push_back(button->ForceBlockPurchase());
  EXPECT_EQ(blocked, (std::vector<bool>{false, true, true}));

  // The record is changed directly, past the shop, so the popup is closed and opened again to show
  // the new count.
  Record<BossSave>()->TicketsBoughtToday = 150;
  shop->Close();
  Frames(30);
  auto again = Popup::New<BossTicketPurchasePopup>();
  shop = WaitForPopup<BossTicketPurchasePopup>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->_cappingText->GetText(), "<sprite=0> 0/150");
  EXPECT_EQ(shop->_cappingText->color, engine::Color(1, 0, 0, 1));
  for (const auto& button : shop->_purchaseButtons) EXPECT_TRUE(button->ForceBlockPurchase());
  // Purchase is called although the button is blocked, which checks the refusal in the purchase
  // itself and not just how the button looks.
  shop->_purchaseButtons[0]->Purchase();
  EXPECT_EQ(Balance(ItemNames::BossModeTicket), 33) << "a blocked pack sells nothing";
  EXPECT_TRUE(shop->_outOfTicketsAnimator->IsTriggerSet("Trigger")) << "the day's limit says so";
}

// Short of diamonds, the gem packs open over the ticket shop: the menu stays on the boss tab behind it.
TEST_F(BossBattleLoopTest, ATicketPackShortOfDiamondsAsksForTheGemPacksAndLeavesTheMenuWhereItIs) {
  ASSERT_NE(OnTheBossScreen(3), nullptr);
  Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  // Emptied first, so that the 10 diamonds added next are all there is, too few for even the first
  // pack.
  currencies->Consume(ItemNames::Diamonds, Balance(ItemNames::Diamonds));
  currencies->Add(ItemNames::Diamonds, 10);
  int asked = 0;
  engine::Subscription gems = MenuGetMoreNavigation::Instance().GemPacksRequested.Subscribe([&] { ++asked; });
  auto request = Popup::New<BossTicketPurchasePopup>();
  BossTicketPurchasePopup* shop = WaitForPopup<BossTicketPurchasePopup>();
  ASSERT_NE(shop, nullptr);
  shop->_purchaseButtons[0]->Purchase();
  EXPECT_EQ(asked, 1);
  BuyGemsCanvasController* packs = WaitForPopup<BuyGemsCanvasController>();
  ASSERT_NE(packs, nullptr) << "the gem packs open";
  // Among siblings in a canvas the later one is drawn on top, so the larger index means that the
  // gem packs cover the shop.
  EXPECT_GT(packs->GetTransform().GetSiblingIndex(), shop->GetTransform().GetSiblingIndex()) << "over the ticket shop";
  EXPECT_EQ(packs->GetGameObject().GetComponentsInChildren<PurchaseButton>().size(),
            ShopProducts::OfContext()->SectionProducts(ShopProducts::kGemsSection).size())
      << "one buy button per gem pack";
  EXPECT_EQ(MainMenuScreen::Instance()->CurrentTab(), TabId::Boss) << "no tab switch behind the popup";
  EXPECT_TRUE(shop->IsOpen());
  // The same trigger is set when the day's limit refuses a pack, so it has to stay unset for a
  // lack of diamonds.
  EXPECT_FALSE(shop->_outOfTicketsAnimator->IsTriggerSet("Trigger")) << "not the day's limit";
  EXPECT_EQ(Balance(ItemNames::BossModeTicket), 3);
  engine::Ref<BuyGemsCanvasController> open = packs;  // a closed popup goes at the frame's end
  // Both popups share one backdrop, and a press on it closes the upper one only.
  UIManager::Instance()->PopupSystem()->_backdrop->Press();
  Frames(2);
  EXPECT_FALSE(open) << "a tap beside the gem packs closes them";
  EXPECT_TRUE(shop->IsOpen()) << "and leaves the ticket shop open";
}

// A risen tier leaves a mark for its boss, and the next display of that boss takes the mark and
// plays the new skull through a popup. The records are written directly, and a single
// IncrementBossLevel then raises Golem from tier 2 to 3 and sets the mark.
TEST_F(BossBattleLoopTest, ARisenTierOfTheSecondBossPlaysItsSkullThroughThePopup) {
  BossBattleCanvasController* screen = OnTheBossScreen(10);
  ASSERT_NE(screen, nullptr);
  BossModeService& boss = *ContextLookup::Find<BossModeService>();
  const BossMissionSO& golem = boss.GetBossMissions()[1];
  Record<BossSave>()->BossProgress = {{"Wolf", 5}, {"Golem", 2}};
  Record<BossSave>()->BossHardModeLevel = {{"Golem", 2}};
  boss.ProgressionSubService().IncrementBossLevel(golem);  // Golem's third level: tier 2 to 3
  ASSERT_EQ(Record<BossSave>()->GetHardModeLevel("Golem"), 3);
  BossHardModeSkullContainer* skulls = screen->bossBattleDisplay->_hardMode->_skullContainer.Get();

  screen->SetBossMission(boss.GetBossMissions()[0]);  // the first boss does not take the mark
  EXPECT_EQ(skulls->SkullCount(), 0u);
  screen->SetBossMission(golem);
  // Right after the display the skulls still show the old tier, 2. The third is added while
  // WaitForPopup runs its frames.
  EXPECT_EQ(skulls->SkullCount(), 2u);
  BossHardModeSkullSequencePopup* popup = WaitForPopup<BossHardModeSkullSequencePopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(skulls->SkullCount(), 3u) << "the third skull comes after 0.2 s";
  Frames(120);
  EXPECT_TRUE(popup->IsOpen()) << "the popup waits for a tap";
  engine::Ref<BossHardModeSkullSequencePopup> open = popup;  // a closed popup goes at the frame's end
  popup->_tapButton->Press();
  EXPECT_TRUE(RunUntil([&] { return !open || !open->IsOpen(); }, 180));

  screen->SetBossMission(golem);
  // The full count stands at once, without a frame in between, because no mark is left to hold the
  // third skull back.
  EXPECT_EQ(skulls->SkullCount(), 3u) << "the mark was taken once";
}

// Displays the same boss a second time while the first sequence is still waiting. The second
// display has to cancel the first, or its late skull would be added to a row that already shows
// the new tier.
TEST_F(BossBattleLoopTest, ARefreshInsideTheSkullWaitLeavesTheOldSequenceWithoutEffect) {
  BossBattleCanvasController* screen = OnTheBossScreen(10);
  ASSERT_NE(screen, nullptr);
  BossModeService& boss = *ContextLookup::Find<BossModeService>();
  const BossMissionSO& wolf = boss.GetBossMissions()[0];
  Record<BossSave>()->BossProgress = {{"Wolf", 9}};
  boss.ProgressionSubService().IncrementBossLevel(wolf);  // tier 0 to 1
  screen->SetBossMission(wolf);
  BossHardModeSkullContainer* skulls = screen->bossBattleDisplay->_hardMode->_skullContainer.Get();
  // The mark is taken and the sequence waits, so the row still shows tier 0.
  EXPECT_EQ(skulls->SkullCount(), 0u);
  screen->bossBattleDisplay->SetDisplay(wolf);  // within the 0.2 s
  // Enough frames for the wait to run out, so a sequence that was still alive would have added its
  // skull and opened its popup by now.
  Frames(60);
  EXPECT_EQ(skulls->SkullCount(), 1u) << "one skull for tier 1, none added by the cancelled sequence";
  BossHardModeSkullSequencePopup* popup = nullptr;
  EXPECT_FALSE(Popup::TryGetActive(popup));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Initialize runs again over a list that is already filled, and later a battle brings the main
// scene back. After both the list must hold the four bosses once, so a rebuild has to replace the
// buttons and not append to them.
TEST_F(BossBattleLoopTest, TheSelectionListsEveryBossOnceAfterEachLoadAndOpensTheOnePressed) {
  BossBattleCanvasController* battle = OnTheBossScreen(10);
  ASSERT_NE(battle, nullptr);
  ScreenSystem& screens = *MainMenuScreen::Instance()->ScreenSystem();
  auto* selection = screens.GetScreen<BossModeChapterSelectionScreen>();
  ASSERT_NE(selection, nullptr);
  ASSERT_EQ(selection->Buttons().size(), 4u);
  Record<BossSave>()->BossHardModeLevel = {{"Wolf", 3}};
  Record<BossSave>()->BossProgress = {{"Wolf", 10}};
  // The records are changed before this call, so that the rebuilt buttons show them: Wolf at tier
  // 3 with progress 10 reads as maxed.
  selection->Initialize();
  screens.Open(selection);
  const auto& buttons = selection->Buttons();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(buttons[0]->_missionText->GetText(), "Max") << "a maxed boss";
  EXPECT_FALSE(buttons[0]->_ticketPriceRoot->ActiveSelf());
  EXPECT_FALSE(buttons[0]->_powerRoot->ActiveSelf());
  EXPECT_FALSE(buttons[0]->_bossChapterSelectionRewardView->GetGameObject().ActiveSelf()) << "nothing left to win";
  EXPECT_FALSE(buttons[1]->_lockedRoot->ActiveSelf()) << "Golem follows a boss past its tiers";
  EXPECT_EQ(buttons[1]->_ticketPrice->GetText(), "5");
  EXPECT_TRUE(buttons[2]->_lockedRoot->ActiveSelf());
  // A locked boss hides its numbers, its power as well as its price.
  EXPECT_EQ(buttons[2]->_powerText->GetText(), "??");
  EXPECT_EQ(buttons[2]->_ticketPrice->GetText(), "??");

  buttons[1]->_button->Press();
  EXPECT_EQ(MenuScreen(), battle);
  // The one battle screen serves all bosses, so the press has to hand it the mission of the button
  // and not leave the first boss from before.
  EXPECT_EQ(battle->bossBattleDisplay->CurrentBossMission(), buttons[1]->Mission());

  // A boss battle and back: the main scene loads again, the list is rebuilt once.
  battle->bossBattleDisplay->OnPlayPressed();
  ASSERT_TRUE(InBossBattle());
  StartFight();
  Battle()->Waves()->CompleteWave(CompletionStatus::SUCCESS, std::numeric_limits<int32_t>::max());
  WaitForPopup<WinGameCanvasController>()->_collectClicks.front()->Press();
  // Golem, open now, is announced once on the way into the menu; the menu waits for its popup.
  BossUnlockedPopup* unlocked = WaitForPopup<BossUnlockedPopup>();
  ASSERT_NE(unlocked, nullptr);
  EXPECT_EQ(unlocked->_bossImage->sprite, buttons[1]->Mission()->MainTroopDisplaySprite);
  // at() throws if the record has no entry for Golem, so the check needs the entry itself and not
  // just a default.
  EXPECT_TRUE(Record<BossSave>()->BossUnlockShown.at("Golem"));
  EXPECT_FALSE(InMenu());
  unlocked->Close();
  // InMenu was false while the popup stood open; closing it lets the entry into the menu finish.
  ASSERT_TRUE(RunUntil([] { return InMenu(); }, 900));
  EXPECT_EQ(selection->Buttons().size(), 4u);
  size_t listed = 0;
  // The argument true includes inactive objects, so old buttons that were merely hidden would be
  // counted too and push the number above 4.
  for (auto* button : engine::Object::FindObjectsOfType<BossModeChapterSelectionButton>(true)) listed += button ? 1 : 0;
  EXPECT_EQ(listed, 4u) << "the earlier buttons are gone";
}

// Offline the fetch fails at once: the popup opens on the boss leaderboard,
// says why it cannot show it and closes, and the screen goes on.
TEST_F(BossBattleLoopTest, TheLeaderboardButtonOpensTheBossLeaderboardPopup) {
  BossBattleCanvasController* screen = OnTheBossScreen(10);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->_leaderboardButton->ActiveSelf()) << "leaderboards are off by default";
  // Leaderboards switched on: the screen shows the button from its next opening.
  RemoteConfigOrDefaults<ABLeaderboard>().Activate = true;
  // Leaves the boss screen and comes back through the selection, because the switch takes effect
  // when the screen opens and not while it is showing.
  screen->OnReturnButtonPressedCallback();
  auto* selection = MainMenuScreenExtensions::GetMainMenuSubScreen<BossModeChapterSelectionScreen>();
  ASSERT_TRUE(selection && MenuScreen() == selection);
  selection->Buttons().front()->_button->Press();
  ASSERT_TRUE(MenuScreen() == screen);
  ASSERT_TRUE(screen->_leaderboardButton->ActiveSelf());
  EXPECT_EQ(screen->_leaderboardSettings.LeaderboardId, "boss_killed_leaderboard");
  screen->_leaderboardButton->GetComponent<engine::Button>()->Press();
  // The logged error is the sign that the fetch has failed; the popup closes after it, and the two
  // frames below let it go before the check that none is active.
  EXPECT_TRUE(RunUntil([&] { return log.Contains(engine::LogLevel::Error, "Failed to initialize leaderboard: "); }, 60));
  LeaderboardPopup* popup = nullptr;
  Frames(2);
  EXPECT_FALSE(Popup::TryGetActive(popup));
  EXPECT_TRUE(MenuScreen() == screen);
  // The configuration is shared beyond this test, so the defaults are put back for the tests that
  // follow.
  RemoteConfigOrDefaults<ABLeaderboard>() = ABLeaderboard{};
}

}  // namespace
