// 2D physics queries: 1,000 raycasts through a field of 1,000 colliders (a
// grid of boxes and circles on two layers), all hits and the nearest, with
// and without a layer mask, and point tests.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/random/Random.h"

namespace {

constexpr int kColliders = 1000;
constexpr int kRays = 1000;
constexpr int kColumns = 40;  // 40 x 25 cells of 2 x 2 units

// The colliders live in engine-wide state, not in members, so the engine is reset before the grid
// is built and again when the field goes.
struct Field {
  std::vector<engine::Vector2> origins, directions;
  Field() {
    engine::ResetEngine();
    engine::Log::SetConsoleEnabled(false);
    for (int i = 0; i < kColliders; ++i) {
      auto* go = engine::GameObject::Create("Collider");
      // Odd indices go on layer 3 and even ones on layer 10, 500 each. The masks below follow from
      // this: 1 << 3 is 8 and 1 << 10 is 1024.
      go->SetLayer(i % 2 ? 3 : 10);
      // Fills row by row: collider 87 is in column 7 of row 2, at (14, 4).
      go->GetTransform().SetPosition({static_cast<float>(i % kColumns) * 2, static_cast<float>(i / kColumns) * 2});
      // Every third collider is a circle. Both shapes are 1 unit wide on a spacing of 2, so
      // neighbours never touch.
      if (i % 3) go->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
      else go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    }
    // The fixed seed gives each benchmark the same rays, which keeps their times comparable.
    engine::SeededRandom random(7);
    for (int i = 0; i < kRays; ++i) {
      // Spans the grid, 40 * 2 by 25 * 2 units; it has to follow a change of the columns or the
      // collider count.
      origins.push_back({random.Range(0.0f, 80.0f), random.Range(0.0f, 50.0f)});
      directions.push_back({random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)});
    }
    // Done here so that the first timed query does not pay for syncing the new transforms.
    engine::Physics2D::SyncTransforms();
  }
  ~Field() { engine::ResetEngine(); }
};

void BM_RaycastNearest(benchmark::State& state) {
  Field field;
  const auto mask = static_cast<int32_t>(state.range(0));
  for (auto _ : state)
    for (int i = 0; i < kRays; ++i)
      benchmark::DoNotOptimize(engine::Physics2D::Raycast(field.origins[i], field.directions[i], 30, mask));
  // One iteration is 1,000 rays, so 2 ms per iteration means 2 us per ray.
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaycastNearest)->Arg(engine::Physics2D::AllLayers)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_RaycastAll(benchmark::State& state) {
  Field field;
  for (auto _ : state)
    for (int i = 0; i < kRays; ++i)
      benchmark::DoNotOptimize(engine::Physics2D::RaycastAll(field.origins[i], field.directions[i], 30));
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMillisecond);

// Uses the origins alone as points. As the shapes lie apart, a point is inside one collider at
// most.
void BM_OverlapPointAll(benchmark::State& state) {
  Field field;
  for (auto _ : state)
    for (int i = 0; i < kRays; ++i)
      benchmark::DoNotOptimize(engine::Physics2D::OverlapPointAll(field.origins[i], 1024));
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_OverlapPointAll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
