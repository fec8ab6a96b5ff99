/*
 * Turns queued input into handler calls during the input step. The public functions append to one
 * queue; ProcessQueued empties it in order, tells Input about everything but scrolls, and runs
 * Down, Move and Up for the pointer. One shared State carries a press from Down to Up: the pressed
 * object, the drag object and the click target, held as refs because handlers may destroy them
 * meanwhile. Raycast finds the hit object, and HandlerAbove picks the receiver from it and its
 * parents.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <deque>
#include <functional>

#include "engine/loop/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"

namespace engine::EventSystem {
namespace {

enum class Kind { Down, Move, Up, Scroll, Back, Key };
struct Queued {
  Kind kind;
  Vector2 position;
  Vector2 delta;  // of a scroll
  char key = 0;   // of a key
};

struct State {
  std::deque<Queued> queue;
  int32_t dragThreshold = 10;
  bool down = false;
  PointerEventData data;
  Ref<GameObject> press, drag, clickTarget;
};

// The first call also installs the hooks, so queueing an event is enough to have it delivered,
// with no setup call.
State& S() {
  static State state;
  static bool installed = [] {
    Player::AddStepHook(FrameStep::Input, [] { ProcessQueued(); });
    // A reset drops the queued events and a held press, and puts the drag threshold back to 10.
    AddResetHook([] { state = State{}; });
    return true;
  }();
  (void)installed;
  return state;
}

bool IsLive(const Component& c) {
  // A component that is not a Behaviour has only its object's active state to go by.
  if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->IsActiveAndEnabled();
  return c.GetGameObject().ActiveInHierarchy();
}

// The nearest object from `object` up its parents with a live handler H.
template <class H>
GameObject* HandlerAbove(GameObject* object) {
  for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
    GameObject& go = t->GetGameObject();
    if (go.IsDestroyed()) return nullptr;
    for (const auto& c : go.Components())
      if (!c->IsDestroyed() && dynamic_cast<H*>(c.get()) && IsLive(*c)) return &go;
  }
  return nullptr;
}

// Calls every live handler H on `object`; the component list is copied as
// pointers first since a handler may add components.
template <class H>
void Execute(GameObject* object, void (H::*call)(PointerEventData&), PointerEventData& data) {
  if (!object || object->IsDestroyed()) return;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : object->Components())
    if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
  // Each ref is tested just before its call, since an earlier handler may have destroyed or
  // disabled a later one.
  for (auto& c : handlers)
    if (c && IsLive(*c)) (dynamic_cast<H*>(c.Get())->*call)(data);
}

// Copies the refs into the event data again, so handlers see the press and drag objects as they
// are now, or null once released.
void Refresh(State& s) {
  s.data.pointerPress = s.press.Get();
  s.data.pointerDrag = s.drag.Get();
}

void Down(State& s, Vector2 position) {
  s.down = true;
  // Starts from fresh data, so no drag or click state of the last press leaks into this one.
  s.data = PointerEventData{};
  s.data.position = s.data.pressPosition = position;
  s.data.eligibleForClick = true;
  GameObject* hit = Raycast(position);
  s.data.pointerEnter = hit;
  GameObject* press = HandlerAbove<IPointerDownHandler>(hit);
  Execute<IPointerDownHandler>(press, &IPointerDownHandler::OnPointerDown, s.data);
  // Looked up after OnPointerDown has run, so a click handler disabled by it is passed over.
  s.clickTarget = HandlerAbove<IPointerClickHandler>(hit);
  // An object that only takes clicks still counts as pressed.
  s.press = press ? press : s.clickTarget.Get();
  s.drag = HandlerAbove<IDragHandler>(hit);
  // This comes after OnPointerDown, so that handler cannot yet read pointerPress or pointerDrag
  // for this press.
  Refresh(s);
}

void Move(State& s, Vector2 position) {
  // During a drag, a move to the same place is dropped; Up calls Move itself, and would otherwise
  // send a needless OnDrag for a pointer that stood still.
  if (!s.down || (s.data.dragging && position == s.data.position)) return;
  s.data.delta = position - s.data.position;
  s.data.position = position;
  Refresh(s);
  if (!s.drag) return;
  if (!s.data.dragging) {
    // Squared lengths avoid a root. At threshold 10 a move of (6, 8) gives 100, which is not below
    // 100, so the drag starts.
    if ((position - s.data.pressPosition).SqrMagnitude() <
        static_cast<float>(s.dragThreshold) * static_cast<float>(s.dragThreshold))
      return;
    Execute<IBeginDragHandler>(s.drag.Get(), &IBeginDragHandler::OnBeginDrag, s.data);
    // Set after OnBeginDrag, which therefore still reads dragging as false.
    s.data.dragging = true;
    if (s.press != s.drag) {
      // The drag took the pointer away from the pressed object: release it, no click.
      Execute<IPointerUpHandler>(s.press.Get(), &IPointerUpHandler::OnPointerUp, s.data);
      s.data.eligibleForClick = false;
      // With the press cleared, Up will not send this object a second OnPointerUp.
      s.press.Reset();
      s.clickTarget.Reset();
      Refresh(s);
    }
  }
  Execute<IDragHandler>(s.drag.Get(), &IDragHandler::OnDrag, s.data);
}

void Up(State& s, Vector2 position) {
  if (!s.down) return;
  // Carries the drag to the release point first. A press at (0, 0) released at (50, 0) with no
  // move between them still begins a drag and gets one OnDrag before it ends.
  Move(s, position);
  s.data.position = position;
  GameObject* hit = Raycast(position);
  s.data.pointerEnter = hit;
  Refresh(s);
  Execute<IPointerUpHandler>(s.press.Get(), &IPointerUpHandler::OnPointerUp, s.data);
  // The release point is hit-tested anew: sliding off the target loses the click, while sliding
  // onto a child without a click handler of its own keeps it, since the search climbs to the same
  // object.
  if (s.data.eligibleForClick && s.clickTarget && HandlerAbove<IPointerClickHandler>(hit) == s.clickTarget.Get()) {
    ++s.data.clickCount;
    Execute<IPointerClickHandler>(s.clickTarget.Get(), &IPointerClickHandler::OnPointerClick, s.data);
  }
  if (s.data.dragging && s.drag)
    Execute<IEndDragHandler>(s.drag.Get(), &IEndDragHandler::OnEndDrag, s.data);
  s.data.dragging = false;
  // Cleared only after the callbacks, so CurrentPointer still returns the data inside them.
  s.down = false;
  s.press.Reset();
  s.drag.Reset();
  s.clickTarget.Reset();
  Refresh(s);
}

}  // namespace

void PointerDown(Vector2 position) { S().queue.push_back({Kind::Down, position}); }
void PointerMove(Vector2 position) { S().queue.push_back({Kind::Move, position}); }
void PointerUp(Vector2 position) { S().queue.push_back({Kind::Up, position}); }
void Scroll(Vector2 position, Vector2 delta) { S().queue.push_back({Kind::Scroll, position, delta}); }
void Back() { S().queue.push_back({Kind::Back, {}, {}}); }
void Key(char key) { S().queue.push_back({Kind::Key, {}, {}, key}); }
void Tap(Vector2 position) {
  PointerDown(position);
  PointerUp(position);
}

std::vector<GameObject*> RaycastAll(Vector2 position) {
  std::vector<GameObject*> hits;
  for (Canvas* canvas : Canvas::RootCanvases())
    if (canvas->GetGameObject().ActiveInHierarchy())
      canvas->GetHitTargets().CollectAll(canvas->GetGameObject(), canvas->ScreenToCanvasPoint(position), hits);
  // Canvases are visited in draw order, lowest first, so the whole list is turned round to put the
  // topmost hit in front.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

GameObject* Raycast(Vector2 position) {
  auto canvases = Canvas::RootCanvases();
  // Starts at the canvas drawn last and stops at the first hit, where RaycastAll has to visit
  // every root canvas.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if ((*it)->GetGameObject().ActiveInHierarchy())
      if (GameObject* hit = (*it)->GetHitTargets().Topmost((*it)->GetGameObject(), (*it)->ScreenToCanvasPoint(position)))
        return hit;
  return nullptr;
}

int32_t pixelDragThreshold() { return S().dragThreshold; }
// Move squares the threshold, so -10 would act like 10 if it were let through.
void SetPixelDragThreshold(int32_t pixels) { S().dragThreshold = std::max(0, pixels); }
const PointerEventData* CurrentPointer() { return S().down ? &S().data : nullptr; }

void ProcessQueued() {
  State& s = S();
  Input::detail::BeginFrame();
  while (!s.queue.empty()) {
    // Copied and popped before delivery, because a handler may queue more events; those are
    // delivered later in this same loop.
    Queued e = s.queue.front();
    s.queue.pop_front();
    switch (e.kind) {
      case Kind::Down:
        if (s.down) Up(s, s.data.position);  // a lost release: finish the old press first
        // Input is told before the handlers run, here as for moves and releases, so a handler that
        // reads Input comes after the update.
        Input::detail::Down(e.position);
        Down(s, e.position);
        break;
      case Kind::Move:
        Input::detail::Move(e.position);
        Move(s, e.position);
        break;
      case Kind::Scroll: {
        // Its own event data: a scroll may come while a press is held.
        PointerEventData scroll;
        scroll.position = e.position;
        scroll.scrollDelta = e.delta;
        scroll.pointerEnter = Raycast(e.position);
        Execute<IScrollHandler>(HandlerAbove<IScrollHandler>(scroll.pointerEnter), &IScrollHandler::OnScroll, scroll);
        break;
      }
      case Kind::Up:
        Input::detail::Up(e.position);
        Up(s, e.position);
        break;
      case Kind::Back:
        Input::detail::Back();
        break;
      case Kind::Key:
        Input::detail::Key(e.key);
        break;
    }
  }
}

}  // namespace engine::EventSystem
