// The virtualised scroll grid under load: a 10,000-element grid of 4 columns
// scrolled down by one screen per frame for 600 frames (wrapping back to the
// top at the end), each frame a full engine frame in which the scroll view
// reports the move and the grid recycles its fixed pool of cells.
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/lists/ScrollGrid.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

struct GridScene {
  static constexpr int32_t kElements = 10000;
  static constexpr float kViewHeight = 800;  // 8 rows of 100
  engine::ManualClock clock;
  engine::Player player;
  engine::ScrollRect* scroll = nullptr;
  ScrollGrid* grid = nullptr;
  int64_t fills = 0;

  GridScene() {
    engine::ResetEngine();
    engine::Log::SetConsoleEnabled(false);
    engine::Time::SetClock(&clock);
    GameObject* view = GameObject::CreateWith<RectTransform>("View");
    static_cast<RectTransform&>(view->GetTransform()).SetSizeDelta({400, kViewHeight});
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->inertia = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    auto& content = static_cast<RectTransform&>(
        GameObject::CreateWith<RectTransform>("Content", &view->GetTransform())->GetTransform());
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    scroll->content = &content;
    grid = view->AddComponent<ScrollGrid>();
    grid->_scrollRect = scroll;
    grid->_content = &content;
    grid->_cellSize = {100, 100};
    grid->_constraint = GridConstraint::FixedColumnCount;
    grid->_constraintCount = 4;
    grid->_toShow = {18, 21};  // a screen and a half either side of the centre row
    grid->_preWarm = 41;
    grid->Initialize(
        kElements,
        [](engine::Transform& parent) {
          return &static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>("Cell", &parent)->GetTransform());
        },
        [this](RectTransform&, int32_t) { ++fills; });
  }
  ~GridScene() { engine::ResetEngine(); }

  void Frame() {
    clock.Advance(1.0 / 60.0);
    player.RunFrame();
  }
};

void BM_ScrollGridOneScreenPerFrame(benchmark::State& state) {
  GridScene scene;
  const float contentHeight = scene.grid->_content->GetRect().height;
  const float screen = GridScene::kViewHeight / (contentHeight - GridScene::kViewHeight);
  for (auto _ : state) {
    float position = 1;
    for (int frame = 0; frame < 600; ++frame) {
      position -= screen;
      if (position < 0) position = 1;
      scene.scroll->SetVerticalNormalizedPosition(position);
      scene.Frame();
    }
  }
  state.counters["fills/frame"] =
      benchmark::Counter(static_cast<double>(scene.fills) / 600.0, benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(BM_ScrollGridOneScreenPerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
