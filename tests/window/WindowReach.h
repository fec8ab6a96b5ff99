#pragma once
// What a person at the window can see and reach, for the window tests: a
// pixel only inside the window, a pointer only inside it, and a target found
// as a person finds it. A target is where its UI element or board piece
// stands on the screen, and is reachable when that rectangle lies wholly
// inside the window, is at least 40 pixels on each side (a fingertip), and
// is what the UI's raycast (or the board's input, for a board piece) hits
// at its middle. Screen points are engine screen points: pixels from the
// window's bottom left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/window/Png.h"

namespace testing_support::WindowReach {

inline constexpr float kFingertip = 40;

inline std::string Describe(engine::Vector2 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}
inline std::string Describe(const engine::Rect& r) {
  return "[" + std::to_string(r.xMin()) + ", " + std::to_string(r.yMin()) + " .. " + std::to_string(r.xMax()) + ", " +
         std::to_string(r.yMax()) + "]";
}

inline void RequireInside(engine::Vector2 screen, int32_t width, int32_t height) {
  if (!(screen.x >= 0 && screen.y >= 0 && screen.x < static_cast<float>(width) && screen.y < static_cast<float>(height)))
    throw std::out_of_range("the point " + Describe(screen) + " is outside the " + std::to_string(width) + " x " +
                            std::to_string(height) + " window");
}
// The pixel column and row (from the top) of a screen point.
inline int32_t PixelX(const engine::PixelBuffer& pixels, float x) {
  RequireInside({x, 0}, pixels.width, pixels.height);
  return static_cast<int32_t>(x);
}
inline int32_t PixelY(const engine::PixelBuffer& pixels, float y) {
  RequireInside({0, y}, pixels.width, pixels.height);
  return pixels.height - 1 - static_cast<int32_t>(y);
}

inline bool Inside(const engine::Rect& r, int32_t width, int32_t height) {
  return r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= static_cast<float>(width) &&
         r.yMax() <= static_cast<float>(height);
}

// The root canvas an element is drawn on, or null.
inline const engine::Canvas* CanvasOf(const engine::GameObject& go) {
  const engine::Canvas* found = nullptr;
  for (const engine::Transform* t = &go.GetTransform(); t; t = t->Parent())
    if (auto* canvas = t->GetGameObject().GetComponent<engine::Canvas>(); canvas && canvas->Enabled()) found = canvas;
  return found;
}

// Where a UI element stands on the screen, through its canvas (over the
// screen or in the world).
inline engine::Rect UiScreenRect(const engine::GameObject& go) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&go.GetTransform());
  const engine::Canvas* canvas = CanvasOf(go);
  if (!rect || !canvas) return {};
  return canvas->CanvasToScreenRect(rect->WorldRect());
}

// Where a world box (its centre and half size) stands on the screen through `camera`.
inline engine::Rect WorldBoxScreenRect(engine::Vector3 centre, engine::Vector2 half, const engine::Camera& camera) {
  engine::Vector3 a = camera.WorldToScreenPoint({centre.x - half.x, centre.y - half.y, centre.z});
  engine::Vector3 b = camera.WorldToScreenPoint({centre.x + half.x, centre.y + half.y, centre.z});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Where a board piece (its collider) stands on the screen through `camera`.
inline engine::Rect BoardScreenRect(const engine::Component& piece, const engine::Camera& camera) {
  const engine::Collider2D* collider = piece.GetGameObject().GetComponent<engine::Collider2D>();
  const engine::Vector3 at = piece.GetTransform().Position();
  const engine::Vector3 scale = piece.GetTransform().LossyScale();
  engine::Vector2 half{0.5f, 0.5f};
  if (auto* circle = dynamic_cast<const engine::CircleCollider2D*>(collider)) {
    const float r = circle->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
    half = {r, r};
  } else if (auto* box = dynamic_cast<const engine::BoxCollider2D*>(collider)) {
    half = {box->Size().x * std::fabs(scale.x) / 2, box->Size().y * std::fabs(scale.y) / 2};
  }
  const engine::Vector2 offset = collider ? collider->Offset() : engine::Vector2{};
  return WorldBoxScreenRect({at.x + offset.x * scale.x, at.y + offset.y * scale.y, at.z}, half, camera);
}

// Where a sprite is drawn on the screen through `camera`: its object's scale
// in world units, about its position.
inline engine::Rect SpriteScreenRect(const engine::SpriteRenderer& sprite, const engine::Camera& camera) {
  const engine::Vector3 scale = sprite.GetTransform().LossyScale();
  return WorldBoxScreenRect(sprite.GetTransform().Position(), {std::fabs(scale.x) / 2, std::fabs(scale.y) / 2},
                            camera);
}

inline ::testing::AssertionResult Sized(const std::string& name, const engine::Rect& r, int32_t width, int32_t height) {
  if (!Inside(r, width, height))
    return ::testing::AssertionFailure() << name << " at " << Describe(r) << " is not wholly inside the " << width
                                         << " x " << height << " window";
  if (r.width < kFingertip || r.height < kFingertip)
    return ::testing::AssertionFailure() << name << " at " << Describe(r) << " is smaller than " << kFingertip
                                         << " px a side";
  return ::testing::AssertionSuccess();
}

// A UI element a person can press: `out` is its screen rectangle.
inline ::testing::AssertionResult Reachable(const engine::GameObject& go, int32_t width, int32_t height,
                                            engine::Rect& out) {
  if (!go.ActiveInHierarchy()) return ::testing::AssertionFailure() << go.GetName() << " is hidden";
  out = UiScreenRect(go);
  if (auto sized = Sized(go.GetName(), out, width, height); !sized) return sized;
  const engine::GameObject* hit = engine::EventSystem::Raycast(out.center());
  const bool ours = hit && (hit == &go || hit->GetTransform().IsChildOf(&go.GetTransform()));
  if (!ours)
    return ::testing::AssertionFailure() << "the UI raycast at the middle of " << go.GetName() << " hits "
                                         << (hit ? hit->GetName() : std::string("nothing"));
  return ::testing::AssertionSuccess();
}

// A board piece a person can press or drop on: what the board's input finds
// at its middle (the physics point test the board's pointer makes) is it.
inline ::testing::AssertionResult ReachableOnBoard(const engine::Component& piece, const engine::Camera& camera,
                                                   int32_t width, int32_t height, engine::Rect& out) {
  const engine::GameObject& go = piece.GetGameObject();
  if (!go.ActiveInHierarchy()) return ::testing::AssertionFailure() << go.GetName() << " is hidden";
  out = BoardScreenRect(piece, camera);
  if (auto sized = Sized(go.GetName(), out, width, height); !sized) return sized;
  if (const engine::GameObject* over = engine::EventSystem::Raycast(out.center()))
    return ::testing::AssertionFailure() << "the UI's " << over->GetName() << " covers " << go.GetName();
  const engine::Vector3 world = camera.ScreenToWorldPoint({out.center().x, out.center().y, 0});
  for (const engine::Collider2D* collider : engine::Physics2D::OverlapPointAll({world.x, world.y}))
    if (&collider->GetGameObject() == &go) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the board's input finds no " << go.GetName() << " at its middle";
}

// Whether `go`, at `at` on the screen, lies wholly outside the viewport of
// a scroll view it is scrolled in: content a scroll view keeps out of sight.
inline bool ScrolledOutOfSight(const engine::GameObject& go, const engine::Rect& at) {
  for (const engine::Transform* above = go.GetTransform().Parent(); above; above = above->Parent()) {
    const auto* scroll = above->GetGameObject().GetComponent<engine::ScrollRect>();
    if (!scroll || !scroll->IsActiveAndEnabled()) continue;
    const engine::GameObject& viewport =
        scroll->viewport ? scroll->viewport->GetGameObject() : scroll->GetGameObject();
    if (!UiScreenRect(viewport).Overlaps(at)) return true;
  }
  return false;
}

// Every text shown on the screen or in the view lies wholly inside the
// window or wholly outside it: none is cut by the window's edge. A text a
// scroll view has moved wholly out of its viewport is not shown.
inline ::testing::AssertionResult NoTextCut(int32_t width, int32_t height) {
  const engine::Rect window{0, 0, static_cast<float>(width), static_cast<float>(height)};
  for (const engine::Text* text : engine::Object::FindObjectsOfType<engine::Text>()) {
    if (!text->Enabled() || !text->GetGameObject().ActiveInHierarchy() || text->GetText().empty() ||
        !CanvasOf(text->GetGameObject()))
      continue;
    const engine::Rect r = UiScreenRect(text->GetGameObject());
    if (ScrolledOutOfSight(text->GetGameObject(), r)) continue;
    if (r.Overlaps(window) && !Inside(r, width, height))
      return ::testing::AssertionFailure() << "the text \"" << text->GetText() << "\" of " << text->GetGameObject().GetName()
                                           << " at " << Describe(r) << " is cut by the window's edge";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support::WindowReach
