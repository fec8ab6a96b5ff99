// The tutorial engine's costs: a frame with 30 tutorials waiting for their
// triggers and none running, instantiating a set of 34 templates of ten steps
// each (the templates are read once per process, not per entry), the input
// interceptor's test of a beginning touch over 1,000 UI elements under three
// canvases, a target lookup among 200 registered ones, a first-battle lesson
// locking every peg but its target of a full 9 x 6 board (pegs, gears and
// merges) and freeing them again, and the highlight of the listed gears among
// the 300 cards of a deck screen's scrolled list. Last, an established
// player's entry into the booted game's main menu: its frames, and its own
// work beyond the waits it authors.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <time.h>
#include <unistd.h>

#include "bench/ManualEngine.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/app/boot/BuildList.h"
#include "game/meta/menu/ContextVariables.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/headless/HeadlessBoardRun.h"
#include "game/core/events/NotificationService.h"
#include "game/core/time/Realtime.h"
#include "game/data/CairnManager.h"
#include "game/meta/patches/CompensationPopup.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/collection/ScriptableGear.h"
#include "game/shop/offers/OfferPackTabPopup.h"
#include "game/tutorial/TutorialOverlayTemplate.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/meta/collection/views/IDeckScreenPort.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/tutorial/steps/FirstBattleSteps.h"
#include "game/tutorial/steps/SummonSteps.h"
#include "game/ui/screens/PopupSystem.h"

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

namespace {

// The deck screen's list as the tutorials see it: 300 cards of three gear
// kinds in rows of four, 180 units apart, in a viewport showing seven rows.
class DeckList final : public IDeckScreenPort {
 public:
  explicit DeckList(engine::Transform& canvas) {
    _definitions[0].Id = ItemNames::GearCaveman;
    _definitions[1].Id = ItemNames::GearCoin;
    _definitions[2].Id = ItemNames::GearCorn;
    auto* viewport = engine::GameObject::CreateWith<engine::RectTransform>("Viewport", &canvas);
    _viewport = static_cast<engine::RectTransform*>(&viewport->GetTransform());
    _viewport->SetSizeDelta({720, 1260});
    for (int i = 0; i < 300; ++i) {
      auto* card = engine::GameObject::CreateWith<engine::RectTransform>("Card", &viewport->GetTransform());
      auto& rect = static_cast<engine::RectTransform&>(card->GetTransform());
      rect.SetSizeDelta({160, 160});
      rect.SetAnchoredPosition({-270 + 180.0f * static_cast<float>(i % 4), 540 - 180.0f * static_cast<float>(i / 4)});
      card->AddComponent<engine::Image>();
      _cards.push_back({.gear = std::make_shared<Gear>(_definitions[i % 3], nullptr),
                        .button = card->AddComponent<engine::Button>(),
                        .root = &card->GetTransform()});
    }
  }
  bool IsDeckScreenOpen() const override { return true; }
  engine::Event<bool>& OnDeckScreenShown() override { return _shown; }
  std::shared_ptr<Gear> UpgradingGear() const override { return nullptr; }
  std::vector<TutorialGearCard> GetViews() const override { return _cards; }
  std::vector<TutorialGearCard> GetSlotViews() const override { return {}; }
  void ScrollToGear(const std::shared_ptr<Gear>&, std::function<void()> onComplete, bool) override {
    if (onComplete) onComplete();
  }
  std::optional<TutorialGearCard> GetGearView(const std::shared_ptr<Gear>&) const override { return std::nullopt; }
  bool ScrollToVerticalPosition(float, float, engine::Ease, std::function<void()>) override { return false; }
  const engine::RectTransform* Viewport() const override { return _viewport; }
  bool IsAnimating() const override { return false; }
  engine::Event<>& OnEquipAnimationEnd() override { return _equipEnded; }
  void PlaySlotUnlockAnimation(int32_t) override {}
  engine::Button* ActionViewAddButton() const override { return nullptr; }

 private:
  ScriptableGear _definitions[3];
  engine::RectTransform* _viewport = nullptr;
  std::vector<TutorialGearCard> _cards;
  engine::Event<bool> _shown;
  engine::Event<> _equipEnded;
};

// From the step's start to its end (the scan of the 300 cards and the
// highlight of the visible ones of two listed kinds); the lifted cards are put
// back between runs, untimed.
void BM_HighlightInventoryGearsOver300Cards(benchmark::State& state) {
  bench::ManualEngine scene;
  engine::Screen::SetResolution(720, 1280);
  auto* ui = engine::GameObject::CreateWith<engine::RectTransform>("UI");
  ui->AddComponent<engine::Canvas>();
  TutorialOverlayTemplate::Build(*ui);
  TutorialSystem* system = TutorialOverlayTemplate::CreateSystem();
  DeckList deck(ui->GetTransform());
  TutorialPort<IDeckScreenPort>::Install(&deck);
  HighlightInventoryGears step;
  step._itemNamesToHighlight = {ItemNames::GearCaveman, ItemNames::GearCorn};
  step._waitBeforeHighlight = 0;
  scene.Frame();
  engine::LogCapture log;  // a step that finds no card says so
  int frames = 0;
  for (auto _ : state) {
    engine::Task<> routine = step.Execute(*system);
    while (!routine.IsCompleted()) {
      scene.Frame();
      ++frames;
    }
    state.PauseTiming();
    system->UI()->HideHighlight(false, true);
    system->UI()->CancelPendingHighlight();
    state.ResumeTiming();
  }
  if (log.Count(engine::LogLevel::Warning) > 0) state.SkipWithError("the step highlighted nothing");
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  TutorialPort<IDeckScreenPort>::Uninstall(&deck);
}
BENCHMARK(BM_HighlightInventoryGearsOver300Cards)->Unit(benchmark::kMicrosecond);

double ThreadCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct MenuEntry {
  double entrySeconds = 0;  // the frames of the entry
  double idleSeconds = 0;   // as many idle menu frames after it
  double entryCpuSeconds = 0;  // the main thread's processor time in the entry's frames
  int frames = 0;
  int popupsClosed = 0;
};

// A fresh boot, in a data folder of its own, of a player past the first
// battle with nothing new to be shown (no feature unlocks, no rewards); from
// the frame the main scene is loaded, frames run until the entry sequence has
// completed. The popups the entry opens for the
// player (the packs on offer, a compensation) are closed at once.
MenuEntry EnterTheMenuAsAnEstablishedPlayer() {
  using Clock = std::chrono::steady_clock;
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("brassmoor-bench-tutorial-" + std::to_string(::getpid()))).string();
  MenuEntry entry;
  {
    bench::ManualEngine host([&] {
      std::filesystem::create_directories(folder);
      engine::Application::SetPersistentDataPath(folder);
      Realtime::Configure({.hosts = {}});
      Boot::RegisterBuildList();
    });
    int guard = 0;
    auto started = [] { return BaseGameContext::Instance() && BaseGameContext::Instance()->Startup().IsCompleted(); };
    do host.Frame();  // the context starts on the first frame
    while (!started() && ++guard < 10000);
    CairnManager::Instance()->GetData<GameVariables>()->FirstTutorial = true;
    bool done = false;
    engine::Subscription completion = BaseGameContext::Get<NotificationService>()->Subscribe(
        ContextVariables::MAIN_MENU_SEQUENCE_COMPLETED, [&done](NotificationEventData) { done = true; });
    auto completed = [&done] { return done; };
    while (!engine::SceneManager::GetSceneByName("MainScene").IsLoaded() && ++guard < 10000) host.Frame();
    auto closeEntryPopups = [&entry] {
      if (OfferPackTabPopup* offer = nullptr; Popup::TryGetActive(offer)) {
        offer->Close();
        ++entry.popupsClosed;
      }
      if (CompensationPopup* compensation = nullptr; Popup::TryGetActive(compensation)) {
        compensation->Close();
        ++entry.popupsClosed;
      }
    };
    const auto entryStart = Clock::now();
    const double cpuStart = ThreadCpuSeconds();
    while (!completed() && entry.frames < 3000) {
      closeEntryPopups();
      host.Frame();
      ++entry.frames;
    }
    entry.entrySeconds = std::chrono::duration<double>(Clock::now() - entryStart).count();
    entry.entryCpuSeconds = ThreadCpuSeconds() - cpuStart;
    for (int i = 0; i < 600; ++i) host.Frame();  // the dissolve and the menu's own timers settle
    const auto idleStart = Clock::now();
    for (int i = 0; i < entry.frames; ++i) host.Frame();
    entry.idleSeconds = std::chrono::duration<double>(Clock::now() - idleStart).count();
    if (!completed()) entry.frames = -1;
  }
  std::filesystem::remove_all(folder);
  return entry;
}

// The time is the entry's frames; "own_work_ms" is that less as many idle
// menu frames: the entry sequence's own work beyond its authored waits, and
// "entry_cpu_ms" the main thread's processor time in those frames.
void BM_EstablishedPlayersMenuEntry(benchmark::State& state) {
  MenuEntry last;
  double ownWork = 0;
  double cpu = 0;
  for (auto _ : state) {
    last = EnterTheMenuAsAnEstablishedPlayer();
    if (last.frames < 0) {
      state.SkipWithError("the entry sequence did not complete");
      break;
    }
    state.SetIterationTime(last.entrySeconds);
    ownWork += last.entrySeconds - last.idleSeconds;
    cpu += last.entryCpuSeconds;
  }
  state.counters["frames"] = last.frames;
  state.counters["popups_closed"] = last.popupsClosed;
  state.counters["own_work_ms"] = benchmark::Counter(ownWork * 1000, benchmark::Counter::kAvgIterations);
  state.counters["entry_cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EstablishedPlayersMenuEntry)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
