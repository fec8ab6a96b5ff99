/*
 * Tests a tab bar that links each tab to a screen in a shared screen system. A click or a call to
 * AccessTab selects a tab, closes the others, opens the tab's screen and reports the id, unless
 * the tab is locked and the access is not forced. The fixture wires tabs and screens while their
 * parents are inactive, wakes the screen system before the tray and runs a frame in which the
 * default tab opens. Tabs and screens write to one event list, so the tests can see both the order
 * and what was not raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFixture.h"
#include "game/ui/screens/TabsController.h"

using namespace engine;

namespace {

class SkillScreen : public UI::Screen {};
class TeamScreen : public UI::Screen {};
class ShopScreen : public UI::Screen {};

// The tests ask for the Active flag and the Activate state by name, so these strings must stay the
// same as those the tab code uses.
std::shared_ptr<AnimatorController> TabAnimation() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Active", AnimatorParameterType::Bool}};
  c->states = {{"Idle", {"idle", 1, true, {}}, 1}, {"Activate", {"activate", 0.3f, false, {}}, 1}};
  return c;
}

// A tray of three tabs (Skill, Team, locked IAPShop) side by side at the
// bottom of the screen, their screens in one screen system.
class TabsTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* screensObject = Box("Screens", &Root(), {}, {1000, 1800});
    screensObject->SetActive(false);
    screens = screensObject->AddComponent<ScreenSystem>();
    tray = Box("Tray", &Root(), {0, -900}, {1000, 200});
    tray->SetActive(false);
    controller = tray->AddComponent<TabsController>();
    controller->_screenSystem = screens;
    controller->_canvasGroup = tray->AddComponent<CanvasGroup>();
    controller->_defaultTab = TabId::Team;
    skill = MakeTab<SkillScreen>(TabId::Skill, -300);
    team = MakeTab<TeamScreen>(TabId::Team, 0);
    shop = MakeTab<ShopScreen>(TabId::IAPShop, 300);
    shop->Button->SetAccessState(AccessState::Locked);
    controller->_tabs = {skill, team, shop};
    // The screens wake first because the controller opens its default tab on start and needs a
    // screen system that already knows its screens.
    screensObject->SetActive(true);
    tray->SetActive(true);
    Frame();
    // Opening the default tab has already written events; they are dropped so that each test sees
    // only its own.
    events.clear();
  }

  // Builds a tab at x in the tray with its own screen of type S, and registers that screen with
  // the system. Events carry the numeric id in the object's name: Skill is tab1, Team is tab2 and
  // IAPShop is tab6. The caller still has to hand the tab to the controller.
  template <class S>
  Tab* MakeTab(TabId id, float x) {
    GameObject* go = ImageAt("tab" + std::to_string(static_cast<int>(id)), &tray->GetTransform(), {x, 0}, {200, 200});
    go->AddComponent<Button>();
    auto* tab = go->AddComponent<Tab>();
    tab->Id = id;
    tab->Button = go->AddComponent<AccessControlButton>();
    tab->Button->SetAccessState(AccessState::Unlocked);
    tab->_animator = go->AddComponent<Animator>();
    tab->_animator->SetController(TabAnimation());
    UI::Screen* screen = Box("screen", &screens->GetTransform(), {}, {1000, 1800})->AddComponent<S>();
    tab->Screen = screen;
    screens->_screens.emplace_back(screen);
    std::string name = go->GetName();
    subs.push_back(tab->onTabOpened.Subscribe([this, name] { events.push_back(name + " opened"); }));
    subs.push_back(tab->onTabClosed.Subscribe([this, name] { events.push_back(name + " closed"); }));
    subs.push_back(screen->Opened().Subscribe([this, name] { events.push_back(name + " screen"); }));
    return tab;
  }
  // Taps at the tray's height, -900, so x is the same offset that MakeTab was given. The tap goes
  // through the event system and hits whatever lies at that point, and the frame lets its effects
  // settle.
  void Click(float x) {
    EventSystem::Tap(Screen(x, -900));
    Frame();
  }

  GameObject* tray = nullptr;
  ScreenSystem* screens = nullptr;
  TabsController* controller = nullptr;
  Tab *skill = nullptr, *team = nullptr, *shop = nullptr;
  std::vector<std::string> events;
  std::vector<TabId> clicked;
  std::vector<Subscription> subs;
};

TEST_F(TabsTest, TheDefaultTabOpensAtStartWithoutAnimationOrClickEvent) {
  EXPECT_EQ(controller->Current(), team);
  EXPECT_TRUE(screens->IsScreenOpened<TeamScreen>());
  EXPECT_TRUE(team->_animator->GetBool("Active"));
  auto state = team->_animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(state.IsName("Activate"));
  EXPECT_FLOAT_EQ(state.normalizedTime, 1.0f) << "jumped to the end of the activation";
  // Unselected tabs also jump to the end of this state; only the Active flag tells them apart from
  // the open one.
  EXPECT_TRUE(skill->_animator->GetCurrentAnimatorStateInfo().IsName("Activate")) << "for either status";
  EXPECT_FALSE(skill->_animator->GetBool("Active"));
}

TEST_F(TabsTest, ClickingSwitchesTabsAndClickingTheCurrentTabAgainDoesNotReopenItsScreen) {
  Subscription s = controller->onTabClicked.Subscribe([this](TabId id) { clicked.push_back(id); });
  Click(-300);
  EXPECT_EQ(controller->Current(), skill);
  EXPECT_TRUE(screens->IsScreenOpened<SkillScreen>());
  events.clear();
  Click(-300);
  // The second click still closes the other tabs, even those already closed, in list order, and
  // opens tab1 again. There is no "tab1 screen" entry, because the screen system does not reopen
  // its current screen.
  EXPECT_EQ(events, (std::vector<std::string>{"tab2 closed", "tab6 closed", "tab1 opened"}));
  EXPECT_EQ(clicked, (std::vector<TabId>{TabId::Skill, TabId::Skill}));
}

TEST_F(TabsTest, LockedTabsIgnoreClicksUnlessForcedAndCanBeUnlocked) {
  Subscription s = controller->onTabClicked.Subscribe([this](TabId id) { clicked.push_back(id); });
  // A locked tab ignores the click, and the unforced access below fails as well; neither reports a
  // click.
  Click(300);
  EXPECT_EQ(controller->Current(), team);
  EXPECT_FALSE(controller->IsTabUnlocked(TabId::IAPShop));
  EXPECT_FALSE(controller->AccessTab(TabId::IAPShop));
  EXPECT_FALSE(controller->AccessTab(TabId::Boss)) << "no such tab";
  EXPECT_TRUE(controller->AccessTab(TabId::IAPShop, true));
  EXPECT_EQ(controller->Current(), shop);
  // Only the forced access is reported, which also shows that the click event comes from access by
  // code as well as from the button.
  EXPECT_EQ(clicked, (std::vector<TabId>{TabId::IAPShop}));
  controller->UnlockTab(TabId::Boss);  // nothing registered: nothing happens
  controller->UnlockTab(TabId::IAPShop);
  EXPECT_TRUE(controller->IsTabUnlocked(TabId::IAPShop));
  // Moves to another tab first, so that the next click has to switch back to the unlocked shop
  // rather than find it already current.
  Click(-300);
  Click(300);
  EXPECT_EQ(controller->Current(), shop);
}

TEST_F(TabsTest, AnAddedTabIsSelectableByCodeButNotByItsButton) {
  Tab* extra = MakeTab<UI::Screen>(TabId::Deck, 450);
  ASSERT_TRUE(extra);
  // The shop tab spans x from 200 to 400. At its first width of 200 this tab would span 350 to 550
  // and overlap it; at 90 it spans 405 to 495, so the tap at 450 can only hit the new tab.
  RectOf(&extra->GetGameObject()).SetSizeDelta({90, 200});
  controller->AddTab(extra);
  // The tap changes nothing, because a tab added after the start has no click handler attached by
  // the controller; AccessTab still finds it.
  Click(450);
  EXPECT_EQ(controller->Current(), team);
  EXPECT_TRUE(controller->AccessTab(TabId::Deck));
  EXPECT_EQ(controller->Current(), extra);
  controller->RemoveTab(extra);
  EXPECT_FALSE(controller->AccessTab(TabId::Deck));
}

TEST_F(TabsTest, FadesSetOpacityAndOptionallyInteractivity) {
  auto* group = controller->_canvasGroup.Get();
  // With no duration the fade is applied within the call, so no frame is needed before the checks.
  controller->_fadeDuration = 0;
  controller->FadeOut(true);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  controller->FadeIn(false);
  EXPECT_EQ(group->alpha, 1);
  EXPECT_FALSE(group->interactable) << "interactivity stays as it was";

  controller->_fadeDuration = 0.1f;
  controller->FadeIn(true);
  EXPECT_TRUE(group->interactable) << "set at once when fading in";
  // Starts while the fade in is still running and has to replace it; otherwise the older fade
  // could bring the opacity back to 1.
  controller->FadeOut(true);
  EXPECT_FALSE(group->interactable);
  Frames(10);
  EXPECT_EQ(group->alpha, 0);
}

TEST_F(TabsTest, TheDefaultOverrideIsReadOnlyAtStartAndTheBadgeShowsAndHides) {
  // The controller has already started, so the override comes too late and the current tab stays
  // as it is.
  controller->SetDefaultTabOverride(TabId::Skill);
  Frames(2);
  EXPECT_EQ(controller->Current(), team);

  GameObject* badge = GameObject::Create("badge");
  auto* notifier = badge->AddComponent<TabNotifier>();
  notifier->_notif = GameObject::Create("notif");
  notifier->SetActive(false);  // no shine assigned: only the badge changes
  EXPECT_FALSE(notifier->_notif->ActiveSelf());
  notifier->SetActive(true);
  EXPECT_TRUE(notifier->_notif->ActiveSelf());
}

}  // namespace
