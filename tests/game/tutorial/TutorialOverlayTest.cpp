/*
 * Exercises the tutorial overlay's parts one at a time against a simulated canvas: the registry
 * that finds targets by identifier, the interceptor that passes taps through the blocker, the
 * highlight, the pointing finger and the helper that limits presses to one button. The tests put
 * boxes and buttons under the canvas root, send pointer events in screen coordinates and then run
 * frames before reading click counts or transforms. The order of building matters, because the
 * overlay is created on first use and covers what was put on the canvas before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFixture.h"
#include "game/tutorial/TutorialInputInterceptor.h"
#include "game/tutorial/TutorialPressHelpers.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/tutorial/TutorialUISystem.h"
#include "game/ui/screens/Popup.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Builds the overlay only for the tests that ask for it, so the registry and press helper tests
// run without a blocker on the canvas.
class TutorialOverlayTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Frame();
  }
  // Creates the overlay on the first call and returns the same one afterwards. Each piece is wired
  // by hand, and the overlay image, the blocker and the fingers start hidden, so a test sees only
  // what it switches on.
  TutorialUISystem& Overlay() {
    if (!ui) {
      GameObject* root = Box("TutorialRoot", &Root(), {}, {1000, 2000});
      ui = root->AddComponent<TutorialUISystem>();
      ui->_root = &root->GetTransform();
      ui->_overlay = ImageAt("Overlay", &root->GetTransform(), {}, {1000, 2000})->GetComponent<engine::Image>();
      ui->_overlay->GetGameObject().SetActive(false);
      ui->_interactionBlockerOverlay =
          ImageAt("Blocker", &root->GetTransform(), {}, {1000, 2000})->GetComponent<engine::Image>();
      ui->_interactionBlockerOverlay->GetGameObject().SetActive(false);
      ui->_showFinger = Box("Show", &root->GetTransform(), {}, {10, 10});
      ui->_clickFinger = Box("Click", &root->GetTransform(), {}, {10, 10});
      ui->_idleFinger = Box("Idle", &root->GetTransform(), {}, {10, 10});
      ui->HideFinger();
    }
    return *ui;
  }
  // Makes a 100 by 100 button whose listener increments the caller's counter. The counter is held
  // by pointer, so it has to live as long as clicks can still arrive.
  engine::Button* ButtonAt(const std::string& name, engine::Vector2 at, int* clicks) {
    GameObject* go = ImageAt(name, &Root(), at, {100, 100});
    auto* button = go->AddComponent<engine::Button>();
    subscriptions.push_back(button->onClick.Subscribe([clicks] { ++*clicks; }));
    return button;
  }

  TutorialUISystem* ui = nullptr;
  // Keeps the handles of the click listeners beyond the call that subscribed them.
  std::vector<engine::Subscription> subscriptions;
};

TEST_F(TutorialOverlayTest, TheRegistryKeepsOneObjectPerIdentifierAndForgetsOnlyItsOwn) {
  auto* registry = GameObject::Create("Registry")->AddComponent<TutorialTargetRegistry>();
  std::vector<std::string> announced;
  auto s = registry->OnNewTargetRegistered.Subscribe([&](const std::string& id) { announced.push_back(id); });

  GameObject* first = GameObject::Create("First");
  first->AddComponent<TutorialTarget>("UIMenu_PlayButton");
  GameObject* second = GameObject::Create("Second");
  second->AddComponent<TutorialTarget>("UIMenu_PlayButton");
  // Two objects register under one identifier, yet it is announced once: the second replaces the
  // first as the holder without counting as a new target.
  EXPECT_EQ(announced, (std::vector<std::string>{"UIMenu_PlayButton"}));
  EXPECT_EQ(registry->GetTarget("UIMenu_PlayButton"), second);
  // The first holder going away does not take the identifier from the second.
  engine::Object::Destroy(first);
  EXPECT_EQ(registry->GetTarget("UIMenu_PlayButton"), second);

  registry->Register("", second);
  EXPECT_FALSE(registry->HasTarget(""));
  GameObject* third = GameObject::Create("Third");
  registry->Register("UIDailyChest", third);
  // The result follows the order of the request and leaves out unknown identifiers, so three names
  // give two objects and no null entry.
  EXPECT_EQ(registry->GetTargets({"UIMenu_PlayButton", "Nobody", "UIDailyChest"}),
            (std::vector<GameObject*>{second, third}));
  engine::Object::Destroy(third);
  EXPECT_EQ(registry->GetTarget("UIDailyChest"), nullptr) << "a destroyed object reads as absent";

  // A target registered on enable comes and goes with its object.
  GameObject* menu = GameObject::Create("Menu");
  int disabled = 0;
  auto* target = menu->AddComponent<TutorialTarget>("UIMenuReward", TutorialTarget::RegisterBehaviour::OnEnable);
  auto d = target->OnTargetDisabled.Subscribe([&] { ++disabled; });
  menu->SetActive(false);
  EXPECT_FALSE(registry->HasTarget("UIMenuReward"));
  menu->SetActive(true);
  EXPECT_TRUE(registry->HasTarget("UIMenuReward"));
  EXPECT_EQ(disabled, 1);
  // The count is two because disabling removed the identifier: adding the component announces it,
  // and so does enabling the object again.
  EXPECT_EQ(std::count(announced.begin(), announced.end(), "UIMenuReward"), 2);
}

TEST_F(TutorialOverlayTest, TheInterceptorClicksItsTargetThroughTheBlockerOnce) {
  int clicks = 0, other = 0, intercepted = 0;
  engine::Button* play = ButtonAt("Play", {0, 0}, &clicks);
  ButtonAt("Other", {0, 300}, &other);
  // Called after both buttons exist, so the blocker ends up in front of them. Created earlier, it
  // would leave the buttons on top and they would take taps directly.
  Overlay().ToggleInteractionBlocker(true);
  auto* interceptor = GameObject::Create("Interceptor")->AddComponent<TutorialInputInterceptor>();
  interceptor->_graphicRaycasters = {canvas};

  engine::EventSystem::Tap(Screen(0, 0));
  Frame();
  EXPECT_EQ(clicks, 0) << "the blocker takes the tap without a target";

  // With a target set, a tap on it gets through while a tap on the other button still stops at the
  // blocker.
  interceptor->SetTarget(play);
  engine::EventSystem::Tap(Screen(0, 0));
  Frame();
  engine::EventSystem::Tap(Screen(0, 300));
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 0);

  // Held for several frames: only the frame it begins in counts.
  engine::EventSystem::PointerDown(Screen(0, 0));
  Frames(3);
  engine::EventSystem::PointerUp(Screen(0, 0));
  Frame();
  EXPECT_EQ(clicks, 2);

  // The first tap goes to the action and leaves the button's count at 2. The second finds the
  // action used up and clicks the button as before, which makes 3.
  interceptor->SetInterceptTarget(play, [&] { ++intercepted; });
  engine::EventSystem::Tap(Screen(0, 0));
  Frame();
  engine::EventSystem::Tap(Screen(0, 0));
  Frame();
  EXPECT_EQ(intercepted, 1);
  EXPECT_EQ(clicks, 3) << "the action runs once, instead of the first click only";

  // A target that is not interactable ignores the tap but stays set, so it can be clicked again
  // once it is enabled.
  play->SetInteractable(false);
  engine::EventSystem::Tap(Screen(0, 0));
  Frame();
  EXPECT_EQ(clicks, 3);
  EXPECT_TRUE(interceptor->HasTarget());
}

TEST_F(TutorialOverlayTest, AHighlightLiftsAfterATenthOfARealSecondAndPutsThePreviousBack) {
  GameObject* panel = Box("Panel", &Root(), {0, 0}, {400, 400});
  GameObject* a = Box("A", &panel->GetTransform(), {10, 0}, {10, 10});
  GameObject* b = Box("B", &panel->GetTransform(), {20, 0}, {10, 10});
  GameObject* c = Box("C", &panel->GetTransform(), {30, 0}, {10, 10});
  // A five second tween is left running on purpose. The highlight has to finish it first, or the
  // place remembered for the object would be a point halfway along the move.
  engine::DOLocalMove(a->GetTransform(), Vector3{50, 0, 0}, 5);
  Overlay().Highlight(true, {&a->GetTransform(), &b->GetTransform()});
  EXPECT_EQ(a->GetTransform().LocalPosition().x, 50) << "running tweens complete at once";
  EXPECT_EQ(a->GetTransform().Parent(), &panel->GetTransform());
  // 0.15 seconds is past the tenth of a second the lift waits for. Until then the object is still
  // under its panel, as the line above checks.
  Frame(0.15);
  Frame();
  auto* overlay = &Overlay()._overlay->GetTransform();
  EXPECT_EQ(a->GetTransform().Parent(), overlay);
  // Objects are lifted in the order given, so the last one listed ends as the last child of the
  // overlay.
  EXPECT_EQ(b->GetTransform().GetSiblingIndex(), overlay->ChildCount() - 1);
  EXPECT_FLOAT_EQ(Overlay()._overlay->color.a, 0.7f);

  // The new highlight returns the old objects to their parent, sibling index and position before
  // lifting its own. Passing false leaves the overlay image fully transparent instead of at 0.7.
  Overlay().Highlight(false, {&c->GetTransform()});
  Frames(10);
  EXPECT_EQ(a->GetTransform().Parent(), &panel->GetTransform());
  EXPECT_EQ(a->GetTransform().GetSiblingIndex(), 0);
  EXPECT_EQ(a->GetTransform().LocalPosition().x, 50);
  EXPECT_EQ(c->GetTransform().Parent(), overlay);
  EXPECT_EQ(Overlay()._overlay->color.a, 0);

  // Hidden without reset: c stays lifted and is forgotten.
  Overlay().HideHighlight(false, false);
  // A reset puts back only what the overlay still remembers, so it has no effect on c here.
  Overlay().ResetOverlayShow();
  EXPECT_EQ(c->GetTransform().Parent(), overlay);

  // A highlight cancelled before it lifts lifts nothing.
  Overlay().Highlight(true, {&b->GetTransform()});
  Overlay().CancelPendingHighlight();
  // Ten frames at 60 a second are about 0.17 seconds, longer than the delay, so a highlight that
  // was still pending would have lifted by now.
  Frames(10);
  EXPECT_EQ(b->GetTransform().Parent(), &panel->GetTransform());
}

TEST_F(TutorialOverlayTest, AFingerFollowsItsParentEvenWhileHidden) {
  GameObject* parent = Box("Parent", &Root(), {0, 0}, {10, 10});
  Overlay().ShowFinger(TutorialUISystem::FingerType::Click, &parent->GetTransform(), {0, 50, 0}, {0, 0, 30});
  GameObject* finger = Overlay()._clickFinger.Get();
  EXPECT_TRUE(finger->ActiveSelf());
  EXPECT_EQ(finger->GetTransform().Position().y, parent->GetTransform().Position().y + 50);
  // Moving and turning the parent shows how the offset is applied. It stays along the world axes:
  // turned by 90 degrees with the parent, (0, 50) would become (-50, 0) and the x positions would
  // differ. The angle ends as the parent's own 90.
  parent->GetTransform().Translate({100, 0, 0});
  parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
  Overlay().HideFinger();
  Frame();
  EXPECT_FALSE(finger->ActiveSelf());
  EXPECT_EQ(finger->GetTransform().Position().x, parent->GetTransform().Position().x);
  EXPECT_EQ(finger->GetTransform().EulerAngles().z, 90);

  // Without a parent the offset is taken as the world position itself.
  Overlay().ShowFinger(TutorialUISystem::FingerType::Idle, nullptr, {10, 20, 0}, {});
  Frame();
  EXPECT_EQ(Overlay()._idleFinger->GetTransform().Position().x, 10);
  EXPECT_EQ(Overlay()._idleFinger->GetTransform().Position().y, 20);
}

TEST_F(TutorialOverlayTest, APressReachesOnlyTheSingleTargetUntilItEnds) {
  int targetClicks = 0, otherClicks = 0, popupClicks = 0;
  engine::Button* target = ButtonAt("Target", {0, 0}, &targetClicks);
  engine::Button* other = ButtonAt("Other", {0, 300}, &otherClicks);
  GameObject::Create("Helper")->AddComponent<TutorialButtonPressHelper>();
  // The single target is set through a static call rather than on the helper object, which is why
  // the test clears it again at the end.
  TutorialButtonPressHelper::SetSingleTarget(target);

  // Held over the other button for three frames: it is off all along and
  // comes back only in the frame the press ends.
  engine::EventSystem::PointerDown(Screen(0, 300));
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_FALSE(other->Interactable()) << i;
  }
  engine::EventSystem::PointerUp(Screen(0, 300));
  Frame();
  // The button is usable again, but the press that began and ended over it has not become a click.
  EXPECT_TRUE(other->Interactable());
  EXPECT_EQ(otherClicks, 0);
  engine::EventSystem::Tap(Screen(0, 0));
  Frames(2);
  EXPECT_EQ(targetClicks, 1);

  // A popup of its own canvas over the target: its button is not blocked.
  GameObject* popup = Box("Popup", &Root(), {}, {1000, 2000});
  popup->AddComponent<engine::Canvas>();
  popup->AddComponent<Popup>();
  // At 300 by 300 this covers the whole target, so the tap at the same point lands on the popup's
  // button.
  GameObject* popupButton = ImageAt("PopupButton", &popup->GetTransform(), {0, 0}, {300, 300});
  subscriptions.push_back(popupButton->AddComponent<engine::Button>()->onClick.Subscribe([&] { ++popupClicks; }));
  engine::EventSystem::Tap(Screen(0, 0));
  Frames(2);
  EXPECT_EQ(popupClicks, 1);
  EXPECT_TRUE(other->Interactable());
  TutorialButtonPressHelper::SetSingleTarget(nullptr);
}

}  // namespace
