// The summon tab of the booted game's menu: the shipped banners on the bar,
// a free and a paid summon from a banner's screen, the gears they grant in
// the deck, and the reports of free summons.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/PublisherSdk.h"
#include "engine/ui/Text.h"
#include "game/app/boot/BuildList.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/items/transactions/Transactions.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"
#include "game/meta/collection/views/DeckScreen.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/progression/summon/BannerNavigationBar.h"
#include "game/meta/progression/summon/DropRatesPopup.h"
#include "game/meta/progression/summon/FreeSummonTooltips.h"
#include "game/meta/progression/summon/GachaScreen.h"
#include "game/meta/progression/summon/SummonManager.h"
#include "game/meta/progression/summon/SummonScreen.h"
#include "game/shop/purchase/GetMoreGemsPopUp.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/meta/menu/BootedMenuTest.h"

namespace {

using State = GameStateManager::GameState;

class SummonTabTest : public testing_support::BootedMenuTest {
 protected:
  void SetUp() override {
    BootedMenuTest::SetUp();
    // A fatal assertion inside BootIntoMenu() returns only from that function; the wrapper stops
    // SetUp() as well, so no test body runs on a half-booted menu.
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(3));
  }
  GachaScreen* Open() {
    // EXPECT is used because ASSERT needs a void function. The tab can therefore come back null,
    // and callers check it before use.
    EXPECT_TRUE(MainMenuScreen::Instance()->SimulateClickOnTab(TabId::Gacha, true));
    Frame();
    auto* tab = MainMenuScreenExtensions::GetMainMenuSubScreen<GachaScreen>();
    EXPECT_TRUE(tab && tab->IsActiveAndEnabled());
    return tab;
  }
  static double Gems() { return CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Diamonds); }
  static int FreeSummonReports() {
    // A line counts once if the name stands anywhere in its dumped text, as a key or inside a
    // value.
    return static_cast<int>(std::count_if(
        engine::PublisherSdk::RecordedEvents().begin(), engine::PublisherSdk::RecordedEvents().end(),
        [](const engine::json::Json& line) { return line.dump().find("DailyFreeSummon") != std::string::npos; }));
  }
  // Presses a buy button and waits for its summon to land.
  std::vector<RewardData> Press(SummonScreen& screen, PurchaseButton& button) {
    std::vector<RewardData> granted;
    // Subscribed before the press, so a summon that lands inside Purchase() is heard too. The
    // handler writes to the local list and must not be called after this function returns.
    engine::Subscription heard = screen.OnSummoned().Subscribe([&](const std::vector<RewardData>& rewards) { granted = rewards; });
    button.Purchase();
    // An empty reward list reads as no summon yet. On a timeout the test is marked failed here,
    // but the empty list is still returned.
    EXPECT_TRUE(RunUntil([&] { return !granted.empty(); }, 120));
    Frames(2);
    return granted;
  }
};

TEST_F(SummonTabTest, TheBarShowsTheBannersAroundTheBasicOneAndItsScreenOpens) {
  GachaScreen* tab = Open();
  ASSERT_NE(tab, nullptr);
  BannerNavigationBar* bar = tab->NavigationBar();
  ASSERT_TRUE(bar && bar->IsCarouselMode());
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) shown.push_back(bar->GetBannerButtonAtIndex(i)->Banner()->ID);
  EXPECT_EQ(shown, (std::vector<std::string>{"legendary_summon", "basic_summon", "epic_summon"}));
  EXPECT_TRUE(bar->GetBannerButtonAtIndex(1)->IsSelected());
  ASSERT_NE(tab->CurrentScreen(), nullptr);
  EXPECT_EQ(tab->CurrentScreen()->Banner()->ID, "basic_summon");
  EXPECT_EQ(tab->CurrentScreen()->_bannerNameText->GetText(), "Basic Summon");

  // The carousel wraps: one step selects epic_summon, and legendary_summon, which stood on the
  // left at index 0, now follows it at index 2.
  bar->Navigate(1);
  EXPECT_EQ(tab->CurrentScreen()->Banner()->ID, "epic_summon");
  EXPECT_EQ(bar->GetBannerButtonAtIndex(2)->Banner()->ID, "legendary_summon");
}

TEST_F(SummonTabTest, APlayerSummonsFreeThenWithGemsAndFindsTheGearsInTheDeck) {
  GachaScreen* tab = Open();
  ASSERT_TRUE(tab && tab->CurrentScreen());
  SummonScreen& screen = *tab->CurrentScreen();
  // Adding the difference brings the balance to exactly 1100 whatever the boot left, and the
  // amount is negative if it left more. That is the price of the x10, so paying for it must leave
  // 0.
  CurrencyServiceExtensions::Find()->Add(ItemNames::Diamonds, 1100 - Gems());
  ASSERT_TRUE(TransactionsExtensions::Unwrap<FreeTransaction>(screen._summonX1Button->GetCurrentTransaction().get()));

  // The x10 paid with gems beside the free x1 is no free summon.
  std::vector<RewardData> ten = Press(screen, *screen._summonX10Button);
  EXPECT_EQ(ten.size(), 10u);
  EXPECT_EQ(Gems(), 0);
  EXPECT_EQ(FreeSummonReports(), 0);

  std::vector<RewardData> one = Press(screen, *screen._summonX1Button);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(FreeSummonReports(), 2) << "one in and one out of the banner's token";
  // The free summon waits for its next slot; the x1 button offers the next action.
  EXPECT_FALSE(TransactionsExtensions::Unwrap<FreeTransaction>(screen._summonX1Button->GetCurrentTransaction().get()));
  // The timer's text is refreshed at intervals, so it is read only after a full interval has
  // passed.
  Frames(SummonScreen::kRefreshFrames);
  EXPECT_NE(screen._freeSummonTimer->GetText(), "");
  // Once the slot ends the same screen offers the free action again.
  ASSERT_TRUE(RunUntil(
      [&] { return TransactionsExtensions::Unwrap<FreeTransaction>(screen._summonX1Button->GetCurrentTransaction().get()); },
      9 * 60, 60.0));
  Frames(SummonScreen::kRefreshFrames);
  EXPECT_EQ(screen._freeSummonTimer->GetText(), "");

  ASSERT_TRUE(MainMenuScreen::Instance()->SimulateClickOnTab(TabId::Deck, true));
  Frames(3);
  auto* deckTab = MainMenuScreenExtensions::GetMainMenuSubScreen<Items::DeckBuildingScreen>();
  ASSERT_NE(deckTab, nullptr);
  Items::DeckScreen* deck = deckTab->SubScreens()->GetScreen<Items::DeckScreen>();
  ASSERT_NE(deck, nullptr);
  // Every summoned gear is in the collection the deck shows, a new one as its own card.
  std::vector<ItemNames> inDeck;
  // Comparing ids rather than objects lets a second copy of an owned gear match the card already
  // there.
  for (const auto& gear : deck->UnequipedGears()) inDeck.push_back(gear->Id());
  int gears = 0;
  for (const auto* rewards : {&ten, &one})
    for (const RewardData& reward : *rewards) {
      if (!std::dynamic_pointer_cast<Gear>(reward.Item)) continue;
      ++gears;
      EXPECT_NE(std::find(inDeck.begin(), inDeck.end(), reward.Item->Id()), inDeck.end())
          << engine::json::EnumToString(reward.Item->Id());
    }
  // Without this the loop could pass having checked nothing.
  EXPECT_GT(gears, 0);
}

TEST_F(SummonTabTest, WithoutGemsTheX10OffersMoreGemsAndTheirShop) {
  GachaScreen* tab = Open();
  ASSERT_TRUE(tab && tab->CurrentScreen());
  // This is 100 gems short of the x10's price of 1100, the shortfall the offer names further down.
  CurrencyServiceExtensions::Find()->Add(ItemNames::Diamonds, 1000 - Gems());
  Frames(2);  // the buttons follow the balance
  int summons = 0;
  engine::Subscription heard = tab->CurrentScreen()->OnSummoned().Subscribe([&](const std::vector<RewardData>&) { ++summons; });
  tab->CurrentScreen()->_summonX10Button->Purchase();
  Frames(2);
  EXPECT_EQ(summons, 0);
  EXPECT_EQ(Gems(), 1000) << "nothing is paid";
  GetMoreGemsPopUp* offer = nullptr;
  // The search may return a pop-up that is not shown, so only a visible one counts.
  for (GetMoreGemsPopUp* view : engine::Object::FindObjectsOfType<GetMoreGemsPopUp>())
    if (view->IsVisible) offer = view;
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->Shortfall(), 100);
  offer->OnAllPacksButtonClick();
  Frames(2);
  EXPECT_EQ(MainMenuScreen::Instance()->CurrentTab(), TabId::IAPShop);
}

TEST_F(SummonTabTest, FormatsTheFreeSummonCountdownInTotalHours) {
  struct Case {
    double hours;
    const char* text;
  };
  // Dividing by 60.0 and 3600.0 keeps the fractions from being cut to 0 by integer division: 7 h +
  // 5 min + 9 s. The cases from 24 hours up fail if hours wrap at a day, where 30 would read 06
  // and 48 would read 00.
  for (Case c : {Case{7 + 5 / 60.0 + 9 / 3600.0, "07:05:09"}, Case{30, "30:00:00"}, Case{24, "24:00:00"},
                 Case{48, "48:00:00"}, Case{0, "00:00:00"}})
    EXPECT_EQ(SummonScreen::FormatTimeLeft(engine::TimeSpan::FromHours(c.hours)), c.text) << c.hours;
}

}  // namespace

class SummonTabSignsTest : public SummonTabTest {
 protected:
  static FreeSummonTooltip* Bubble() { return MainMenuScreen::Instance()->_freeSummonTooltip.Get(); }
  static GachaTabController* Badge() {
    for (const auto& tab : MainMenuScreen::Instance()->TabsController()->_tabs)
      if (tab->Id == TabId::Gacha) return tab->GetComponent<GachaTabController>();
    return nullptr;
  }
  // Needs Badge() to be non-null, which the test asserts first; it is null when no tab has the
  // summon id.
  static bool BadgeShown() { return Badge()->_notif->ActiveSelf(); }
};

TEST_F(SummonTabSignsTest, AFreeSummonShowsTheBubbleOnTheHomeTabAndKeepsTheBadgeQuiet) {
  ASSERT_TRUE(Bubble() && Badge());
  CairnManager::Instance()->GetData<GameParams>()->AnalyticsTracking = 5;
  Bubble()->Initialize();
  EXPECT_TRUE(Bubble()->GetGameObject().ActiveSelf());
  // The badge refreshes at intervals; one frame more than an interval makes sure it has looked
  // since the bubble appeared.
  Frames(GachaTabController::UpdateIntervalFrames + 1);
  EXPECT_FALSE(BadgeShown()) << "the bubble tells of the free summon";

  // Another tab hides the bubble; the summon tab's free summon is spent there.
  GachaScreen* tab = Open();
  ASSERT_TRUE(tab && tab->CurrentScreen());
  EXPECT_FALSE(Bubble()->GetGameObject().ActiveSelf());
  Press(*tab->CurrentScreen(), *tab->CurrentScreen()->_summonX1Button);
  // Back on the home tab the bubble would show again if a free summon were left, so its staying
  // hidden comes from the spent summon, not from the open tab.
  ASSERT_TRUE(MainMenuScreen::Instance()->SimulateClickOnTab(TabId::Root, true));
  Frame();
  EXPECT_FALSE(Bubble()->GetGameObject().ActiveSelf());

  // A summon payable with the banner's own token lights the badge.
  CurrencyServiceExtensions::Find()->Add(ItemNames::MysterySummonToken, 1);
  Frames(GachaTabController::UpdateIntervalFrames + 1);
  EXPECT_TRUE(BadgeShown());
}

TEST_F(SummonTabTest, TheBasicBannersDropRatesShowThreeSectionsAndEachGearsShare) {
  GachaScreen* tab = Open();
  ASSERT_TRUE(tab && tab->CurrentScreen());
  tab->CurrentScreen()->_infosButton->onClick.Invoke();
  DropRatesPopup* popup = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(popup); }));
  std::vector<std::string> headers;
  std::vector<std::string> commonCells;
  // Headers are the lines with a bracketed share. A line without one is kept only while a single
  // header has been seen, so commonCells holds the first section and nothing of the later ones.
  for (const std::string& line : popup->Lines()) {
    if (line.find('(') != std::string::npos) headers.push_back(line);
    else if (headers.size() == 1)
      commonCells.push_back(line);
  }
  ASSERT_EQ(headers.size(), 3u) << "no epic, legendary or GXP section at weight 0";
  // The three shares add up to 100: 65.96 + 30.85 + 3.19. They fit a ratio of 62 : 29 : 3, a sum
  // of 94, as 62 / 94 = 0.65957.
  EXPECT_TRUE(headers[0].ends_with("(65.96%)")) << headers[0];
  EXPECT_TRUE(headers[1].ends_with("(30.85%)")) << headers[1];
  EXPECT_TRUE(headers[2].ends_with("(3.19%)")) << headers[2];
  // Fourteen common gears of one weight each: 7.1429 % of the common 65.9574 %.
  ASSERT_EQ(commonCells.size(), 14u);
  // The gear's share is rounded before it is multiplied: 0.071429 x 65.9574 = 4.71127, while
  // 65.9574 / 14 without that rounding gives 4.71124.
  EXPECT_EQ(commonCells[0], "4.71127%");
}
