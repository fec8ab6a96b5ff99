#pragma once
// A vertical scroll view for the virtualised lists: a 400 x 400 viewport whose
// content is anchored and pivoted at its top-left corner, and cell callbacks
// that count how many cells were created and which indices were filled.
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineTest.h"

namespace testing_support {

// The component the typed list callbacks see on each cell.
class CellView : public engine::Behaviour {
 public:
  int32_t index = -1;
  int fills = 0;
};

class ScrollTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    view = engine::GameObject::CreateWith<engine::RectTransform>("View");
    Rect(view).SetSizeDelta({400, 400});
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    engine::GameObject* c = engine::GameObject::CreateWith<engine::RectTransform>("Content", &view->GetTransform());
    content = &Rect(c);
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
  }

  static engine::RectTransform& Rect(engine::GameObject* go) {
    return static_cast<engine::RectTransform&>(go->GetTransform());
  }

  // A new cell with a CellView under `parent`.
  CellView* SpawnView(engine::Transform& parent) {
    ++spawned;
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Cell", &parent);
    return go->AddComponent<CellView>();
  }
  void FillView(CellView& cell, int32_t index) {
    cell.index = index;
    ++cell.fills;
    filled.push_back(index);
  }

  // Scrolls to a vertical normalised position (1 = top) and runs a frame, so
  // the scroll view reports the change.
  void ScrollTo(float position) {
    scroll->SetVerticalNormalizedPosition(position);
    Frame();
  }

  engine::GameObject* view = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  int spawned = 0;
  std::vector<int32_t> filled;
};

}  // namespace testing_support
