/*
 * Keeps a list of the enabled canvases and fits root canvases without a camera to the screen.
 * OnEnable adds a canvas to the list and OnDisable takes it out; RootCanvases filters and sorts
 * the list anew on every call, so a change of parent or sorting order needs no bookkeeping. With a
 * camera set, the conversions go through it; without one they return their input, since canvas
 * space is then screen pixels.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Player.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

std::vector<Ref<Canvas>>& EnabledCanvases() {
  static std::vector<Ref<Canvas>> canvases;
  static bool hooked = [] {
    AddResetHook([] { canvases.clear(); });
    return true;
  }();
  (void)hooked;
  return canvases;
}

}  // namespace

RectTransform* Canvas::GetRectTransform() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

bool Canvas::IsRootCanvas() const {
  // The walk starts at the parent, and a disabled canvas up there does not count, so an enabled
  // canvas below it acts as a root.
  for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (auto* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled()) return false;
  return true;
}

void Canvas::SetScaleFactor(float factor) {
  // FitToScreen divides by the factor, so zero or less is ignored and the old factor stays.
  if (factor <= 0) return;
  scaleFactor_ = factor;
  FitToScreen();
}

void Canvas::FitToScreen() {
  RectTransform* rect = GetRectTransform();
  if (!rect || !IsRootCanvas() || worldCamera) return;  // a canvas in the world keeps its own size
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  rect->SetAnchors(Vector2::zero(), Vector2::zero());
  rect->SetPivot({0.5f, 0.5f});
  // On a 1920 by 1080 screen with factor 2 this gives 960 by 540 units, which the scale of 2
  // brings back to full size.
  rect->SetSizeDelta({w / scaleFactor_, h / scaleFactor_});
  rect->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
  rect->SetPosition({w * 0.5f, h * 0.5f, 0});
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screen) const {
  const Camera* camera = worldCamera.Get();
  if (!camera) return screen;
  Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {world.x, world.y};
}

Rect Canvas::CanvasToScreenRect(const Rect& rect) const {
  const Camera* camera = worldCamera.Get();
  if (!camera) return rect;
  Vector3 a = camera->WorldToScreenPoint({rect.xMin(), rect.yMin(), 0});
  Vector3 b = camera->WorldToScreenPoint({rect.xMax(), rect.yMax(), 0});
  // The projected corners may come out swapped, so the minimum and the absolute difference keep
  // the size from going negative.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void Canvas::OnEnable() {
  EnabledCanvases().emplace_back(this);
  FitToScreen();
}

void Canvas::OnDisable() {
  std::erase_if(EnabledCanvases(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& c : EnabledCanvases())
    if (c && c->IsRootCanvas()) roots.push_back(c.Get());
  // An unstable sort could shuffle canvases of equal order, and both drawing and hit order with
  // them.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  return roots;
}

}  // namespace engine
