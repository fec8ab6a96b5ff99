/*
 * Lays out UI elements, sends pointer and key input through EventSystem and checks which object is
 * hit and which events or control changes follow. Raycast answers at once from the current layout,
 * whereas taps, presses, moves and keys wait in a queue until Frame delivers them. Tests of
 * delivery therefore queue their input, run a frame and then compare a recorded trace or a
 * control's state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Adds nothing to UiTest, whose helpers build the layouts. Screen(x, y) gives the pointer position
// over an element placed at {x, y} under Root.
class EventSystemTest : public testing_support::UiTest {};

// Records every pointer event it receives, by name.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // Not owned and not checked for null: it must be set before the first event arrives, and the
  // vector must outlive the deliveries.
  std::vector<std::string>* trace = nullptr;
  void OnPointerDown(PointerEventData&) override { trace->push_back(GetName() + ":down"); }
  void OnPointerUp(PointerEventData&) override { trace->push_back(GetName() + ":up"); }
  void OnPointerClick(PointerEventData&) override { trace->push_back(GetName() + ":click"); }
  void OnBeginDrag(PointerEventData&) override { trace->push_back(GetName() + ":begin"); }
  void OnDrag(PointerEventData&) override { trace->push_back(GetName() + ":drag"); }
  void OnEndDrag(PointerEventData&) override { trace->push_back(GetName() + ":end"); }
};

TEST_F(EventSystemTest, TheTopmostGraphicInDrawOrderTakesTheHit) {
  GameObject* back = ImageAt("back", &Root(), {}, {200, 200});
  GameObject* front = ImageAt("front", &Root(), {}, {100, 100});
  // Covers x from 70 to 90, which is outside front (-50 to 50) but within its parent back (-100 to
  // 100), so the hit at 80 is decided between child and parent alone.
  GameObject* inner = ImageAt("inner", &back->GetTransform(), {80, 0}, {20, 20});
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), front) << "a later sibling draws over an earlier one";
  EXPECT_EQ(EventSystem::Raycast(Screen(80, 0)), inner) << "a child draws over its parent";
  EXPECT_EQ(EventSystem::Raycast(Screen(-90, 0)), back);
  EXPECT_EQ(EventSystem::Raycast(Screen(300, 0)), nullptr);

  // A second root canvas of a higher sorting order draws over the first.
  GameObject* overlay = GameObject::CreateWith<RectTransform>("Overlay");
  overlay->AddComponent<Canvas>()->SetSortingOrder(5);
  GameObject* cover = ImageAt("cover", &overlay->GetTransform(), {}, {50, 50});
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), cover);
  // A negative order puts the whole canvas behind the first one, though it was created later.
  overlay->GetComponent<Canvas>()->SetSortingOrder(-5);
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), front);
}

// A canvas in the world is hit where its camera shows it, not at the screen
// pixels its world units would be: a button at world (1, 2), seen by a
// camera 10 units tall over the 1000 x 2000 screen.
TEST_F(EventSystemTest, ACanvasInTheWorldIsHitWhereItsCameraShowsIt) {
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = 5;  // 200 pixels a unit
  GameObject* world = GameObject::CreateWith<RectTransform>("WorldCanvas");
  // The object is inactive while its canvas is added, so the canvas already has its camera when it
  // first becomes active.
  world->SetActive(false);
  world->AddComponent<Canvas>()->worldCamera = camera;
  world->SetActive(true);
  GameObject* button = ImageAt("button", &world->GetTransform(), {1, 2}, {1, 0.5f});
  const Canvas* placed = world->GetComponent<Canvas>();
  // The camera looks at the middle of the screen, (500, 1000). At 200 pixels a unit the button's
  // centre is at (500 + 200, 1000 + 400) = (700, 1400) and its size is 200 x 100, so the rectangle
  // starts at (600, 1350).
  const Rect shown = placed->CanvasToScreenRect(RectOf(button).WorldRect());
  EXPECT_EQ(shown, (Rect{600, 1350, 200, 100}))
      << "the button's world rectangle through the camera";
  EXPECT_EQ(EventSystem::Raycast(shown.center()), button);
  EXPECT_EQ(EventSystem::Raycast({1, 2}), nullptr) << "world units are not pixels";
  EXPECT_EQ(EventSystem::Raycast({shown.xMax() + 5, shown.center().y}), nullptr);
}

TEST_F(EventSystemTest, HitsFollowEveryChangeOfTheElementOrItsParents) {
  GameObject* panel = ImageAt("panel", &Root(), {}, {10, 10});
  GameObject* cell = ImageAt("cell", &panel->GetTransform(), {100, 0}, {20, 20});
  // The casts hold because the elements are created with a RectTransform in place of a plain
  // Transform.
  auto& panelRect = static_cast<RectTransform&>(panel->GetTransform());
  auto& cellRect = static_cast<RectTransform&>(cell->GetTransform());
  EXPECT_EQ(EventSystem::Raycast(Screen(100, 0)), cell);
  // Each change below moves the cell; the hit test sees it at once.
  panel->GetTransform().SetLocalPosition({0, 300, 0});
  EXPECT_EQ(EventSystem::Raycast(Screen(100, 0)), nullptr);
  EXPECT_EQ(EventSystem::Raycast(Screen(100, 300)), cell);
  panel->GetTransform().SetLocalScale({2, 2, 1});
  // The parent's scale doubles the cell's offset as well as its size: 100 becomes 200.
  EXPECT_EQ(EventSystem::Raycast(Screen(200, 300)), cell);
  panel->GetTransform().SetLocalScale({1, 1, 1});
  // Around its middle at 100 the cell now spans -50 to 250, so 240 is inside.
  cellRect.SetSizeDelta({300, 20});
  EXPECT_EQ(EventSystem::Raycast(Screen(240, 300)), cell);
  // With the pivot on the left edge the same 300 units run from 100 to 400. The point at 380 was
  // outside before.
  cellRect.SetPivot({0, 0.5f});
  EXPECT_EQ(EventSystem::Raycast(Screen(380, 300)), cell);
  panelRect.SetAnchoredPosition({0, -300});
  EXPECT_EQ(EventSystem::Raycast(Screen(380, -300)), cell);
}

TEST_F(EventSystemTest, GraphicsThatTakeNoHitsLetThePointerThrough) {
  GameObject* back = ImageAt("back", &Root(), {}, {200, 200});
  GameObject* front = ImageAt("front", &Root(), {}, {200, 200});
  // Makes one change, expects the hit to fall through to back, then undoes it and expects front
  // again. The undo keeps each case apart from the next, and shows that switching back is noticed
  // too.
  auto through = [&](auto change, auto undo) {
    change();
    EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), back);
    undo();
    EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), front);
  };
  auto* image = front->GetComponent<Image>();
  through([&] { image->raycastTarget = false; }, [&] { image->raycastTarget = true; });
  through([&] { front->SetActive(false); }, [&] { front->SetActive(true); });
  through([&] { image->SetEnabled(false); }, [&] { image->SetEnabled(true); });
  auto* group = front->AddComponent<CanvasGroup>();
  through([&] { group->blocksRaycasts = false; }, [&] { group->blocksRaycasts = true; });
  // A group above blocks its whole subtree, unless a lower group ignores its parents.
  group->blocksRaycasts = false;
  // The child has no group of its own yet, so the one on its parent front still applies and the
  // hit goes to back.
  GameObject* child = ImageAt("child", &front->GetTransform(), {}, {10, 10});
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), back);
  child->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), child);
}

// The graphics that can be hit are kept between tests; each change to the
// hierarchy's shape is seen by the next one.
TEST_F(EventSystemTest, HitsFollowEveryChangeOfTheHierarchy) {
  GameObject* back = ImageAt("back", &Root(), {}, {200, 200});
  GameObject* front = ImageAt("front", &Root(), {}, {200, 200});
  GameObject* holder = Box("holder", &Root(), {0, 500}, {10, 10});
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), front);
  front->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), back);
  front->GetTransform().SetAsLastSibling();
  // Passing false keeps the local position instead of the place on screen, so front moves with its
  // new parent to (0, 500).
  front->GetTransform().SetParent(&holder->GetTransform(), false);
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), back) << "gone with its new parent";
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 500)), front);
  // front itself stays active; it must stop taking hits because its parent is off.
  holder->SetActive(false);
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 500)), nullptr);
  holder->SetActive(true);
  GameObject* late = ImageAt("late", &Root(), {}, {20, 20});
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), late);
  // The object is not freed until the frame ends, but hit tests must skip it from this moment.
  Object::Destroy(late);
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), back) << "a destroyed object answers at once";
  // Destroys just the Image. back stays, so the new Image added after the frame makes it a target
  // again.
  Object::Destroy(back->GetComponent<Image>());
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), nullptr);
  Frame();  // frees them
  back->AddComponent<Image>();
  EXPECT_EQ(EventSystem::Raycast(Screen(0, 0)), back);
  // holder lies under this point too but is not in the list, which names just what can be hit.
  EXPECT_EQ(EventSystem::RaycastAll(Screen(0, 500)), std::vector<GameObject*>{front});
}

TEST_F(EventSystemTest, EventsQueueUntilTheInputStepAndGoToTheNearestHandlerAbove) {
  std::vector<std::string> trace;
  GameObject* button = ImageAt("button", &Root(), {}, {100, 100});
  button->AddComponent<Recorder>()->trace = &trace;
  ImageAt("label", &button->GetTransform(), {}, {50, 50});  // no handler: the event goes up
  // Queues a press and a release without handling them, which is why the trace is still empty on
  // the next line.
  EventSystem::Tap(Screen(0, 0));
  EXPECT_TRUE(trace.empty());
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"button:down", "button:up", "button:click"}));
}

TEST_F(EventSystemTest, AReleaseAwayFromThePressedObjectIsNoClick) {
  std::vector<std::string> trace;
  ImageAt("a", &Root(), {-200, 0}, {100, 100})->AddComponent<Recorder>()->trace = &trace;
  ImageAt("b", &Root(), {200, 0}, {100, 100})->AddComponent<Recorder>()->trace = &trace;
  EventSystem::PointerDown(Screen(-200, 0));
  EventSystem::PointerUp(Screen(200, 0));
  Frame();
  // The release is 400 pixels from the press, so it also starts a drag. Everything goes to a,
  // which took the press; b, under the release, gets nothing, and nobody gets a click.
  EXPECT_EQ(trace, (std::vector<std::string>{"a:down", "a:begin", "a:drag", "a:up", "a:end"}));
}

TEST_F(EventSystemTest, ADragOnTheSameObjectReachesItsClickBeforeTheEndOfTheDrag) {
  std::vector<std::string> trace;
  ImageAt("r", &Root(), {}, {300, 300})->AddComponent<Recorder>()->trace = &trace;
  EventSystem::PointerDown(Screen(0, 0));
  EventSystem::PointerMove(Screen(5, 0));  // under the drag threshold
  EventSystem::PointerMove(Screen(40, 0));
  EventSystem::PointerUp(Screen(40, 0));
  Frame();
  // The object that was pressed is also the one dragged and the one under the release, so the drag
  // does not cancel the click. The click comes after up and before the end of the drag.
  EXPECT_EQ(trace, (std::vector<std::string>{"r:down", "r:begin", "r:drag", "r:up", "r:click", "r:end"}));
}

TEST_F(EventSystemTest, ADragOnAButtonInsideAScrollViewScrollsAndDoesNotClick) {
  GameObject* view = ImageAt("view", &Root(), {}, {400, 400});
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = Box("content", &view->GetTransform(), {}, {400, 1200});
  scroll->content = &RectOf(content);
  scroll->horizontal = false;
  scroll->inertia = false;
  RectOf(content).SetAnchoredPosition({0, -400});  // top of the content at the top of the view
  // Placed 400 up in content that is itself shifted 400 down, so the button sits in the middle of
  // the view at (0, 0).
  GameObject* buttonObject = ImageAt("button", &content->GetTransform(), {0, 400}, {200, 100});
  auto* button = buttonObject->AddComponent<Button>();
  int clicks = 0;
  Subscription s = button->onClick.Subscribe([&] { ++clicks; });

  EventSystem::Tap(Screen(0, 0));
  Frame();
  EXPECT_EQ(clicks, 1);

  EventSystem::PointerDown(Screen(0, 0));
  // 60 pixels is enough for a drag. It goes to the ScrollRect above the button, which moves the
  // content from -400 to -340 and takes the click away from the button.
  EventSystem::PointerMove(Screen(0, 60));
  EventSystem::PointerUp(Screen(0, 60));
  Frame();
  EXPECT_EQ(clicks, 1) << "the drag went to the scroll view";
  EXPECT_NEAR(RectOf(content).AnchoredPosition().y, -340, 1e-3f);
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(EventSystemTest, ControlsOnlyReactWhileInteractable) {
  GameObject* go = ImageAt("button", &Root(), {}, {100, 100});
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  Subscription s = button->onClick.Subscribe([&] { ++clicks; });
  auto tap = [&] {
    EventSystem::Tap(Screen(0, 0));
    Frame();
  };
  button->SetInteractable(false);
  tap();
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(true);
  // The group sits on the root, two levels of setting apart from the button's own flag: the button
  // is interactable again, yet the group alone must be able to stop the tap.
  auto* group = Root().GetGameObject().AddComponent<CanvasGroup>();
  group->interactable = false;
  tap();
  EXPECT_EQ(clicks, 0) << "a canvas group above vetoes interaction";
  group->interactable = true;
  tap();
  EXPECT_EQ(clicks, 1);

  auto* toggle = ImageAt("toggle", &Root(), {300, 0}, {100, 100})->AddComponent<Toggle>();
  std::vector<bool> values;
  Subscription t = toggle->onValueChanged.Subscribe([&](bool v) { values.push_back(v); });
  EventSystem::Tap(Screen(300, 0));
  // Both taps are queued before one Frame, and each must count. The toggle starts out on, so the
  // first tap reports false and the second true.
  EventSystem::Tap(Screen(300, 0));
  Frame();
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
}

TEST_F(EventSystemTest, SliderClampsRoundsAndFollowsThePointer) {
  auto* slider = ImageAt("slider", &Root(), {}, {400, 40})->AddComponent<Slider>();
  // Set before the subscription below, so nothing this call might report can end up in values.
  slider->SetMaxValue(10);
  std::vector<float> values;
  Subscription s = slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
  slider->SetValue(12);
  EXPECT_EQ(slider->Value(), 10);
  slider->SetWholeNumbers(true);
  slider->SetValue(2.5f);
  EXPECT_EQ(slider->Value(), 2) << "whole numbers round half to even";
  // The slider runs from -200 to 200, so 100 is 300 / 400 = 0.75 of the way, or 7.5 of 10. Half to
  // even takes that up to 8, though it took 2.5 down to 2.
  EventSystem::PointerDown(Screen(100, 0));  // three quarters along
  Frame();
  EXPECT_NEAR(slider->Value(), 8, 1e-4f);  // 7.5 rounds to 8
  EXPECT_EQ(values, (std::vector<float>{10, 2, 8}));
}

TEST_F(EventSystemTest, ADestroyedPressedObjectGetsNoMoreEvents) {
  std::vector<std::string> trace;
  GameObject* go = ImageAt("r", &Root(), {}, {100, 100});
  go->AddComponent<Recorder>()->trace = &trace;
  EventSystem::PointerDown(Screen(0, 0));
  Frame();
  Object::Destroy(go);
  // Queued while the destroyed object has not been freed yet. The release must be dropped: neither
  // up nor click may appear in the trace.
  EventSystem::PointerUp(Screen(0, 0));
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"r:down"}));
}

// Keys read as pressed in the frame that delivers them, every key of that
// frame, and no longer in the next.
class KeyReader : public Behaviour {
 public:
  // One entry for each Update, an empty string when none of the watched keys went down, so a key's
  // position tells which frame saw it.
  std::vector<std::string> frames;

 protected:
  void Update() override {
    std::string down;
    // Keys are listed in the order of this string, not of their arrival. Looping over a
    // std::string also leaves out the null that ends a literal, which would otherwise be asked for
    // as a key.
    for (char key : std::string("abq1")) if (Input::GetKeyDown(key)) down.push_back(key);
    frames.push_back(down);
  }
};

TEST_F(EventSystemTest, AKeyIsDownOnlyInTheFrameThatDeliversIt) {
  auto* reader = GameObject::Create("Keys")->AddComponent<KeyReader>();
  Frame();
  // Both keys are queued before one frame and must show up together in its entry, "a1". The frame
  // after it, with no new key, must read as empty.
  EventSystem::Key('a');
  EventSystem::Key('1');
  Frame();
  Frame();
  EventSystem::Key('q');
  Frame();
  EXPECT_EQ(reader->frames, (std::vector<std::string>{"", "a1", "", "q"}));
}

}  // namespace
