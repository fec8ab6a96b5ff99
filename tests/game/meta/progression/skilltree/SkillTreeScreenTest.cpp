// The skills tab of the booted game's menu: where the tree opens, what a
// purchase refreshes, the next-step preview, the replay of migrated bundles
// and the stat displays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/app/boot/BuildList.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/CoreRecords.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/BaseGameContext.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/menu/flying/FlyingCurrencyService.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/progression/skilltree/SkillRegistry.h"
#include "game/meta/progression/skilltree/SkillStatDisplayController.h"
#include "game/meta/progression/skilltree/SkillTreeStatsTooltips.h"
#include "game/meta/progression/skilltree/SkillTreeUpdatePopup.h"
#include "game/meta/progression/skilltree/SkillTreeViewController.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/meta/menu/BootedMenuTest.h"

namespace {

using Status = SkillTreeManager::Status;
using State = GameStateManager::GameState;

// Works on the real menu of a booted game. Progress is set through the save record, the tree is
// rebuilt from it, and the skills tab is then opened, so that the screen shows a tree in the
// wanted state.
class SkillTreeScreenTest : public testing_support::BootedMenuTest {
 protected:
  void SetUp() override {
    BootedMenuTest::SetUp();
    // A player past the first battle comes to the menu.
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(1));
    tree = SkillTreeManager::Instance();
    ASSERT_NE(tree, nullptr);
  }
  // The player's progress per column, as if loaded so.
  void Progress(std::vector<int32_t> bought) {
    save()->UpgradeBought = std::move(bought);
    // Marks the counts as already migrated, so that they are not converted as legacy progress.
    save()->MigrationDone_6_1_1 = true;
    Rebuild();
  }
  // The tree works out its state when initialized, so a change to the saved counts shows only
  // after this. The data comes from the same remote configuration the game uses.
  void Rebuild() {
    auto* remote = BaseGameContext::Get<RemoteConfigService>();
    tree->Initialize(remote->GetRemoteConfiguration<CSVSkillTreeDataProvider>(),
                     remote->GetRemoteConfiguration<SkillTreeBundles>());
  }
  static SkillTreeSave* save() { return CairnManager::Instance()->GetData<SkillTreeSave>(); }
  static void GiveGreenCoins(double amount) { CurrencyServiceExtensions::Find()->Add(ItemNames::GreenCoins, amount); }
  static double GreenCoins() { return CurrencyServiceExtensions::Find()->GetAmount(ItemNames::GreenCoins); }
  static void Improved(bool on) {
    BaseGameContext::Get<RemoteConfigService>()
        ->GetRemoteConfiguration<ABTestingSkillTreeImprovement>()
        .EnableUiImprovement = on;
  }
  // Uses EXPECT because an ASSERT needs a function returning void. The result may therefore be
  // null, and callers assert on it before use.
  SkillTreeViewController* Open() {
    EXPECT_TRUE(MainMenuScreen::Instance()->SimulateClickOnTab(TabId::Skill, true));
    Frame();
    auto* screen = MainMenuScreenExtensions::GetMainMenuSubScreen<SkillTreeViewController>();
    EXPECT_TRUE(screen && screen->IsActiveAndEnabled());
    return screen;
  }
  // Finds a node's button among the rows the list shows now; a row scrolled out of view fails the
  // test and gives null. A step row has one button for all columns, so the column is ignored
  // there.
  static SkillButtonController* Node(SkillTreeViewController* screen, int32_t row, int32_t column) {
    SkillTreeRow* shown = screen->ShownRow(row);
    EXPECT_NE(shown, nullptr) << "row " << row << " is not shown";
    if (!shown) return nullptr;
    return shown->RowType() == SkillTreeManager::RowType::Step ? shown->StepButton()
                                                               : shown->SkillButtons()[column].Get();
  }
  static Status StateOf(SkillTreeViewController* screen, int32_t row, int32_t column) {
    SkillButtonController* node = Node(screen, row, column);
    // A missing node reads as Locked, but Node() has already recorded a failure, so a check for
    // Locked cannot pass by accident.
    return node ? node->ButtonStatus() : Status::Locked;
  }
  // The errors of this screen and its grants. The gear collection reads board
  // balancing for every gear it is given, which the dummy gears that steps
  // roll do not have; that is the collection's to settle, not the tree's.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    // Only messages with this prefix are dropped, so other errors still fail the tests that
    // compare the list with an empty one.
    std::erase_if(
        errors, [](const std::string& error) { return error.starts_with("No GearComponent balancing for GearDummy"); });
    return errors;
  }

  SkillTreeManager* tree = nullptr;
};

TEST_F(SkillTreeScreenTest, ANewPlayerOpensAtTheBottomAndAFinishedTreeAtTheTop) {
  SkillTreeViewController* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The vertical position runs from 0 at the bottom, where the tree starts, to 1 at the top.
  EXPECT_EQ(screen->ScrollRect()->VerticalNormalizedPosition(), 0);
  EXPECT_EQ(StateOf(screen, 0, 0), Status::Current);
  EXPECT_EQ(StateOf(screen, 3, 1), Status::Locked);
  // A normal row whose left cell is empty shows only its other two nodes.
  SkillTreeRow* row5 = screen->ShownRow(5);
  ASSERT_NE(row5, nullptr);
  EXPECT_FALSE(row5->SkillButtons()[0]->GetGameObject().ActiveSelf());
  EXPECT_TRUE(row5->SkillButtons()[1]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(row5->StepButton()->GetGameObject().ActiveSelf());

  Progress({111, 114, 108});
  // The progress changed while the screen was open, so the screen has to be told to look for its
  // place again. With each column finished, that place is the top.
  screen->JumpToFirstUpgradeableButton(false);
  EXPECT_EQ(screen->ScrollRect()->VerticalNormalizedPosition(), 1);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SkillTreeScreenTest, AStepShowsHowManyGearsItsBundleGivesWithoutTheDummies) {
  SkillTreeViewController* screen = Open();
  ASSERT_NE(screen, nullptr);
  SkillButtonController* bundle1 = Node(screen, 3, 1);
  ASSERT_TRUE(bundle1 && bundle1->_addedValue);
  EXPECT_TRUE(bundle1->_addedValue->GetGameObject().ActiveSelf());
  // Of the bundle's five gears only the cannon and the viking are counted; the three dummies are
  // left out.
  EXPECT_EQ(bundle1->_addedValue->GetText(), "+2 Gears");

  Progress({9, 8, 8});  // up to the second step, row 9: tokens and dummies only
  // Row 9 has to be scrolled into view before Node() can find it.
  screen->JumpToFirstUpgradeableButton(false);
  Frame();
  SkillButtonController* bundle2 = Node(screen, 9, 1);
  ASSERT_TRUE(bundle2 && bundle2->_addedValue);
  // Confirms that this really is the second step, since a hidden label alone would also fit a
  // wrong row.
  EXPECT_EQ(bundle2->SkillEntry().Bundle->Name, "Bundle 2");
  EXPECT_FALSE(bundle2->_addedValue->GetGameObject().ActiveSelf());
}

TEST_F(SkillTreeScreenTest, BuyingANodePaysAndRefreshesTheRowOfItsColumnsNextNode) {
  Progress({1, 0, 0});
  GiveGreenCoins(1000);
  SkillTreeViewController* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(StateOf(screen, 1, 0), Status::Current);  // entry 4, the row's only node
  ASSERT_EQ(StateOf(screen, 2, 0), Status::Locked);
  // Taken before the purchase, so the later check measures the gain of 10 rather than relying on
  // the starting value.
  const double health =
      CurrencyServiceExtension::GetCurrencyService()->ValueOf(ScriptableSkill::SkillID::CharacterHealth);
  // Goes through the button, so payment, the tree's purchase and the refresh of the rows run as
  // they do for a player.
  Node(screen, 1, 0)->_purchaseButton->Purchase();
  EXPECT_EQ(GreenCoins(), 1000 - 20);
  EXPECT_EQ(save()->UpgradeBought, (std::vector<int32_t>{2, 0, 0}));
  EXPECT_EQ(StateOf(screen, 1, 0), Status::Obtained);
  EXPECT_EQ(StateOf(screen, 2, 0), Status::Current) << "the left column's next node, two rows up";
  EXPECT_EQ(CurrencyServiceExtension::GetCurrencyService()->ValueOf(ScriptableSkill::SkillID::CharacterHealth),
            health + 10);
  // The level is the amount gained, 10, not the number of nodes bought, which is 1.
  EXPECT_EQ(tree->CurrentLevelPerSkills[CurrencyServiceExtension::GetCurrencyService()->Get(
                ScriptableSkill::SkillID::CharacterHealth)],
            10);
}

TEST_F(SkillTreeScreenTest, TheTutorialsFindTheShownNodesAndWhichOneCanBeBoughtNow) {
  Progress({1, 0, 0});
  GiveGreenCoins(10);
  SkillTreeViewController* screen = Open();
  ASSERT_NE(screen, nullptr);
  ISkillTreePort* port = TutorialPort<ISkillTreePort>::Current();
  // The screen itself serves as the port the tutorials use, so they see the same nodes as the
  // player.
  ASSERT_EQ(port, screen);
  engine::Button* current = Node(screen, 1, 0)->_button.Get();
  engine::Button* locked = Node(screen, 2, 0)->_button.Get();
  ASSERT_TRUE(current && locked);
  const std::vector<engine::Button*> buttons = port->SkillButtons();
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), current), buttons.end());
  EXPECT_EQ(port->SkillId(*current), "CharacterHealth");
  EXPECT_FALSE(port->IsCurrentAndAffordable(*current)) << "10 green coins of 20";
  GiveGreenCoins(10);
  // The second 10 brings the balance to 20, and a balance equal to the price is enough.
  EXPECT_TRUE(port->IsCurrentAndAffordable(*current));
  // Being locked rules a node out by itself.
  EXPECT_FALSE(port->IsCurrentAndAffordable(*locked));
  EXPECT_FALSE(port->IsScrolling());
}

TEST_F(SkillTreeScreenTest, BuyingTheStepRefreshesTheRowsAboveEachColumnMovesThePreviewAndFliesTheBundle) {
  Improved(true);
  // Each column now has the step in row 3 as its next entry.
  Progress({3, 2, 2});
  GiveGreenCoins(1000);
  SkillTreeViewController* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->TopStepRow(), nullptr);
  // The preview names the next step the player can reach: row 3 now, and row 9 once this one is
  // bought.
  EXPECT_EQ(screen->TopStepRow()->RowIndex(), 3);
  ASSERT_EQ(StateOf(screen, 3, 1), Status::Current);
  EXPECT_EQ(StateOf(screen, 4, 0), Status::Locked);
  EXPECT_EQ(StateOf(screen, 5, 1), Status::Locked);

  auto* gears = ContextLookup::Find<GearService>();
  ASSERT_NE(gears, nullptr);
  // Neither gear may be owned yet, or holding them afterwards would not prove that the bundle gave
  // them.
  ASSERT_FALSE(gears->Holds(ItemNames::GearCannon) || gears->Holds(ItemNames::GearViking));
  int posted = 0;
  // The subscription is kept in a variable for the whole test so that the count covers the
  // purchase. Three columns advance, but one notification is expected.
  auto bought = NotificationEventExtensions::GetNotificationService()->Subscribe(
      NotificationMeta::BoughtSkillTreeUpgrade, [&posted](NotificationEventData) { ++posted; });
  Node(screen, 3, 1)->_purchaseButton->Purchase();
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(GreenCoins(), 1000 - 100);
  EXPECT_EQ(save()->UpgradeBought, (std::vector<int32_t>{4, 3, 3}));
  EXPECT_EQ(save()->BundlesClaimed, std::vector<std::string>{"Bundle 1"});
  EXPECT_TRUE(gears->Holds(ItemNames::GearCannon));
  EXPECT_TRUE(gears->Holds(ItemNames::GearViking));
  EXPECT_EQ(StateOf(screen, 3, 1), Status::Obtained);
  // The columns continue at different heights: left and right in row 4, the middle in row 5.
  // Refreshing only the row above the step would leave the middle node locked.
  EXPECT_EQ(StateOf(screen, 4, 0), Status::Current);
  EXPECT_EQ(StateOf(screen, 4, 2), Status::Current);
  EXPECT_EQ(StateOf(screen, 5, 1), Status::Current);
  ASSERT_NE(screen->TopStepRow(), nullptr);
  EXPECT_EQ(screen->TopStepRow()->RowIndex(), 9);

  // The bundle's items fly half a burst duration after the purchase.
  auto* flying = ContextLookup::Find<FlyingCurrencyService>();
  ASSERT_NE(flying, nullptr);
  // After 6 frames the flight must not have begun; after 36 it must be under way.
  Frames(6);
  EXPECT_FALSE(flying->HasActiveAnimations());
  Frames(30);
  EXPECT_TRUE(flying->HasActiveAnimations());
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SkillTreeScreenTest, ANodeThatIsNotBoughtKeepsNoneOfThePrice) {
  SkillTreeViewController* screen = Open();
  ASSERT_NE(screen, nullptr);
  GiveGreenCoins(100);
  // A completion that arrives when the node is no longer buyable (the step waits for its columns).
  SkillButtonController* step = Node(screen, 3, 1);
  ASSERT_EQ(step->ButtonStatus(), Status::Locked);
  // The button refuses a locked step on its own, so the rest of the test has to imitate a payment
  // that slipped in earlier.
  EXPECT_TRUE(step->_purchaseButton->ForceBlockPurchase());
  // Takes the step's price by hand and then reports the purchase as completed. The tree refuses
  // it, so the node has to give the 100 back, which returns the balance from 0 to 100.
  ASSERT_TRUE(CurrencyServiceExtensions::Find()->Consume(ItemNames::GreenCoins, 100));
  step->OnPressed(true);
  EXPECT_EQ(GreenCoins(), 100);
  EXPECT_EQ(save()->UpgradeBought, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_TRUE(save()->BundlesClaimed.empty());
}

TEST_F(SkillTreeScreenTest, TheUpdatePopupReplaysTheMigratedBundlesOnce) {
  save()->UpgradeBought = {3, 3, 2};
  save()->MigrationDone_6_1_1 = false;
  // Migrating leaves Bundle 1 in MissingClaimedBundles, and that list is what makes the screen
  // open its popup.
  tree->Migrate();
  ASSERT_EQ(tree->MissingClaimedBundles.size(), 1u);
  SkillTreeViewController* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(RunUntil([screen] { return screen->UpdatePopup() && screen->UpdatePopup()->IsOpen(); }, 30));
  screen->UpdatePopup()->_okButton->onClick.Invoke();
  // The list is emptied as soon as the button is pressed, not when the replay ends, so opening the
  // tab again finds nothing to replay.
  EXPECT_TRUE(tree->MissingClaimedBundles.empty());
  EXPECT_TRUE(screen->IsReplaying());
  EXPECT_FALSE(screen->ScrollRect()->Enabled()) << "the replay owns the position";
  auto* flying = ContextLookup::Find<FlyingCurrencyService>();
  EXPECT_TRUE(RunUntil([flying] { return flying->HasActiveAnimations(); }, 120)) << "the bundle's items fly";
  // The replay runs over many frames, and scrolling must come back once it is over or the player
  // could not move the tree.
  EXPECT_TRUE(RunUntil([screen] { return !screen->IsReplaying(); }, 600));
  EXPECT_TRUE(screen->ScrollRect()->Enabled());
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SkillTreeScreenTest, AStatDisplayFollowsItsSkillAndTheBoughtShare) {
  Progress({0, 0, 0});
  GiveGreenCoins(1000);
  SkillTreeViewController* screen = Open();
  ASSERT_NE(screen, nullptr);
  ScriptableSkill* damage = CurrencyServiceExtension::GetCurrencyService()->Get(ScriptableSkill::SkillID::Damage);
  SkillStatDisplayController* display = nullptr;
  // The screen holds a display for each of several skills, so the right one is found by the skill
  // it is bound to.
  for (SkillStatDisplayController* candidate : screen->GetComponentsInChildren<SkillStatDisplayController>())
    if (candidate->skill == damage) display = candidate;
  ASSERT_NE(display, nullptr);
  Node(screen, 0, 0)->_purchaseButton->Purchase();  // "Damage" 10 of the tree's total
  EXPECT_EQ(display->valueDisplay->GetText(), "10");
  // The burst shows one particle per point gained, 10 here, which is below the cap of 35.
  EXPECT_EQ(display->particleBurst->emittedCount, 10);
  const double maximum = tree->MaxLevelPerSkills[damage];
  EXPECT_EQ(display->_progressText->GetText(), SkillStatDisplayController::PercentageText(10, maximum));
  // The literal text is checked as well, because the line above would still pass if
  // PercentageText() itself were wrong.
  EXPECT_EQ(display->_progressText->GetText(), "1%");
}

TEST_F(SkillTreeScreenTest, TheShownStatPanelsInfoButtonOpensItsExplanation) {
  SkillTreeViewController* screen = Open();
  ASSERT_NE(screen, nullptr);
  // With the improvement off, the default panel is the active one, so the info button is looked up
  // there and not in the alternative panel.
  EXPECT_TRUE(screen->_defaultTabPanel->ActiveSelf());
  EXPECT_FALSE(screen->_altTabPanel->ActiveSelf()) << "the improved look is off";
  auto* opener = screen->_defaultTabPanel->GetComponentInChildren<SkillStatsPopupOpener>();
  ASSERT_NE(opener, nullptr);
  opener->_button->onClick.Invoke();
  SkillTreeStatsTooltipPopup* popup = nullptr;
  // The popup opens some frames after the click. TryGetActive() fills in the pointer when it finds
  // one of that type.
  EXPECT_TRUE(RunUntil([&popup] { return Popup::TryGetActive(popup); }, 30));
}

// Needs no booted game, since both functions are static and depend only on their arguments.
TEST(SkillStatDisplayTest, BurstsAndPercentagesStayInTheirRanges) {
  // The count stays between 0 and 35, and negative values and NaN give 0. The limits have to be
  // applied to the double, because converting NaN or 1e12 to int32_t is undefined in C++.
  const std::pair<double, int32_t> bursts[] = {{3, 3},  {120, 35},  {35, 35},         {0, 0},
                                               {-4, 0}, {1e12, 35}, {std::nan(""), 0}};
  for (auto [value, particles] : bursts) EXPECT_EQ(SkillStatDisplayController::BurstCount(value), particles) << value;
  const struct {
    double current, maximum;
    // A small share never reads as nothing: 1 of 250 is 0.4% and shows as 1%, while a true 0 stays
    // at 0%. 7 of 400 is 1.75% and shows as 2%.
    const char* shown;
  } shares[] = {{1, 250, "1%"}, {5, 5, "100%"}, {3, 5, "60%"}, {0, 5, "0%"}, {7, 400, "2%"}, {200, 400, "50%"}};
  for (const auto& share : shares)
    EXPECT_EQ(SkillStatDisplayController::PercentageText(share.current, share.maximum), share.shown)
        << share.current << " of " << share.maximum;
}

}  // namespace
