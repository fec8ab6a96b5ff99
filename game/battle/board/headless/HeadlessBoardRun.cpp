#include "game/battle/board/headless/HeadlessBoardRun.h"

#include <cmath>
#include <optional>

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/battle/board/BoardTemplates.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/flow/GameStateManager.h"

namespace {
constexpr double StepsPerSecond = 60;
// Fixed steps of shop phase before the fight: the chain values settle in the first.
constexpr int64_t ShopSteps = 1;

// Starts the fight at an exact fixed step, whatever the frame rate: a state
// set between frames would land after a different number of steps at 30 and
// at 144 frames per second. Created before the board, so in its step it runs first.
class FightStart final : public engine::Behaviour {
 public:
  GearGridController* board = nullptr;
  GameStateManager* states = nullptr;

 protected:
  void FixedUpdate() override {
    if (started || board->SimulationSteps() != ShopSteps) return;
    started = true;
    states->SetGameState(GameStateManager::GameState::Combat);
  }

 private:
  bool started = false;
};
}  // namespace

HeadlessBoard::HeadlessBoard(const std::string& grid, int32_t spinners, uint32_t seed) {
  engine::ResetEngine();
  engine::Time::SetClock(&clock);
  engine::Time::SetFixedDeltaTime(static_cast<float>(1 / StepsPerSecond));
  BoardTemplates::RegisterAll();
  states = engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
  board = engine::GameObject::Create("Board")->AddComponent<GearGridController>();
  board->SetBattleContext(&context);
  board->SetSeed(seed);
  context.board = board;
  context.level.NumberOfSpinners = spinners;
  if (std::optional<ScriptableGridData> data = ScriptableGridData::Load(grid)) board->defaultGridData = *data;
  states->SetGameState(GameStateManager::GameState::Store);
  board->Initialize();
}

HeadlessBoard::~HeadlessBoard() {
  engine::ResetEngine();
  engine::Time::SetClock(nullptr);
}

void HeadlessBoard::Frame(double seconds) {
  clock.Advance(seconds);
  player.RunFrame();
}

GearController* PlaceGear(GearGridController& board, const std::string& templatePath, int32_t column, int32_t row) {
  GearPeg* peg = board.TryGetPegFromIndex({column, row});
  const engine::Prefab* prefab = engine::Templates::Find(templatePath);
  if (!peg || !prefab || peg->GearDisplay) {
    engine::Log::Error("Cannot place " + templatePath + " at (" + std::to_string(column) + ", " +
                       std::to_string(row) + ")");
    return nullptr;
  }
  auto* gear = engine::Instantiate<GearController>(*prefab);
  if (!gear) return nullptr;
  gear->SetCurrentGearHolder(peg);
  gear->JumpToPosition();
  return gear;
}

HeadlessBoardRunResult RunHeadlessBoard(const HeadlessBoardRunOptions& options) {
  engine::Clock& previousClock = engine::Time::GetClock();
  engine::ResetEngine();
  engine::ManualClock clock;
  engine::Time::SetClock(&clock);
  engine::Time::SetFixedDeltaTime(static_cast<float>(1 / StepsPerSecond));
  BoardTemplates::RegisterAll();

  HeadlessBoardContext context;
  context.level.NumberOfSpinners = options.spinners;
  if (options.configure) options.configure(context);

  auto* states = engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
  auto* fightStart = engine::GameObject::Create("FightStart")->AddComponent<FightStart>();
  auto* board = engine::GameObject::Create("Board")->AddComponent<GearGridController>();
  fightStart->board = board;
  fightStart->states = states;
  board->SetBattleContext(&context);
  board->SetSeed(options.seed);
  context.board = board;
  if (std::optional<ScriptableGridData> grid = options.gridData ? options.gridData : ScriptableGridData::Load(options.grid))
    board->defaultGridData = *grid;

  engine::Player player;
  HeadlessBoardRunResult result;
  states->SetGameState(GameStateManager::GameState::Store);
  board->Initialize();
  if (options.arrange) options.arrange(*board);
  // A frame that takes no time starts every object before the first step.
  player.RunFrame();
  const double frame = 1 / options.framesPerSecond;
  const auto steps = static_cast<int64_t>(std::llround(options.seconds * StepsPerSecond));
  while (board->SimulationSteps() < ShopSteps + steps) {
    clock.Advance(frame);
    player.RunFrame();
    ++result.frames;
    if (options.afterFrame) options.afterFrame(*board);
  }
  // A slow frame may run past the end: its extra steps are not part of the run.
  result.steps = steps;
  for (HeadlessSpawn& spawn : context.spawns)
    if (spawn.step < ShopSteps + steps) {
      spawn.step -= ShopSteps;
      result.spawns.push_back(std::move(spawn));
    }
  engine::ResetEngine();
  engine::Time::SetClock(&previousClock);
  return result;
}
