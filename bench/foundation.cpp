// The framework's hot paths: service lookup, the per-frame fan-out of the update
// service, and tasks completed through the frame pump.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "game/kernel/BaseGameContext.h"
#include "game/kernel/UpdateService.h"

namespace {

// Each N makes a distinct type, so one template fills the registry with as many separately
// looked-up services as a benchmark asks for, although they all return the same name.
template <int N>
struct Service final : Interfaces::IService {
  std::string Name() const override { return "Service"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
};

// The comma fold registers in ascending order: Service<0> goes in first and the highest index
// last.
template <int... N>
void RegisterAll(Services::ServiceLocator& registry, std::integer_sequence<int, N...>) {
  (registry.Add(std::make_unique<Service<N>>()), ...);
}

struct Fixture {
  engine::ManualClock clock;
  engine::Player player;
  BaseGameContext* context;
  Fixture() {
    engine::ResetEngine();
    engine::Time::SetClock(&clock);
    context = engine::GameObject::Create("Context")->AddComponent<BaseGameContext>();
  }
  // The destructor body runs before the members are destroyed, so the engine is reset while the
  // clock handed to SetClock still exists.
  ~Fixture() { engine::ResetEngine(); }
  void Frame() {
    // The clock moves first, so the frame that follows runs at a time 1/60 s later.
    clock.Advance(1.0 / 60.0);
    player.RunFrame();
  }
};

// The first and the last registered of N services (the update service included).
template <int N>
void BM_GetServiceAmong(benchmark::State& state) {
  Fixture f;
  // With N = 39 this adds Service<0> to Service<37>; the update service is the 39th, and Service<N
  // - 2> is the last one added.
  RegisterAll(f.context->Registry(), std::make_integer_sequence<int, N - 1>{});
  for (auto _ : state) {
    benchmark::DoNotOptimize(BaseGameContext::Get<Service<N - 2>>());
    benchmark::DoNotOptimize(BaseGameContext::Get<Service<0>>());
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_GetServiceAmong<39>);
BENCHMARK(BM_GetServiceAmong<200>);

struct Receiver final : IUpdate {
  float total = 0;
  void Update(float dt) override { total += dt; }
};

void BM_FrameWith1000UpdateReceivers(benchmark::State& state) {
  Fixture f;
  // Sized once and never grown, so the pointers registered below stay valid.
  std::vector<Receiver> receivers(1000);
  auto* updates = f.context->Registry().GetService<UpdateService>();
  for (auto& r : receivers) updates->Register(&r);
  for (auto _ : state) f.Frame();
  benchmark::DoNotOptimize(receivers.front().total);
  // The receivers are destroyed before the fixture, so they leave the update service while both
  // still exist.
  for (auto& r : receivers) updates->Unregister(&r);
}
BENCHMARK(BM_FrameWith1000UpdateReceivers);

// The source is taken by value, so the suspended coroutine keeps its own copy. A source set to
// 9999 gives a result of 10000.
engine::Task<int> Waiting(engine::TaskCompletionSource<int> source) { co_return co_await source.GetTask() + 1; }

void BM_10000TasksThroughThePump(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    std::vector<engine::TaskCompletionSource<int>> sources(10000);
    std::vector<engine::Task<int>> tasks;
    tasks.reserve(sources.size());
    for (auto& s : sources) tasks.push_back(Waiting(s));
    for (size_t i = 0; i < sources.size(); ++i) sources[i].SetResult(static_cast<int>(i));
    // The results are set before this frame, which resumes the waiting coroutines; only then is
    // the last task's result read.
    f.Frame();
    benchmark::DoNotOptimize(tasks.back().Result());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_10000TasksThroughThePump)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
