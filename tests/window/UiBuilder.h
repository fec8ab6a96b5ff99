#pragma once
// Small UI trees for the window's tests: root canvases over the window's
// screen, images and labels placed by centre and size in pixels.
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testing_support {

inline engine::RectTransform& RectOf(engine::GameObject* go) {
  return static_cast<engine::RectTransform&>(go->GetTransform());
}

inline engine::GameObject* RootCanvas(const std::string& name, int32_t sortingOrder = 0) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
  go->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
  return go;
}

// A rectangle centred on its parent's centre + `at`.
inline engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 at,
                               engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent->GetTransform());
  RectOf(go).SetSizeDelta(size);
  RectOf(go).SetAnchoredPosition(at);
  return go;
}

inline engine::Image* ImageAt(const std::string& name, engine::GameObject* parent, engine::Vector2 at,
                              engine::Vector2 size, engine::Color color) {
  auto* image = Box(name, parent, at, size)->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

// A label filling its parent.
inline engine::Text* Label(engine::GameObject* parent, const std::string& text, float fontSize = 40,
                           engine::Color color = engine::Color::white()) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Label", &parent->GetTransform());
  RectOf(go).SetAnchors({0, 0}, {1, 1});
  RectOf(go).SetSizeDelta({0, 0});
  RectOf(go).SetAnchoredPosition({0, 0});
  auto* label = go->AddComponent<engine::Text>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->color = color;
  label->raycastTarget = false;
  return label;
}

// The screen point at an offset from the centre of the 720 x 1280 window.
inline engine::Vector2 FromCentre(float dx, float dy) { return {360 + dx, 640 + dy}; }

}  // namespace testing_support
