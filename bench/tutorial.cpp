// The tutorial engine's costs: a frame with 30 tutorials waiting for their
// triggers and none running, and instantiating a set of 34 templates of ten
// steps each (the templates are read once per process, not per entry).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "game/data/records/CollectionRecords.h"
#include "game/tutorial/TutorialSystem.h"

namespace {

class WaitingHandler final : public ITutorialHandler {
 public:
  void Initialize(TutorialHandlerActions) override {}
  void Dispose() override {}
  static constexpr auto Fields() { return std::tuple{}; }
};

std::shared_ptr<TutorialSystemSO> Set(int count) {
  engine::json::Polymorphic<ITutorialHandler>::Register<WaitingHandler>("WaitingHandler");
  std::string steps = "[";
  for (int i = 0; i < 10; ++i)
    steps += std::string(i ? "," : "") +
             (i % 2 ? R"({"$type":"Checkpoint"})"
                    : R"({"$type":"ConditionalStep","_condition":{"$type":"ANDStepCondition"},"_steps":[{"$type":"Checkpoint"}]})");
  steps += "]";
  auto set = std::make_shared<TutorialSystemSO>();
  for (int i = 0; i < count; ++i) {
    std::string id(engine::json::EnumToString(static_cast<TutorialId>(i)));
    set->Tutorials.push_back(TutorialTemplate::FromText(
        "Tutorials/" + id, R"({"Id":")" + id + R"(","Version":"1.0","Priority":)" + std::to_string(i) +
                               R"(,"_handler":{"$type":"WaitingHandler"},"_steps":)" + steps + "}"));
  }
  return set;
}

struct Scene {
  engine::ManualClock clock;
  engine::Player player;
  TutorialData data;
  TutorialSystem* system = nullptr;
  Scene() {
    engine::ResetEngine();
    engine::Time::SetClock(&clock);
    NewSystem();
  }
  ~Scene() { engine::ResetEngine(); }
  void NewSystem() {
    system = engine::GameObject::Create("Tutorials")->AddComponent<TutorialSystem>();
    system->SetProgressSource([this] { return &data; });
  }
  void Frame() {
    clock.Advance(1.0 / 60.0);
    player.RunFrame();
  }
};

void BM_FrameWith30WaitingTutorials(benchmark::State& state) {
  Scene scene;
  scene.system->Initialize(Set(30));
  scene.Frame();
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_FrameWith30WaitingTutorials);

void BM_InitializeDataOf34Templates(benchmark::State& state) {
  Scene scene;
  auto set = Set(34);
  for (auto _ : state) {
    scene.system->InitializeData(set);
    state.PauseTiming();
    engine::Object::Destroy(&scene.system->GetGameObject());
    scene.Frame();
    scene.data = TutorialData();
    scene.NewSystem();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InitializeDataOf34Templates);

}  // namespace

BENCHMARK_MAIN();
