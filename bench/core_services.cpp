// Hot paths of the core services: a post on the notification bus, and a tick
// of the timer manager.
#include <benchmark/benchmark.h>

#include "engine/loop/Player.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/time/TimerManager.h"

namespace {

// One post reaching 100 subscribers and one global callback, with a payload
// that carries one value besides the event's name.
void BM_NotifyHundredSubscribers(benchmark::State& state) {
  NotificationService bus;
  auto init = bus.InitializeAsync(nullptr);
  int64_t received = 0;
  std::vector<engine::Subscription> subscriptions;
  for (int i = 0; i < 100; ++i)
    subscriptions.push_back(bus.Subscribe(NotificationGameplay::EntityKilled,
                                          [&](NotificationEventData data) { received += data.GetValue<int>("damage"); }));
  bus.SubscribeGlobal([&](const NotificationEvent&, NotificationEventData) { ++received; });
  NotificationEventData payload;
  payload.SetValue("damage", 3);
  for (auto _ : state) bus.Notify(NotificationGameplay::EntityKilled, payload);
  benchmark::DoNotOptimize(received);
  state.SetItemsProcessed(state.iterations() * 101);
}
BENCHMARK(BM_NotifyHundredSubscribers);

class MemoryStore final : public ITimerSaveStore {
 public:
  TimerSave& Data() override { return data; }
  void Save() override {}
  TimerSave data;
};

// One tick (a real second apart) of 1,000 running timers, none completing.
void BM_TickThousandTimers(benchmark::State& state) {
  engine::ResetEngine();
  engine::ManualClock clock;
  engine::Time::SetClock(&clock);
  engine::Player player;
  MemoryStore store;
  TimerManager manager(store);
  auto init = manager.InitializeAsync(nullptr);
  int64_t updates = 0;
  std::vector<std::shared_ptr<Timer>> timers;
  for (int i = 0; i < 1000; ++i) {
    auto timer = manager.New(engine::TimeSpan::FromDays(30), i % 2 ? "" : "tag" + std::to_string(i));
    timer->OnUpdate([&](Timer&) { ++updates; });
    timers.push_back(timer);
  }
  for (auto _ : state) {
    state.PauseTiming();
    clock.Advance(1.0);
    player.RunFrame();
    state.ResumeTiming();
    manager.Update(0);
  }
  benchmark::DoNotOptimize(updates);
  state.SetItemsProcessed(state.iterations() * 1000);
  engine::ResetEngine();
}
BENCHMARK(BM_TickThousandTimers);

}  // namespace

BENCHMARK_MAIN();
