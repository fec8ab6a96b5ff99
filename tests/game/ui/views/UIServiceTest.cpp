/*
 * Exercises the service that shows, refreshes and hides views, using small view classes and
 * templates registered at run time. Showing a view looks up the template under a path such as
 * Views/PopUps/PausePopUp, builds an instance from it and hands that back through a task. Popups
 * are then addressed by the id of their instance, screens by their type. A template must be
 * registered before its view is shown, and screens also need their list set and the service
 * initialized first.
 */
#include "game/ui/views/UIService.h"

#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/ui/EventSystem.h"
#include "game/kernel/BaseGameContext.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class PausePopUp final : public BasePopUp {
 public:
  // Class, reported name and the last part of the template path agree; the error texts checked
  // below contain the same kind of name.
  std::string Name() const override { return "PausePopUp"; }
};
class DealsOverlay : public BaseOverlay {
 public:
  std::string Name() const override { return "DealsOverlay"; }
};
// Derives from DealsOverlay so that a lookup by base class can be told from one by exact class.
class BigDealsOverlay final : public DealsOverlay {
 public:
  std::string Name() const override { return "BigDealsOverlay"; }
};
class HomeScreen final : public BaseScreen {
 public:
  std::string Name() const override { return "HomeScreen"; }
};
class ShopScreen final : public BaseScreen {
 public:
  std::string Name() const override { return "ShopScreen"; }
};
// Hides over a few frames, as an animated popup does.
class SlowPopUp final : public BasePopUp {
 public:
  std::string Name() const override { return "SlowPopUp"; }
  // Reports the start at once but only stores the rest, so the test decides when the hide ends.
  // The base Hide gets null for the started callback, which has already run here and would
  // otherwise run twice. The completed callback is captured by value because it must outlive this
  // call.
  void Hide(Callback onHideStarted, Callback onHideCompleted) override {
    if (onHideStarted) onHideStarted();
    pendingHide = [this, onHideCompleted] { BaseView::Hide(nullptr, onHideCompleted); };
  }
  // Empty until Hide has been called; calling it before that throws std::bad_function_call.
  std::function<void()> pendingHide;
};
struct Data final : IViewData {};

// The name and the view type are independent, which lets a test register a popup under an
// overlay's path. The CanvasGroup is there for the test that reads blocksRaycasts.
template <class T>
Prefab ViewTemplate(const std::string& name) {
  return Prefab{name, [](GameObject& root) {
                  root.AddComponent<CanvasGroup>();
                  root.AddComponent<T>();
                }};
}

class UIServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Templates::Register("Views/PopUps/PausePopUp", ViewTemplate<PausePopUp>("PausePopUp"));
    Templates::Register("Views/Screens/HomeScreen", ViewTemplate<HomeScreen>("HomeScreen"));
    Templates::Register("Views/Screens/ShopScreen", ViewTemplate<ShopScreen>("ShopScreen"));
    GameObject* go = GameObject::Create("UIService");
    service = go->AddComponent<UIService>();
    // The three roots have the same type, so swapping them would compile; the order is screens,
    // popups, overlays.
    service->SetRoots(&GameObject::Create("Screens")->GetTransform(), &GameObject::Create("PopUps")->GetTransform(),
                      &GameObject::Create("Overlays")->GetTransform());
  }
  // Works for a task that is already done as well as for one that needs more time. EXPECT_TRUE
  // does not leave the function, so after a timeout the failure is recorded and Result is still
  // called.
  template <class T>
  T* Await(Task<T*> task) {
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 5));
    return task.Result();
  }
  UIService* service = nullptr;
};

TEST_F(UIServiceTest, EachShowMakesItsOwnInstanceAndEachHideDestroysOne) {
  BasePopUp* first = Await(service->ShowPopUp<PausePopUp>(std::make_shared<Data>()));
  BasePopUp* second = Await(service->ShowPopUp<PausePopUp>());
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->Id(), second->Id());
  EXPECT_TRUE(first->IsVisible);
  EXPECT_TRUE(BaseViewExtensions::GetViewDataImplementation<Data>(*first));
  // A Ref turns false once its object is destroyed, while a raw pointer would dangle. For the same
  // reason the id is copied before the hide.
  Ref<BasePopUp> firstRef = first, secondRef = second;

  int hidden = 0;
  int32_t id = first->Id();
  service->HidePopUp(id, nullptr, [&] { ++hidden; });
  EXPECT_EQ(hidden, 1);
  Frame();
  EXPECT_FALSE(firstRef);
  EXPECT_TRUE(secondRef);

  // The id is used up: a second hide logs an error and leaves the callback uncalled, so the count
  // stays at 1.
  service->HidePopUp(id, nullptr, [&] { ++hidden; });
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find instance with id " + std::to_string(id)));
}

TEST_F(UIServiceTest, AnAnimatedHideKeepsThePopUpFindableUntilItEnds) {
  Templates::Register("Views/PopUps/SlowPopUp", ViewTemplate<SlowPopUp>("SlowPopUp"));
  auto* popUp = static_cast<SlowPopUp*>(Await(service->ShowPopUp<SlowPopUp>()));
  ASSERT_TRUE(popUp);
  std::vector<std::string> calls;
  service->HidePopUp(popUp->Id(), [&] { calls.push_back("started"); }, [&] { calls.push_back("completed"); });
  // The popup has stored the rest of its hide without running it, so "completed" must still be
  // missing.
  EXPECT_EQ(calls, (std::vector<std::string>{"started"}));
  int refreshed = 0;
  service->RefreshPopUp(popUp->Id(), nullptr, [&] { ++refreshed; });  // still findable
  EXPECT_EQ(refreshed, 1);
  // Ends the hide by hand. From here on the service no longer knows the id, and a refresh logs an
  // error where it called back before.
  popUp->pendingHide();
  EXPECT_EQ(calls, (std::vector<std::string>{"started", "completed"}));
  service->RefreshPopUp(popUp->Id(), nullptr, [&] { ++refreshed; });
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find instance with id"));
}

TEST_F(UIServiceTest, AViewTypeWithoutATemplateIsLoggedAndGivesNothing) {
  // With no template under the path, the task still completes, with null as its result, so callers
  // have to check the pointer.
  EXPECT_EQ(Await(service->ShowOverlay<DealsOverlay>()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Resource asset is null: Views/Overlays/DealsOverlay"));
  // A template whose root carries a view of the wrong kind is refused too.
  Templates::Register("Views/Overlays/DealsOverlay", ViewTemplate<PausePopUp>("DealsOverlay"));
  EXPECT_EQ(Await(service->ShowOverlay<DealsOverlay>()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Something went wrong while trying to show overlay: DealsOverlay"));
}

TEST_F(UIServiceTest, ScreensSwitchByHidingTheActiveOneFirst) {
  // Initialization looks for the screens named in this list, so the list has to be set before it.
  // PausePopUp is not among them, which is why GetScreen finds nothing at the end.
  service->SetScreenTemplates({"HomeScreen", "ShopScreen"});
  Task<> init = service->InitializeAsync(nullptr);
  // Checked without stepping any frames: the task is already complete when the call returns.
  ASSERT_TRUE(init.IsCompletedSuccessfully());
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Screen found: HomeScreen"));

  int shown = 0;
  BaseScreen* home = Await(service->ShowScreen<HomeScreen>(nullptr, nullptr, [&] { ++shown; }));
  ASSERT_TRUE(home);
  EXPECT_EQ(shown, 1);
  Await(service->ShowScreen<HomeScreen>(nullptr, nullptr, [&] { ++shown; }));
  EXPECT_EQ(shown, 1);  // already active: no callback
  BaseScreen* shop = Await(service->ShowScreen<ShopScreen>());
  EXPECT_TRUE(shop->IsVisible);
  // The old screen is still read through its pointer: a switch hides it, whereas hiding a popup
  // destroys the instance.
  EXPECT_FALSE(home->IsVisible);

  EXPECT_EQ(Await(service->GetScreen<PausePopUp>()), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Requested screen not found: PausePopUp"));
}

TEST_F(UIServiceTest, PointerHitsComeBackOnlyWhenTheLastTokenIsReleased) {
  BasePopUp* popUp = Await(service->ShowPopUp<PausePopUp>());
  auto* group = popUp->GetComponent<CanvasGroup>();
  // The tokens form a set. "ad" goes in, a second "ad" is refused as a duplicate, and "tutorial"
  // makes two. Releasing "ad" leaves one, so hits stay blocked; releasing "tutorial" empties the
  // set and lets them through again.
  EXPECT_TRUE(popUp->Block("ad"));
  EXPECT_FALSE(popUp->Block("ad"));
  EXPECT_TRUE(popUp->Block("tutorial"));
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_TRUE(popUp->Unblock("ad"));
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_FALSE(popUp->Unblock(""));
  EXPECT_TRUE(popUp->Unblock("tutorial"));
  EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(UIServiceTest, TheBackButtonHidesThePopUpThroughTheService) {
  auto* context = GameObject::Create("Context")->AddComponent<BaseGameContext>();
  // The back button reaches the service through the context's registry, so the service has to be
  // entered before the press.
  context->Registry().Add(*service);
  // Registering the same path again replaces the fixture's template, here with one that has a
  // child button.
  Templates::Register("Views/PopUps/PausePopUp", Prefab{"PausePopUp", [](GameObject& root) {
                                                          auto* back = GameObject::Create("Back", &root.GetTransform())
                                                                           ->AddComponent<Button>();
                                                          root.AddComponent<PausePopUp>()->SetBackButton(back);
                                                        }});
  // Held as a Ref because the press destroys the popup and the check after it reads the handle.
  Ref<BasePopUp> popUp = Await(service->ShowPopUp<PausePopUp>());
  ASSERT_TRUE(popUp);
  popUp->GetTransform().Find("Back")->GetGameObject().GetComponent<Button>()->Press();
  EXPECT_FALSE(popUp);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  // The device's back button presses it; a popup without one stays.
  popUp = Await(service->ShowPopUp<PausePopUp>());
  ASSERT_TRUE(popUp);
  EventSystem::Back();
  Frame();
  EXPECT_FALSE(popUp) << "the back button hid it";
  Templates::Register("Views/PopUps/PausePopUp", Prefab{"PausePopUp", [](GameObject& root) {
                                                          root.AddComponent<PausePopUp>();
                                                        }});
  popUp = Await(service->ShowPopUp<PausePopUp>());
  EventSystem::Back();
  Frame();
  EXPECT_TRUE(popUp);
}

TEST_F(UIServiceTest, ChildOverlaysMatchTheirExactClass) {
  BasePopUp* popUp = Await(service->ShowPopUp<PausePopUp>());
  auto* big = GameObject::Create("Big", &popUp->GetTransform())->AddComponent<BigDealsOverlay>();
  popUp->ChildOverlays.push_back(big);
  // BigDealsOverlay is also a DealsOverlay, so a dynamic_cast would accept it. The lookup compares
  // the exact class and gives null for the base.
  EXPECT_EQ(BaseViewExtensions::GetChildOverlay<DealsOverlay>(*popUp), nullptr);
  EXPECT_EQ(BaseViewExtensions::GetChildOverlay<BigDealsOverlay>(*popUp), big);
}

}  // namespace
