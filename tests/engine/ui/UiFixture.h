#pragma once
// Builds small UI trees for tests: a root canvas covering a 1000 x 2000 pixel
// screen at scale 1, and image elements placed by centre and size.
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/EngineTest.h"

namespace testing_support {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(1000, 2000);
    canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
  }

  static engine::RectTransform& RectOf(engine::GameObject* go) {
    return static_cast<engine::RectTransform&>(go->GetTransform());
  }
  engine::RectTransform& Root() { return RectOf(canvasObject); }

  // A plain rectangle (no graphic) under `parent`, centred on its parent's centre + `at`.
  engine::GameObject* Box(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                           engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto& rect = RectOf(go);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return go;
  }
  // The same with an image that takes pointer hits.
  engine::GameObject* ImageAt(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                              engine::Vector2 size) {
    engine::GameObject* go = Box(name, parent, at, size);
    go->AddComponent<engine::Image>();
    return go;
  }
  // Screen point of a position relative to the screen centre.
  static engine::Vector2 Screen(float dx, float dy) { return {500 + dx, 1000 + dy}; }

  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace testing_support
