// The main-menu screen from its template: tabs find their screens where
// features register them, an unbuilt or locked tab never opens unless
// forced, and the rest of the game reaches the menu's screens through it.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "game/meta/menu/locks/FeatureLocker.h"
#include "game/battle/flow/end/GameUpgradeRedirector.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/meta/menu/screens/IMainMenuPort.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/ui/screens/TemplateParts.h"
#include "support/EngineTest.h"

using engine::GameObject;

namespace {

// Needs no behaviour: the lookups go by type, so a type of its own is enough to tell whether the
// deck tab found the registered screen.
class DeckTestScreen final : public UI::Screen {};

class MainMenuScreenTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed portrait size, so the layout doesn't depend on what an earlier test or the host has
    // set.
    engine::Screen::SetResolution(720, 1280);
    MainMenuTemplates::RegisterAll();
    // The deck feature plugs its screen into its tab.
    engine::Templates::Register(MainMenuTabs::ScreenPath(TabId::Deck),
                                TemplateParts::UiPrefab("Deck", [](GameObject& go) { go.AddComponent<DeckTestScreen>(); }));
  }
  void TearDown() override {
    // Templates are registered globally, so they are cleared here. Otherwise the test deck would
    // still sit in its tab for later tests.
    engine::Templates::Clear();
    EngineTest::TearDown();
  }
  // Builds by hand what the game's UI needs around the menu: a canvas, the manager and a screen
  // system. The menu must be in the screen list before InitScreens runs, and InitScreens must run
  // before Open asks for the menu by type.
  MainMenuScreen* BuildMenu() {
    GameObject* ui = GameObject::CreateWith<engine::RectTransform>("UIManager");
    ui->AddComponent<engine::Canvas>();
    auto* manager = ui->AddComponent<UIManager>();
    GameObject* screensObject = GameObject::CreateWith<engine::RectTransform>("Screens", &ui->GetTransform());
    manager->_screenSystem = screensObject->AddComponent<ScreenSystem>();
    manager->_screenSystem->_screens.emplace_back(
        engine::Instantiate<UI::Screen>(MainMenuTemplates::MainMenu(), &screensObject->GetTransform()));
    manager->_screenSystem->InitScreens();
    MainMenuScreen* menu = manager->Open<MainMenuScreen>();
    Frame();
    return menu;
  }
  // Returns null for an id without a tab, so callers assert the result first.
  static Tab* TabOf(MainMenuScreen& menu, TabId id) {
    for (const auto& tab : menu.TabsController()->_tabs)
      if (tab->Id == id) return tab.Get();
    return nullptr;
  }
};

TEST_F(MainMenuScreenTest, TheMenusScreensAreNotFoundBeforeTheMenuExists) {
  // The lookup has to return null quietly when there is no menu, instead of failing on the missing
  // instance.
  EXPECT_EQ(MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>(), nullptr);
  EXPECT_EQ(MainMenuScreen::Instance(), nullptr);
}

TEST_F(MainMenuScreenTest, TabsOpenTheScreensRegisteredForThemAndOnlyWhenUnlockedUnlessForced) {
  MainMenuScreen* menu = BuildMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->CurrentTab(), TabId::Root);
  auto* home = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->IsActiveAndEnabled());

  // The deck has its screen but is locked at level counter 0; the summon tab has no screen at all.
  Tab* deck = TabOf(*menu, TabId::Deck);
  Tab* summon = TabOf(*menu, TabId::Gacha);
  ASSERT_TRUE(deck && summon);
  EXPECT_NE(deck->GetComponent<LevelFeatureLocker>(), nullptr);
  EXPECT_EQ(summon->Screen.Get(), nullptr);
  // No locker and yet not unlocked: a tab without a screen counts as locked for that reason alone.
  EXPECT_EQ(summon->GetComponent<FeatureLocker>(), nullptr);
  EXPECT_TRUE(menu->IsTabUnlocked(TabId::Root));
  EXPECT_FALSE(menu->IsTabUnlocked(TabId::Deck));
  EXPECT_FALSE(menu->IsTabUnlocked(TabId::Gacha));

  struct Case {
    TabId id;
    bool force;
    bool opens;
  };
  // The cases run on one menu and build on each other. The refused deck leaves Root current, the
  // two forced clicks move to Gacha and then Deck, and the last goes back to Root without force
  // because Root is unlocked.
  const Case cases[] = {
      {TabId::Deck, false, false},
      {TabId::Gacha, true, true},  // forced: the tab is selected, though it has no screen to show
      {TabId::Deck, true, true},
      {TabId::Root, false, true},
  };
  // Counted from the present value, since opening the menu may already have played the sound. The
  // four cases add three plays, as the refused click must stay silent.
  size_t sounds = menu->tabChangeSource->Plays().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    const TabId before = menu->CurrentTab();
    EXPECT_EQ(menu->SimulateClickOnTab(c.id, c.force), c.opens);
    EXPECT_EQ(menu->CurrentTab(), c.opens ? c.id : before);
    if (c.opens) ++sounds;
    EXPECT_EQ(menu->tabChangeSource->Plays().size(), sounds) << "the tab-change sound plays with each switch";
  }
  menu->SimulateClickOnTab(TabId::Deck, true);
  EXPECT_NE(MainMenuScreenExtensions::GetMainMenuSubScreen<DeckTestScreen>(), nullptr);
  EXPECT_TRUE(MainMenuScreenExtensions::GetMainMenuSubScreen<DeckTestScreen>()->IsActiveAndEnabled());
  // A tap on a locked tab does nothing.
  deck->Button->_button->onClick.Invoke();
  // The deck was the current tab until now, so the tap before this one couldn't show a change.
  // From Root, the next tap would visibly switch tabs if the lock were ignored.
  menu->SimulateClickOnTab(TabId::Root);
  deck->Button->_button->onClick.Invoke();
  EXPECT_EQ(menu->CurrentTab(), TabId::Root);
}

TEST_F(MainMenuScreenTest, TheTutorialsSeeTheMenuAndItsPreGameScreenWhileTheMenuLives) {
  EXPECT_EQ(TutorialPort<IMainMenuPort>::Current(), nullptr);
  MainMenuScreen* menu = BuildMenu();
  ASSERT_NE(menu, nullptr);
  IMainMenuPort* port = TutorialPort<IMainMenuPort>::Current();
  ASSERT_NE(port, nullptr);
  EXPECT_TRUE(port->IsMainMenuOpen());
  EXPECT_TRUE(port->IsPreGameScreenOpen()) << "the home tab";
  std::vector<bool> shown;
  // The event carries whether the home screen is shown: leaving for the deck reports false, coming
  // back reports true. Comparing the whole list also rules out repeated reports.
  auto listening = port->OnPreGameScreenShown().Subscribe([&](bool open) { shown.push_back(open); });
  port->SimulateClickOnTab(TabId::Deck, true);
  EXPECT_FALSE(port->IsPreGameScreenOpen());
  port->SimulateClickOnTab(TabId::Root, false);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  engine::Object::Destroy(&menu->GetGameObject());
  // Destruction is given a frame to take effect before the port is checked. The port must go away
  // with the menu, or the tutorials would hold on to a dead screen.
  Frame();
  EXPECT_EQ(TutorialPort<IMainMenuPort>::Current(), nullptr);
}

TEST_F(MainMenuScreenTest, TheBottomBarReportsItsButtonWhileOpen) {
  MainMenuScreen* menu = BuildMenu();
  BottomScreenBar* bar = menu->BottomScreenBar();
  ASSERT_NE(bar, nullptr);
  int clicks = 0;
  engine::Subscription listening = bar->ButtonClicked().Subscribe([&] { ++clicks; });
  bar->Open();
  bar->_button->onClick.Invoke();
  // The same click is raised before and after closing and only the first may be reported, so the
  // count ends at 1.
  bar->Close();
  bar->_button->onClick.Invoke();
  EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

class GameUpgradeRedirectorTest : public MainMenuScreenTest {
 protected:
  void TearDown() override {
    // The pending tab is static and outlives the shortcut that set it, so it is cleared here
    // before the next test.
    GameUpgradeRedirector::ClearPending();
    MainMenuScreenTest::TearDown();
  }
  // Wired while inactive, because activation has effects that depend on the fields: it clears a
  // pending redirect, and the lock id decides whether the shortcut stays visible.
  static GameUpgradeRedirector* Redirector(const std::string& lockId) {
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("UpgradeShortcut");
    go->SetActive(false);
    auto* redirector = go->AddComponent<GameUpgradeRedirector>();
    redirector->_button = go->AddComponent<engine::Button>();
    redirector->_lockId = lockId;
    go->SetActive(true);
    return redirector;
  }
};

TEST_F(GameUpgradeRedirectorTest, TheShortcutSetsTheDeckForTheNextEntryAndAnotherShortcutClearsIt) {
  MainMenuScreen* menu = BuildMenu();
  GameUpgradeRedirector* shortcut = Redirector("DeckUnlocker");
  shortcut->OnButtonClick();
  // There is no end screen in this test, so the click logs a warning. The redirect is recorded all
  // the same and waits for the next menu entry.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "_endGameCanvasController is null."));
  TabId pending = TabId::Root;
  ASSERT_TRUE(GameUpgradeRedirector::TryGetMainMenuRedirector(pending)) << "still pending without an end screen";
  EXPECT_EQ(pending, TabId::Deck);
  // The deck is locked in this fixture, so arriving there shows that a redirect opens its tab in
  // spite of the lock.
  GameUpgradeRedirector::RedirectToTab(pending);
  EXPECT_EQ(menu->CurrentTab(), TabId::Deck);
  EXPECT_FALSE(GameUpgradeRedirector::TryGetMainMenuRedirector(pending)) << "taken";

  shortcut->OnButtonClick();
  // Only the creation matters, so the result is dropped: a new shortcut starting up wipes what the
  // earlier one left pending.
  Redirector("DeckUnlocker");
  EXPECT_FALSE(GameUpgradeRedirector::TryGetMainMenuRedirector(pending)) << "a second end screen clears it";
}

TEST_F(GameUpgradeRedirectorTest, WhileItsLockIsLockedOrUnnamedTheShortcutIsHidden) {
  GameUpgradeRedirector* locked = Redirector("DeckUnlocker");
  GameUpgradeRedirector* unnamed = Redirector("");
  Frame();
  // The whole object is switched off, not just its button. The check comes after a frame so that
  // the shortcuts have had time to hide themselves.
  EXPECT_FALSE(locked->GetGameObject().ActiveSelf());
  EXPECT_FALSE(unnamed->GetGameObject().ActiveSelf());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "_lockId is null, tab will be hide."));
}

}  // namespace
