// The tutorial engine's costs: a frame with 30 tutorials waiting for their
// triggers and none running, instantiating a set of 34 templates of ten steps
// each (the templates are read once per process, not per entry), the input
// interceptor's test of a beginning touch over 1,000 UI elements under three
// canvases, a target lookup among 200 registered ones, and a first-battle
// lesson locking every peg but its target of a full 9 x 6 board (pegs, gears
// and merges) and freeing them again.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/log/Log.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/headless/HeadlessBoardRun.h"
#include "game/data/records/CollectionRecords.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialTargetRegistry.h"
#include "game/tutorial/steps/FirstBattleSteps.h"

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

// Every element covers the touch, so each canvas hands back all of its hits;
// the target is the bottom one of the last canvas: the walk passes over all.
void BM_InterceptorOverThousandElements(benchmark::State& state) {
  Scene scene;
  engine::Screen::SetResolution(1000, 2000);
  auto* interceptor = engine::GameObject::Create("Interceptor")->AddComponent<TutorialInputInterceptor>();
  engine::Button* target = nullptr;
  for (int c = 0; c < 3; ++c) {
    auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas" + std::to_string(c));
    interceptor->_graphicRaycasters.emplace_back(canvasObject->AddComponent<engine::Canvas>());
    for (int i = 0; i < (c == 2 ? 334 : 333); ++i) {
      auto* element = engine::GameObject::CreateWith<engine::RectTransform>("Element", &canvasObject->GetTransform());
      static_cast<engine::RectTransform&>(element->GetTransform()).SetSizeDelta({1000, 2000});
      element->AddComponent<engine::Image>();
      if (c == 2 && i == 0) target = element->AddComponent<engine::Button>();
    }
  }
  interceptor->SetTarget(target);
  int clicks = 0;
  engine::Subscription counted = target->onClick.Subscribe([&clicks] { ++clicks; });
  scene.Frame();
  for (auto _ : state) {
    engine::Input::detail::BeginFrame();
    engine::Input::detail::Down({500, 1000});
    engine::detail::UpdateAll();
  }
  if (clicks != static_cast<int>(state.iterations())) state.SkipWithError("the target was not clicked each time");
}
BENCHMARK(BM_InterceptorOverThousandElements);

void BM_GetTargetAmong200(benchmark::State& state) {
  Scene scene;
  auto* registry = engine::GameObject::Create("Registry")->AddComponent<TutorialTargetRegistry>();
  for (int i = 0; i < 200; ++i)
    registry->Register("UIMenu_Target" + std::to_string(i), engine::GameObject::Create("Target"));
  const std::string id = "UIMenu_Target137";
  for (auto _ : state) benchmark::DoNotOptimize(registry->GetTarget(id));
}
BENCHMARK(BM_GetTargetAmong200);

}  // namespace

// A lesson's own locking, as a lesson does it on a board in front of it.
class BoardLesson final : public AFirstBattleStep {
 public:
  engine::Task<> Execute(TutorialSystem&) override { co_return; }
  void LockAllBut(const engine::Ref<GearPeg>& target) {
    _locked.clear();
    for (const engine::Ref<GearPeg>& peg : AllPegs())
      if (peg != target) {
        LockPegFully(*peg);
        _locked.push_back(peg);
      }
  }
  void UnlockAll() {
    for (const engine::Ref<GearPeg>& peg : _locked)
      if (peg) UnlockPegFully(*peg);
  }
  std::vector<engine::Ref<GearPeg>> Pegs() const { return AllPegs(); }

 private:
  std::vector<engine::Ref<GearPeg>> _locked;
};

void BM_LessonLocksAndFreesA9x6Board(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  HeadlessBoard headless("Board/Grids/Large9x6", 8, 1);
  GearGridController& board = *headless.board;
  for (int32_t column = 0; column < board.NumberColumns(); ++column)
    for (int32_t row = 0; row < board.NumberRows(); ++row)
      if (!board.PegAt(column, row)->GearDisplay) PlaceGear(board, "Board/Gears/GearProductionOne", column, row);
  headless.player.RunFrame();
  BoardLesson lesson;
  const std::vector<engine::Ref<GearPeg>> pegs = lesson.Pegs();
  const engine::Ref<GearPeg> target = pegs[pegs.size() / 2];
  for (auto _ : state) {
    lesson.LockAllBut(target);
    lesson.UnlockAll();
  }
  state.counters["pegs"] = static_cast<double>(pegs.size());
}
BENCHMARK(BM_LessonLocksAndFreesA9x6Board)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
