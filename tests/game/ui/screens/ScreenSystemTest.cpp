/*
 * Drives a screen system that tracks a current and a previous screen, finds screens by exact type
 * or by string id and raises opened and closed events. The fixture builds three screens under an
 * inactive object, fills the system's list and only then activates it, because the system takes up
 * its screens when it wakes. Tests open and close screens, then compare the shared event strings,
 * the log and the active flags. The last two tests cover the single UI manager and the width or
 * height match that it and the resolution scaler give to canvas scalers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "game/ui/screens/ResolutionScaler.h"
#include "game/ui/screens/UIManager.h"

using namespace engine;

namespace {

class MenuScreen : public UI::Screen {};
class BattleScreen : public UI::Screen {};
// Derives from MenuScreen so that a lookup accepting derived types would mix the two up; the tests
// expect them to stay apart.
class SpecialMenuScreen : public MenuScreen {};

class ScreenSystemTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* go = Box("Screens", &Root(), {}, {1000, 2000});
    go->SetActive(false);  // the system wakes once its screens are set, as a template would
    system = go->AddComponent<ScreenSystem>();
    menu = Make<MenuScreen>("menu", go);
    battle = Make<BattleScreen>("battle", go);
    special = Make<SpecialMenuScreen>("special", go);
    system->_screens = {menu, battle, special};
    system->_screensRoot = &go->GetTransform();
    go->SetActive(true);
    // Both events write to one list, so the tests can check the order of closing and opening
    // across screens.
    subs.push_back(
        system->OnScreenOpened.Subscribe([this](UI::Screen* s) { events.push_back("opened " + s->GetName()); }));
    subs.push_back(
        system->OnScreenClosed.Subscribe([this](UI::Screen* s) { events.push_back("closed " + s->GetName()); }));
  }
  template <class T>
  T* Make(const std::string& name, GameObject* parent) {
    return Box(name, &parent->GetTransform(), {}, {1000, 2000})->AddComponent<T>();
  }

  ScreenSystem* system = nullptr;
  MenuScreen* menu = nullptr;
  BattleScreen* battle = nullptr;
  SpecialMenuScreen* special = nullptr;
  std::vector<std::string> events;
  std::vector<Subscription> subs;
};

TEST_F(ScreenSystemTest, ScreensStartInactiveAndAreFoundByExactType) {
  for (UI::Screen* s : std::initializer_list<UI::Screen*>{menu, battle, special})
    EXPECT_FALSE(s->GetGameObject().ActiveSelf());
  EXPECT_EQ(system->GetScreen<MenuScreen>(), menu);
  EXPECT_EQ(system->GetScreen<SpecialMenuScreen>(), special);
  // All three screens derive from UI::Screen, yet the base type matches none of them because only
  // the exact type counts.
  EXPECT_EQ(system->GetScreen<UI::Screen>(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Screen of type UI.Screen not found in the dictionary."));
  // The failed lookup above has logged an error; it has to go before the check that TryGetScreen
  // logs nothing.
  log.Clear();
  UI::Screen* none = nullptr;
  EXPECT_FALSE(system->TryGetScreen(none));
  EXPECT_TRUE(log.Entries().empty()) << "TryGetScreen never logs";
}

TEST_F(ScreenSystemTest, OpeningClosesTheCurrentScreenFirstAndRemembersIt) {
  int menuOpened = 0;
  // Counts the screen's own event apart from the system's: one for the first opening and one for
  // the return through OpenPreviousScreen, so 2 at the end.
  Subscription s = menu->Opened().Subscribe([&] { ++menuOpened; });
  system->Open<MenuScreen>();
  system->Open<BattleScreen>();
  EXPECT_EQ(events, (std::vector<std::string>{"opened menu", "closed menu", "opened battle"}));
  EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
  EXPECT_TRUE(battle->GetGameObject().ActiveSelf());
  events.clear();
  EXPECT_EQ(system->Open<BattleScreen>(), battle);
  EXPECT_TRUE(events.empty()) << "the current screen is not reopened";
  EXPECT_EQ(system->PreviousScreen(), menu);
  // Going back swaps the pair: menu becomes current and battle, just closed, becomes the previous
  // screen.
  EXPECT_EQ(system->OpenPreviousScreen(), menu);
  EXPECT_EQ(system->PreviousScreen(), battle);
  EXPECT_EQ(menuOpened, 2);
}

TEST_F(ScreenSystemTest, IsScreenOpenedGoesByExactTypeAndCloseLeavesNoCurrentScreen) {
  // With no current screen, closing does nothing and raises no event.
  system->CloseCurrentScreen();
  EXPECT_TRUE(events.empty());
  system->Open<SpecialMenuScreen>();
  EXPECT_TRUE(system->IsScreenOpened<SpecialMenuScreen>());
  EXPECT_FALSE(system->IsScreenOpened<MenuScreen>());
  system->CloseCurrentScreen();
  EXPECT_EQ(system->CurrentScreen(), nullptr);
  // Closing without opening another screen still records the closed one as previous.
  EXPECT_EQ(system->PreviousScreen(), special);
}

TEST_F(ScreenSystemTest, OpeningNothingKeepsTheCurrentScreen) {
  system->Open<MenuScreen>();
  events.clear();
  // A failed request, by type or by id, must return null before the current screen is closed;
  // otherwise the player would be left with no screen.
  EXPECT_EQ(system->Open<UI::Screen>(), nullptr);
  // No ids have been added yet, which logs a different error from an unknown id in a filled map.
  EXPECT_EQ(system->Open<MenuScreen>(std::string("by-id")), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No screens have been added to the ScreenSystem."));
  EXPECT_EQ(system->CurrentScreen(), menu);
  EXPECT_TRUE(menu->GetGameObject().ActiveSelf());
  EXPECT_TRUE(events.empty());
}

TEST_F(ScreenSystemTest, AddedScreensAreFoundByIdAndASecondAddReplacesTheFirst) {
  auto prefab = [](const std::string& name) {
    return Prefab{name, [](GameObject& go) { go.AddComponent<MenuScreen>(); },
                  [] { return std::make_unique<RectTransform>(); }};
  };
  // page1 appears twice, so "three" replaces "one". The list of typed screens keeps its three
  // entries, since screens added by id are held apart from it.
  system->AddScreens({{"page1", prefab("one")}, {"page2", prefab("two")}, {"page1", prefab("three")}});
  EXPECT_EQ(system->_screens.size(), 3u);
  MenuScreen* page1 = system->Open<MenuScreen>(std::string("page1"));
  ASSERT_NE(page1, nullptr);
  EXPECT_EQ(page1->GetName(), "three(Clone)") << "a repeated id keeps the later screen";
  EXPECT_EQ(system->Open<MenuScreen>(std::string("page9")), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Screen with ID page9 not found in the dictionary."));
  // The new set replaces the whole id map rather than merging with it, so page2 can no longer be
  // found afterwards.
  system->AddScreens({{"other", prefab("four")}});
  EXPECT_EQ(system->Open<MenuScreen>(std::string("page2")), nullptr);
  EXPECT_EQ(system->GetScreen<MenuScreen>(), menu) << "the type map is not touched";
}

class UIManagerTest : public testing_support::UiTest {};

TEST_F(UIManagerTest, OneManagerAndTheWholeUiOpacity) {
  GameObject* first = GameObject::CreateWith<RectTransform>("first");
  auto* manager = first->AddComponent<UIManager>();
  EXPECT_EQ(UIManager::Instance(), manager);
  EXPECT_EQ(UIManager::ScreenCenter(), (Vector3{500, 1000, 0}));
  GameObject* second = GameObject::CreateWith<RectTransform>("second");
  // A second manager logs the clash and destroys its own game object, while the first stays the
  // instance.
  second->AddComponent<UIManager>();
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Instance of this singleton already exists! New: second | Existing: first"));
  EXPECT_TRUE(second->IsDestroyed());
  EXPECT_EQ(UIManager::Instance(), manager);

  manager->_canvasGroup = first->AddComponent<CanvasGroup>();
  // Only an opacity of exactly 0 is shown to block input here; 0.01, though hardly visible, makes
  // the group interactable again.
  manager->SetCanvasGroupAlpha(0);
  EXPECT_FALSE(manager->_canvasGroup->interactable);
  manager->SetCanvasGroupAlpha(0.01f);
  EXPECT_TRUE(manager->_canvasGroup->interactable);
}

TEST_F(UIManagerTest, ScalersMatchTheWidthOnTallPhonesOnly) {
  struct Case {
    int32_t width, height;
    float match;
  };
  // The limit is a height of twice the width, inclusive: 2160 / 1080 = 2 gives 0 (match the
  // width), while 2159 / 1080 is just under 2 and gives 1 (match the height).
  for (const Case& c : {Case{1080, 2160, 0}, Case{1080, 2159, 1}}) {
    Screen::SetResolution(c.width, c.height);
    GameObject* go = GameObject::CreateWith<RectTransform>("ui");
    auto* manager = go->AddComponent<UIManager>();
    auto* managed = go->AddComponent<CanvasScaler>();
    manager->_canvasScalers = {managed};
    auto* resolution = go->AddComponent<ResolutionScaler>();
    auto* own = go->AddComponent<CanvasScaler>();
    // Starts halfway between the two results, so either case shows that the scaler was really set.
    own->matchWidthOrHeight = 0.5f;
    resolution->_canvasScalers = {own};
    Frame();
    EXPECT_EQ(managed->matchWidthOrHeight, c.match);
    EXPECT_EQ(own->matchWidthOrHeight, c.match);
    // The manager must be gone before the next case creates another, which would otherwise be
    // destroyed as a duplicate; the extra frame lets the destruction take effect.
    Object::Destroy(go);
    Frame();
  }
}

}  // namespace
