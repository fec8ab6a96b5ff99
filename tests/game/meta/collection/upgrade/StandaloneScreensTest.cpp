// The deck tab's standalone level-up and rank-up screens, opened through the
// tab and initialised for a gear: feeding and leaving through the callback,
// the shake without explanation, the scroll to a card, and the rank-up's
// rows of the stats that change.
#include <gtest/gtest.h>

#include "engine/text/Format.h"
#include "game/core/localization/Localization.h"
#include "game/meta/collection/upgrade/StandaloneScreens.h"
#include "game/meta/collection/upgrade/UpgradeAnimationPopups.h"
#include "game/meta/collection/upgrade/UpgradeResultPopups.h"
#include "game/meta/collection/upgrade/UpgradeScreen.h"
#include "game/meta/collection/views/DeckTabTestSupport.h"
#include "game/meta/collection/views/XpBar.h"
#include "game/meta/menu/InfoPopupController.h"
#include "game/ui/tutorial/TutorialPort.h"

namespace {

using namespace collection_test;
using Items::GearLevelupScreen;
using Items::GearRankupScreen;
using Orvane::Distribution::Localization::GetTranslation;
using Lock = Items::UI::SacrificeGrid::LockReason;

// Drives the screens by calling their handlers directly, runs frames so that popups can open, and
// then checks the gear, the inventory and the balances behind them. The fixture's upgrade table is
// put in place before the boot, and the rank-up fixture swaps in a table with a second rank to
// rise to. Levelup and Rankup share one path: open the tab, hand the gear and a callback to
// Initialize, run a frame, return the screen. The callback raises a counter, which is how the
// tests see a screen being left. Gears, deck and balances are arranged before the screen is opened
// on them.
class StandaloneScreensTest : public DeckTabTest {
 protected:
  // One rank whose levels cost 100, 200, 400 and 800 up to its maximum of 5; every gear sacrifices for 600.
  void BeforeBoot() override { SetTable({5}); }
  // Each entry of ranks is one rank's maximum level, so {5, 8} gives a first rank that ends at
  // level 5 and a second that ends at 8. The price is set on each rank afterwards at half a coin
  // per point of experience: feeding 600 costs 300.
  void SetTable(std::vector<int16_t> ranks) {
    settings.Infos = Table(Rarity(std::move(ranks), 100, 1000, 100, 800, 600), 1);
    for (UpgradeInfos& rarity : settings.Infos.RarityUpgradeInfos)
      for (RankUpgradeInfos& rank : rarity.RankInfos) rank.LevelupPrice = 0.5f;
  }
  // The format a test installs is a local of its body and is gone by now, so the pointer is
  // cleared before the base fixture tears down whatever might still format a stat.
  void TearDown() override {
    FormattedText::SetStatFormat(nullptr);
    DeckTabTest::TearDown();
  }
  // Currencies are changed by difference, through the same Consume and Add the game uses: from 50,
  // a target of 20 consumes 30 and a target of 80 adds 30. An equal target adds zero.
  void SetBalance(ItemNames id, double amount) {
    Items::Currency& currency = currencies->GetCurrency(id);
    if (amount < currency.Amount()) currency.Consume(currency.Amount() - amount);
    else currency.Add(amount - currency.Amount());
  }
  GearLevelupScreen& Levelup(const GearService::GearPtr& gear) {
    OpenTab();
    GearLevelupScreen* screen = tab->OpenLevelup();
    EXPECT_TRUE(screen);
    screen->Initialize(gear, [this] { ++closed; });
    Frame();
    return *screen;
  }
  // Can be called again within a test: it opens the screen anew for the gear's present state, and
  // both openings count into the same closed.
  GearRankupScreen& Rankup(const GearService::GearPtr& gear) {
    OpenTab();
    GearRankupScreen* screen = tab->OpenRankup();
    EXPECT_TRUE(screen);
    screen->Initialize(gear, [this] { ++closed; });
    Frame();
    return *screen;
  }
  // Compares the gear pointers, not the item names, so two bones have a card each and the right
  // one is found. It returns a reference, so a missing card throws and fails the test instead of
  // handing back null.
  static Items::GearView& CardOf(GearLevelupScreen& screen, const GearService::GearPtr& gear) {
    for (Items::GearView* view : screen.GetViews())
      if (view->AssociatedGear() == gear) return *view;
    throw std::runtime_error("no card for the gear");
  }
  // Raised by the callback given to Initialize, once for each time a screen asks to be left.
  int closed = 0;
};

class StandaloneRankupTest : public StandaloneScreensTest {
 protected:
  // Rank 1 ends at level 5 and rank 2 at level 8, so a rank-1 gear has a next rank whose stats and
  // maximum can be shown.
  void BeforeBoot() override { SetTable({5, 8}); }
};

TEST_F(StandaloneScreensTest, TheLevelUpScreenFeedsTheSelectionAndItsResultLeavesThroughTheCallback) {
  auto gear = Own(ItemNames::GearArrow);
  auto food = Own(ItemNames::GearBone);
  FillDeck();
  SetBalance(ItemNames::BlueCoins, 1e6);
  GearLevelupScreen& screen = Levelup(gear);
  EXPECT_TRUE(tab->SubScreens()->IsScreenOpened<GearLevelupScreen>());
  EXPECT_EQ(screen.LevelingUpGear(), gear);
  EXPECT_EQ(screen.Lock(), Lock::None);
  EXPECT_EQ(screen._purchaseButton->_screen.Get(), &screen) << "the buy button sells this screen's selection";
  // Selecting only marks the food: level, inventory and coins stay as they are until the purchase
  // below.
  screen.OnGearSelected(food, CardOf(screen, food));
  EXPECT_EQ(screen.SelectedGears(), (std::vector<GearService::GearPtr>{food}));
  EXPECT_EQ(screen.TotalExp(), 600);
  EXPECT_EQ(screen._currentlySelectedAmount->GetText(),
            GetTranslation("l_select_gear") + "\n<size=50%>1 " + GetTranslation("l_selected_gear") + "</size>");
  screen._purchaseButton->Purchase();
  Frames(3);
  // The 600 fed pays 100 for level 2 and 200 for level 3; the 300 left over is short of the 400
  // that level 4 costs.
  EXPECT_EQ(gear->Level(), 3);
  EXPECT_EQ(gears->Inventory().IndexOf(food), -1);
  // 600 experience at 0.5 coins a point.
  EXPECT_EQ(currencies->GetBalance(ItemNames::BlueCoins), 1e6 - 300);
  auto* animation = Active<Items::GearLevelupAnimationPopup>();
  ASSERT_TRUE(animation);
  // The result popup follows the animation popup, so the animation is skipped and given two frames
  // to hand over.
  animation->Skip();
  Frames(2);
  auto* result = Active<Items::GearLevelupPopup>();
  ASSERT_TRUE(result);
  EXPECT_EQ(closed, 0);
  result->Close();
  Frame();
  EXPECT_EQ(closed, 1) << "the result's closing leaves the screen";

  // The screen object is still there after the callback has run, since leaving is up to the
  // callback and this one merely counts. The same screen can therefore be asked to close a second
  // time.
  screen._close->onClick.Invoke();
  EXPECT_EQ(closed, 2) << "and so does its close button";
}

TEST_F(StandaloneScreensTest, ALockedCardShakesWithoutAWordAndUnselectingFreesTheGrid) {
  // Level 4 needs 800 to reach 5 and 200 is already there, so one bone's 600 fills the rank
  // exactly.
  auto gear = Own(ItemNames::GearArrow, 1, 4, 200);  // 600 short of the rank's maximum
  auto first = Own(ItemNames::GearBone);
  auto second = Own(ItemNames::GearBone);
  FillDeck();
  GearLevelupScreen& screen = Levelup(gear);
  screen.OnGearSelected(first, CardOf(screen, first));
  ASSERT_EQ(screen.Lock(), Lock::MaxLevel) << "600 reaches the maximum";
  // With the lock at MaxLevel a card that is not selected yet is refused, so the selection keeps
  // its single gear.
  screen.OnGearSelected(second, CardOf(screen, second));
  Frame();
  EXPECT_EQ(screen.SelectedGears().size(), 1u);
  EXPECT_FALSE(Active<InfoPopupController>()) << "no explanation on this screen";
  // Tapping a selected card takes it out again, which still works under the lock and is what lifts
  // it.
  screen.OnGearSelected(first, CardOf(screen, first));
  EXPECT_EQ(screen.Lock(), Lock::None);
  EXPECT_EQ(screen.StatusOf(second), Items::UI::SacrificeGrid::GearStatus::None);
}

// FillDeck is left out on purpose here: the deck's eight slots stay empty, and two spare gears
// could not fill them. The lock is therefore set before any card is tapped.
TEST_F(StandaloneScreensTest, TooFewSpareGearsForTheEmptySlotsOpenTheCannotSacrificePopupAtOnce) {
  auto gear = Own(ItemNames::GearArrow);
  Own(ItemNames::GearBone);
  Own(ItemNames::GearBone);  // two spare gears for eight empty slots
  GearLevelupScreen& screen = Levelup(gear);
  EXPECT_EQ(screen.Lock(), Lock::NotEnoughGearInDeck);
  EXPECT_TRUE(Active<Items::UI::CannotSacrificePopup>());
}

TEST_F(StandaloneScreensTest, ScrollingToACardMovesTheGridOnlyWhenItIsFarAndCallsBackEitherWay) {
  auto gear = Own(ItemNames::GearArrow);
  for (int i = 0; i < 40; ++i) Own(ItemNames::GearBone);  // ten rows of cards
  FillDeck();
  GearLevelupScreen& screen = Levelup(gear);
  const std::vector<Items::GearView*> views = screen.GetViews();
  ASSERT_GE(views.size(), 20u);
  bool done = false;
  // For a card already in view the callback runs inside the call, with no frame in between, so a
  // caller must be ready for it before ScrollToGear returns.
  screen.ScrollToGear(*views.front(), [&] { done = true; });
  EXPECT_TRUE(done) << "the top row is in view already";
  EXPECT_EQ(screen._scrollRect->movementType, engine::ScrollRect::MovementType::Clamped);

  done = false;
  // The last card is far below, so the scroll takes several frames and the callback comes at its
  // end. The rect's movement is back to Elastic by then.
  screen.ScrollToGear(*views.back(), [&] { done = true; });
  EXPECT_FALSE(done);
  Frames(20);
  EXPECT_TRUE(done);
  // The normalized position is 1 at the top and falls as the list moves down.
  EXPECT_LT(screen._scrollRect->VerticalNormalizedPosition(), 0.8f) << "a lower row came into view";
  EXPECT_EQ(screen._scrollRect->movementType, engine::ScrollRect::MovementType::Elastic);
}

TEST_F(StandaloneScreensTest, TheTutorialsSeeTheLevelUpGridOnceItIsBuiltForAGear) {
  // Nothing is registered until a screen has been initialised, so tutorials must expect null here.
  EXPECT_EQ(TutorialPort<ILevelupScreenPort>::Current(), nullptr);
  auto gear = Own(ItemNames::GearArrow);
  auto food = Own(ItemNames::GearBone);
  FillDeck();
  GearLevelupScreen& screen = Levelup(gear);
  ILevelupScreenPort* port = TutorialPort<ILevelupScreenPort>::Current();
  ASSERT_NE(port, nullptr);
  EXPECT_TRUE(port->IsShown());
  EXPECT_EQ(port->LevelingUpGear(), gear);
  const std::vector<TutorialGearCard> cards = port->GetViews();
  auto card = std::find_if(cards.begin(), cards.end(), [&](const TutorialGearCard& c) { return c.gear == food; });
  ASSERT_NE(card, cards.end());
  ASSERT_TRUE(card->button && card->root);
  screen.OnGearSelected(food, CardOf(screen, food));
  // The port reads the live screen: a selection made after the port was fetched shows up in it.
  EXPECT_EQ(port->SelectedGears(), (std::vector<GearService::GearPtr>{food}));
  bool scrolled = false;
  port->ScrollToGear(*card, [&] { scrolled = true; });
  Frames(20);
  EXPECT_TRUE(scrolled);
  scrolled = false;
  // An empty card has nothing to scroll to, yet the callback still runs at once, so a tutorial
  // waiting for it is not left hanging.
  port->ScrollToGear(TutorialGearCard{}, [&] { scrolled = true; });
  EXPECT_TRUE(scrolled) << "a card that went away needs no scroll";
}

TEST_F(StandaloneRankupTest, TheRankUpScreenShowsOnlyTheStatsTheRankChanges) {
  FormatSO format;
  // The long name is the stat's own key and the value format is bare, so a row's name text can be
  // compared with the key directly.
  for (const char* stat : {"DAMAGE", "HEALTH", "COOLDOWN", "SPAWN_RATE"})
    format.Formats[stat] = FormatSettings{.LongName = stat, .ValueFormat = "{0}"};
  FormattedText::SetStatFormat(&format);
  ScriptableGear troop = Definition(ItemNames::GearSpartan);
  // Changing and unchanging stats alternate, so the expected list checks both the filtering and
  // that the remaining rows keep this order.
  troop.StatsToShow = {StatNames::COOLDOWN, StatNames::HEALTH, StatNames::SPAWN_RATE, StatNames::DAMAGE};
  auto gear = std::make_shared<Gear>(troop, nullptr);
  gears->Add(gear);
  GearRankupScreen& screen = Rankup(gear);
  std::vector<std::string> shown;
  // Rows can be present but switched off, so just the active ones count as shown.
  for (const auto& row : screen._statRankupViews)
    if (row->GetGameObject().ActiveSelf()) shown.push_back(row->_name->GetText());
  EXPECT_EQ(shown, (std::vector<std::string>{"HEALTH", "DAMAGE"})) << "cooldown and spawn rate keep their values";
  // HEALTH takes the first row although COOLDOWN comes first in StatsToShow: a stat that is left
  // out does not hold a row free.
  const auto& health = *screen._statRankupViews[0];
  EXPECT_NE(health._value->GetText(), health._upgradeValue->GetText());
  EXPECT_EQ(health._upgradeValue->color, format.UpgradeColor);
  EXPECT_EQ(screen._upgradeLevel->_maxLevel->GetText(), "8") << "the next rank's maximum";
}

TEST_F(StandaloneRankupTest, TheRankUpScreenWaitsForTheMaximumLevelAndLeavesAfterItsResult) {
  auto gear = Own(ItemNames::GearArrow, 1, 3);
  // Coins and tokens already suffice for the purchase made later, so the level is the one thing
  // blocking the first screen.
  SetBalance(ItemNames::BlueCoins, 1000);
  SetBalance(ItemNames::RankToken, 10);
  GearRankupScreen& below = Rankup(gear);
  EXPECT_TRUE(below._purchaseRankup->ForceBlockPurchase());
  EXPECT_EQ(below._requirement._levelRequirementText->GetText(),
            engine::Strings::Format(GetTranslation("l_gear_level_to_rank_up"), 5));
  EXPECT_TRUE(below._requirement._activateOnCantRankup[0]->ActiveSelf());

  // The level is written straight into the gear's data, and the screen is opened again to be
  // initialised with it.
  gear->Data->Level = 5;
  GearRankupScreen& atMax = Rankup(gear);
  EXPECT_FALSE(atMax._purchaseRankup->ForceBlockPurchase());
  EXPECT_TRUE(atMax._requirement._activateOnCanRankup[0]->ActiveSelf());
  atMax._purchaseRankup->Purchase();
  Frames(3);
  // A rank-up starts the new rank at level 1 and here uses up the ten tokens.
  EXPECT_EQ(gear->Rank(), 2);
  EXPECT_EQ(gear->Level(), 1);
  EXPECT_EQ(currencies->GetBalance(ItemNames::RankToken), 0);
  ASSERT_TRUE(Active<Items::GearRankupAnimationPopup>());
  Active<Items::GearRankupAnimationPopup>()->Skip();
  Frames(2);
  auto* result = Active<Items::GearRankupPopup>();
  ASSERT_TRUE(result);
  result->Close();
  Frame();
  // Both openings share this counter, so 1 also shows that opening the screen a second time did
  // not run the callback.
  EXPECT_EQ(closed, 1);
}

}  // namespace
