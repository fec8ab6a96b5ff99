// UI costs per frame: stepping many live tweens, and hit-testing a pointer
// against a large element tree.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/loop/Player.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

using namespace engine;

namespace {

void TweensStepOneFrame(benchmark::State& state) {
  ResetEngine();
  ManualClock clock;
  Time::SetClock(&clock);
  Player player;
  player.RunFrame();
  clock.Advance(1.0 / 60);
  player.RunFrame();  // a frame with elapsed time, so Step moves the tweens
  std::vector<GameObject*> objects;
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = GameObject::Create("tweened");
    // Endless loops keep all 1,000 alive however long the benchmark runs.
    DOLocalMove(go->GetTransform(), {100, 50, 0}, 2).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) Tweens::Step();
  state.counters["tweens"] = Tweens::TotalActiveTweens();
  ResetEngine();
  Time::SetClock(nullptr);
}
BENCHMARK(TweensStepOneFrame);

// 40 panels of 24 rows: 1,000 elements with images, in a grid covering the screen.
void BuildThousandElements() {
  ResetEngine();
  Screen::SetResolution(1080, 1920);
  GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
  root->AddComponent<Canvas>();
  int made = 1;
  for (int p = 0; p < 40 && made < 1000; ++p) {
    GameObject* panel = GameObject::CreateWith<RectTransform>("panel", &root->GetTransform());
    auto& pr = static_cast<RectTransform&>(panel->GetTransform());
    pr.SetSizeDelta({1080, 48});
    pr.SetAnchoredPosition({0, -936.0f + 48.0f * static_cast<float>(p)});
    panel->AddComponent<Image>();
    ++made;
    for (int r = 0; r < 24 && made < 1000; ++r, ++made) {
      GameObject* cell = GameObject::CreateWith<RectTransform>("cell", &panel->GetTransform());
      auto& cr = static_cast<RectTransform&>(cell->GetTransform());
      cr.SetSizeDelta({45, 48});
      cr.SetAnchoredPosition({-517.5f + 45.0f * static_cast<float>(r), 0});
      cell->AddComponent<Image>();
    }
  }
}

const Vector2 kPoints[] = {{540, 960}, {10, 10}, {1070, 1900}, {333, 777}};

// The topmost hit, as a pointer press asks.
void HitTestThousandElements(benchmark::State& state) {
  BuildThousandElements();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Raycast(kPoints[i++ % 4]));
  ResetEngine();
}
BENCHMARK(HitTestThousandElements);

// Every hit: each of the 1,000 rectangles is tested.
void HitTestAllThousandElements(benchmark::State& state) {
  BuildThousandElements();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastAll(kPoints[i++ % 4]));
  ResetEngine();
}
BENCHMARK(HitTestAllThousandElements);

}  // namespace

BENCHMARK_MAIN();
