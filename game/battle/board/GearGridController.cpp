/*
 * Turns a level's grid data into a peg array, fills the pegs with gears and then runs the battle
 * queries, placements and rotation walks on that array. The first simulated step past the pregame
 * states, or an earlier query that builds on demand, triggers the one build. From then on a change
 * on a peg comes back through its subscription and fans out to the gears, then to outside
 * listeners. The recursive RotatePeg is the core of the chain logic: the same walk either turns
 * meshed gears or, in search mode, just collects them for the production and placement tests.
 */
#include "game/battle/board/GearGridController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridControllerHelpers.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearSpawnerController.h"
#include "game/battle/board/GearSpinnerController.h"
#include "game/battle/board/GearTroopSpawnerController.h"
#include "game/battle/board/ICustomGearInformationReceiver.h"
#include "game/battle/board/IBoardBattleContext.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/core/utilities/SceneSingleton.h"
#include "game/battle/flow/IBattleAnalytics.h"
#include "game/kernel/ContextLookup.h"

namespace {

// The largest size step the scale polynomial is made for: beyond it the
// polynomial falls to 0 near 8 and below 0 after, which would mirror the board.
constexpr int32_t MaxScaleStep = 7;

void PassInformation(engine::GameObject& object, const std::vector<std::string>& information, GearPeg* peg) {
  for (const auto& component : object.Components())
    if (auto* receiver = dynamic_cast<ICustomGearInformationReceiver*>(component.get()))
      receiver->InformationReceived(information, peg);
}
}  // namespace

GearGridController* GearGridController::Instance() { return SceneSingleton<GearGridController>::Instance(); }

IBoardBattleContext* GearGridController::CurrentBattleContext() {
  GearGridController* board = Instance();
  return board ? board->BattleContext() : nullptr;
}

// A duplicate board fails the claim and returns before it registers, so it has no peg parent
// either. SpawnGrid places its pegs under that parent, so Awake must have run before a build.
void GearGridController::Awake() {
  if (!SceneSingleton<GearGridController>::Claim(this)) return;
  BoardPort::Register(this);
  pegSpawningTransform = &engine::GameObject::Create("Pegs", &GetTransform())->GetTransform();
}

void GearGridController::OnDestroy() {
  // Only the registered board is removed: a destroyed duplicate leaves the live one.
  BoardPort::Unregister(this);
}

int32_t GearGridController::PlayerLevel() const { return battleContext ? battleContext->PlayerLevelForLogs() : 0; }

// The worse overrun of the two sides sets the step, and a board within 6 x 4 gets step 0 and scale
// 1. An 8 x 5 board overruns by 2 and 1, so the step is 2 and the scale is 1 - 0.4094 + 0.1448 -
// 0.0264 = 0.709.
float GearGridController::BoardScale(int32_t columns, int32_t rows) {
  int32_t b = std::max({0, columns - 6, rows - 4});
  if (b > MaxScaleStep) {
    engine::Log::Error("A board of " + std::to_string(columns) + " x " + std::to_string(rows) +
                       " is larger than supported; it is drawn at the smallest scale");
    b = MaxScaleStep;
  }
  const auto f = static_cast<float>(b);
  return 1 - 0.2047f * f + 0.0362f * f * f - 0.0033f * f * f * f;
}

void GearGridController::Initialize() {
  if (didInitialize) return;
  // Set before the build, not after: queries such as GetAllPegs, TryGetPegFromIndex and the
  // rotation walk call Initialize themselves, and one that runs while the grid is being filled
  // must not start a second build.
  didInitialize = true;
  SpawnLevelGrid();
  if (IBattleAnalytics* analytics = ContextLookup::Find<IBattleAnalytics>()) {
    std::vector<GearPeg*> pegs;
    GetAllPegs(pegs);
    analytics->RegisterStaticGears(pegs);
  }
}

// Picks the grid in three stages: a random puzzle candidate, the ignore list that can drop it, and
// the configuration gate that decides whether it is played. Spinners are scattered on the default
// grid only; a puzzle grid that loads returns before that step.
void GearGridController::SpawnLevelGrid() {
  const BoardLevelSetup level = battleContext ? battleContext->CurrentLevel() : BoardLevelSetup{};
  std::optional<std::string> candidate;
  // The draw comes before the ignore check, so a level with puzzle grids uses up one random number
  // even when its candidate is then dropped. Moving the draw would shift the later draws of the
  // same seed.
  if (!level.CustomLevelGrids.empty())
    candidate = level.CustomLevelGrids[static_cast<size_t>(
        random.Range(0, static_cast<int32_t>(level.CustomLevelGrids.size())))];
  const ABTestingPuzzlesConfig defaults;
  const ABTestingPuzzlesConfig& puzzles = battleContext ? battleContext->PuzzlesConfig() : defaults;
  const auto& ignored = puzzles.LevelIndicesToIgnore;
  // An index of -1 skips the list, so such a level keeps its candidate whatever the list holds.
  if (level.FlatLevelIndex != -1 && std::find(ignored.begin(), ignored.end(), level.FlatLevelIndex) != ignored.end())
    candidate.reset();
  // Recorded before the gate and the load, so CustomLevelGrid() can name a grid that was not the
  // one built.
  customLevelGrid = candidate;

  // With a config value of 1, a level that asks for 2 gets the default board, while levels that
  // ask for 0 or 1 may play their puzzle.
  if (candidate && puzzles.PuzzleConfigValue >= level.PuzzleConfiguration) {
    if (std::optional<ScriptableGridData> puzzle = ScriptableGridData::Load(*candidate)) {
      SpawnGrid(*puzzle);
      return;
    }
    // An unreadable puzzle grid (logged by the loader) falls back to the default board.
  }
  SpawnGrid(defaultGridData);
  ScatterSpinners(level.NumberOfSpinners);
}

// Collects the empty pegs that accept spinners in row-major order, shuffles them with the board's
// generator and fills the first ones. The shuffle runs before the template and the count are
// looked at, so its draws are spent even when no spinner is placed.
void GearGridController::ScatterSpinners(int32_t numberOfSpinners) {
  std::vector<GearPeg*> candidates;
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column)
      if (GearPeg* peg = PegAt(column, row); peg && peg->CanSpawnSpinner && !peg->GearDisplay)
        candidates.push_back(peg);
  // Each element in turn is taken out and put back at a draw over the shortened list.
  for (size_t index = 0; index < candidates.size(); ++index) {
    GearPeg* element = candidates[index];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    const int32_t at = random.Range(0, static_cast<int32_t>(candidates.size()) - 1);
    candidates.insert(candidates.begin() + at, element);
  }
  const engine::Prefab* prefab = engine::Templates::Find(spinnerPrefab);
  if (!prefab) {
    if (numberOfSpinners > 0) engine::Log::Error("No spinner template at " + spinnerPrefab);
    return;
  }
  // The request is raised to at least 0 before the cast, since -1 as a size_t would become a huge
  // count. Asking for 5 with 3 candidates places 3.
  const auto count = std::min<size_t>(candidates.size(), static_cast<size_t>(std::max(numberOfSpinners, 0)));
  for (size_t i = 0; i < count; ++i)
    if (auto* spinner = engine::Instantiate<GearController>(*prefab)) PlaceOn(spinner, candidates[i]);
}

// Assigns the peg and then moves the gear there at once. The random placements below call
// SetCurrentGearHolder alone, without this jump.
void GearGridController::PlaceOn(GearController* gear, GearPeg* peg) {
  gear->SetCurrentGearHolder(peg);
  gear->JumpToPosition();
}

// Builds in a fixed order: create all pegs, subscribe and configure them, scale and centre the
// layout, then add the gears. Each stage relies on the one before; gears, for instance, jump to
// their pegs and so need the final peg positions.
void GearGridController::SpawnGrid(const ScriptableGridData& data) {
  columns = data.Columns();
  rows = data.Rows();
  const float scale = BoardScale(columns, rows);
  allPegs.assign(static_cast<size_t>(columns * rows), nullptr);
  didBuildArray = true;

  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column) {
      const std::string& path = data.Cell(column, row).PegObject;
      // An empty path is an intended hole and stays null without a log, unlike a path that yields
      // no peg.
      if (path.empty()) continue;
      const engine::Prefab* prefab = engine::Templates::Find(path);
      engine::GameObject* object = prefab ? engine::Instantiate(*prefab, pegSpawningTransform) : nullptr;
      GearPeg* peg = object ? object->GetComponent<GearPeg>() : nullptr;
      if (!peg) {
        engine::Log::Error("Grid cell (" + std::to_string(column) + ", " + std::to_string(row) +
                           ") names no peg template: " + path);
        if (object) engine::Object::Destroy(object);
        continue;
      }
      engine::Transform& t = object->GetTransform();
      // Offsets are added to the template's own local position, and rows grow downwards, so row 0
      // is the top one. Positions are in unscaled units here; the parent's scale shrinks the
      // spacing later.
      t.SetLocalPosition(t.LocalPosition() + engine::Vector3{static_cast<float>(column) * offsetPerPeg,
                                                             -static_cast<float>(row) * offsetPerPeg, 0});
      Cell(column, row) = peg;
      peg->Cell = {column, row};
      const bool border = column == 0 || column == columns - 1 || row == 0 || row == rows - 1;
      // Cell (1, 1) qualifies in a 6 x 4 grid, (1, 2) fails on its odd sum and (0, 2) lies on the
      // border. Cells with an even sum never touch along an edge, so scattered spinners do not end
      // up directly beside each other.
      peg->CanSpawnSpinner = (column + row) % 2 == 0 && !border;
      peg->scaleMultiplier *= scale;
    }

  // A second pass, so that the array already holds every peg when the information is handed out
  // and a receiver can look up pegs in later cells too.
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column) {
      GearPeg* peg = PegAt(column, row);
      if (!peg) continue;
      // Cells alternate like a chessboard: (2, 2) keeps rotation 0, while (2, 3) has an odd sum
      // and starts 22.3 degrees round with the default setting.
      peg->defaultRotation = rotationOffsetPer * static_cast<float>((column + row) % 2);
      // Subscribed before any gear is placed further down, so the changes caused by filling the
      // board already reach GearChanged.
      pegSubscriptions.push_back(peg->OnGearChanged.Subscribe([this](GearController* gear) { GearChanged(gear); }));
      PassInformation(peg->GetGameObject(), GearInformation::Split(data.Cell(column, row).PegInformation), peg);
      // A peg that refused its information is gone: the cell is a hole.
      if (peg->IsDestroyed()) Cell(column, row) = nullptr;
    }

  engine::Vector3 s = pegSpawningTransform->LocalScale();
  // Scaling the parent shrinks spacing and pegs together. At the 8 x 5 scale of 0.709, the default
  // spacing of 1.4131 comes out at about 1.00. It has to precede the centring, which reads world
  // positions.
  pegSpawningTransform->SetLocalScale({s.x * scale, s.y * scale, s.z * scale});

  // Centre the mean peg position on the target (the layout is settled now, so
  // nothing waits for a frame).
  float sumX = 0, sumY = 0;
  // Holes are left out of the mean, so an irregular layout is centred on its pegs and not on the
  // grid rectangle. The count also guards the division when no cell got a peg.
  int32_t count = 0;
  for (GearPeg* peg : allPegs)
    if (peg) {
      sumX += peg->GetTransform().Position().x;
      sumY += peg->GetTransform().Position().y;
      ++count;
    }
  if (count > 0) {
    const engine::Vector3 delta{middleTargetPosition.x - sumX / static_cast<float>(count),
                                middleTargetPosition.y - sumY / static_cast<float>(count), 0};
    for (GearPeg* peg : allPegs)
      if (peg) peg->GetTransform().Translate(delta);
  }

  const double required = battleContext ? battleContext->RequiredPlayerPower() : 0;
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column) {
      const ScriptableGridData::PegGears& cell = data.Cell(column, row);
      if (cell.GearObject.empty()) continue;
      // The peg is read from the array again, because one that was removed while taking its
      // information has become a hole by now.
      GearPeg* peg = PegAt(column, row);
      const engine::Prefab* prefab = engine::Templates::Find(cell.GearObject);
      if (!peg || !prefab) {
        engine::Log::Error("Grid cell (" + std::to_string(column) + ", " + std::to_string(row) + ") cannot hold " +
                           cell.GearObject + (peg ? ": no such template" : ": the cell has no peg"));
        continue;
      }
      engine::GameObject* object = engine::Instantiate(*prefab);
      if (auto* gear = object->GetComponent<GearController>()) {
        if (!cell.ScriptableGear.empty()) gear->ScriptableGearId = cell.ScriptableGear;
        // Gears of the grid start at an eighth of the required player power: 80 required gives 10.
        // Without a battle side the power is 0.
        gear->SetPower(required * 0.125);
        // Id and power are set first, so the change notice that placement sets off finds the gear
        // already configured.
        PlaceOn(gear, peg);
        if (cell.LockType != GearLockType::NotLocked) gear->AddLock(this, cell.LockType, true, true);
      }
      // Handed over last, when the gear sits on its peg and carries its lock. An object without a
      // GearController still receives its information, but is neither placed nor locked.
      PassInformation(*object, GearInformation::Split(cell.GearInformation), peg);
    }
}

// Each gear flushes its pending production value just before its own change handler runs, and
// outside listeners hear of the change after all gears have. A null argument means that a gear or
// a peg left.
void GearGridController::GearChanged(GearController* gear) {
  ForEachGear([](GearController* each) {
    if (!each) return;
    if (auto* updater = dynamic_cast<IGearProductionUpdater*>(each)) updater->TriggerPendingValueUpdate();
    each->OnGearChanged();
  });
  OnGearChangedOnBoard.Invoke(gear);
}

void GearGridController::RemovePeg(GearPeg* peg) {
  auto cell = std::find(allPegs.begin(), allPegs.end(), peg);
  // The null test matters: holes are null entries, so a search for a null peg would find one and
  // start a needless fan-out. The cell is set to null and not erased, because erasing would shift
  // the flat index of the cells behind it.
  if (!peg || cell == allPegs.end()) return;
  *cell = nullptr;
  GearChanged(nullptr);
}

GearPeg* GearGridController::PegAt(int32_t column, int32_t row) const {
  // The bounds test must look at both coordinates, as the flat index alone cannot tell: with 4
  // rows, (0, 4) would give 4, which is the cell (1, 0).
  if (!InGrid(column, row)) return nullptr;
  return allPegs[static_cast<size_t>(column * rows + row)];
}

void GearGridController::GetAllPegs(std::vector<GearPeg*>& pegs) {
  Initialize();
  for (GearPeg* peg : allPegs)
    if (peg) pegs.push_back(peg);
}

void GearGridController::GetAllGearsOnBoard(std::vector<GearController*>& gears) {
  Initialize();
  for (GearPeg* peg : allPegs)
    if (peg && peg->GearDisplay) gears.push_back(peg->GearDisplay);
}

std::vector<GearPeg*> GearGridController::GetAllPegsInColumn(int32_t column) const {
  std::vector<GearPeg*> pegs;
  for (int32_t row = 0; row < rows; ++row)
    if (GearPeg* peg = PegAt(column, row)) pegs.push_back(peg);
  return pegs;
}

std::vector<GearPeg*> GearGridController::GetAllPegsInRow(int32_t row) const {
  std::vector<GearPeg*> pegs;
  for (int32_t column = 0; column < columns; ++column)
    if (GearPeg* peg = PegAt(column, row)) pegs.push_back(peg);
  return pegs;
}

// On failure the index is set to (0, 0), which is also a real cell, so callers must go by the
// return value.
bool GearGridController::TryGetIndexFromPeg(const GearPeg* peg, Vector2Int& index) const {
  // The peg knows its cell; the board confirms it is still that cell's peg.
  if (peg && PegAt(peg->Cell.x, peg->Cell.y) == peg) {
    index = peg->Cell;
    return true;
  }
  index = {0, 0};
  return false;
}

GearPeg* GearGridController::TryGetPegFromIndex(Vector2Int index) {
  Initialize();
  return PegAt(index.x, index.y);
}

// Finds the closest peg in x and y, whether or not it holds a gear, then accepts it only within
// the distance limit; a peg exactly at the limit still counts. On failure the out parameter is
// null.
bool GearGridController::TryGetNearestPeg(engine::Vector2 position, GearPeg*& peg) {
  Initialize();
  peg = nullptr;
  float best = 0;
  GearPeg* nearest = nullptr;
  // Column-major, first of equal distances kept.
  for (GearPeg* candidate : allPegs) {
    if (!candidate) continue;
    const engine::Vector3 at = candidate->GetTransform().Position();
    const float distance = std::hypot(at.x - position.x, at.y - position.y);
    if (!nearest || distance < best) {
      nearest = candidate;
      best = distance;
    }
  }
  if (!nearest || best > nearestPegDistanceChecker) return false;
  peg = nearest;
  return true;
}

// Counts locked pegs as long as they are empty, whereas the random placements skip them, so a
// count above 0 does not promise that a gear can be placed.
int32_t GearGridController::GetFreeSpaceCount() const {
  return static_cast<int32_t>(std::count_if(allPegs.begin(), allPegs.end(),
                                            [](const GearPeg* peg) { return peg && !peg->GearDisplay; }));
}

bool GearGridController::HasProduction() const {
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column)
      if (GearPeg* peg = PegAt(column, row))
        if (auto* producer = dynamic_cast<GearSpawnerController*>(peg->GearDisplay);
            producer && producer->LastDisplayValue() > 0)
          return true;
  return false;
}

float GearGridController::GetTroopSpawnerProduction() const {
  float sum = 0;
  ForEachGear([&sum](GearController* gear) {
    if (auto* troops = dynamic_cast<GearTroopSpawnerController*>(gear)) sum += troops->LastDisplayValue();
  });
  return sum;
}

bool GearGridController::TryPlaceGearRandomly(const std::string& gearPath, bool force) {
  const engine::Prefab* prefab = engine::Templates::Find(gearPath);
  auto* gear = prefab ? engine::Instantiate<GearController>(*prefab) : nullptr;
  if (!gear) {
    engine::Log::Error("No gear template at " + gearPath);
    return false;
  }
  if (TryPlaceGearRandomly(gear, force)) return true;
  engine::Object::Destroy(&gear->GetGameObject());
  return false;
}

void GearGridController::OpenShop(std::function<void()> startFight) {
  if (startFight) startFight();
}

// Calls the action once per peg, not per gear: an empty peg passes null, so actions must test
// their argument.
void GearGridController::ForEachGear(const std::function<void(GearController*)>& action) const {
  for (GearPeg* peg : allPegs)
    if (peg) action(peg->GearDisplay);
}

// A failed call leaves the gear without a peg and still alive; the overload that takes a path
// destroys the gear it created in that case.
bool GearGridController::TryPlaceGearRandomly(GearController* gear, bool force) {
  if (!gear) return false;
  return TryFindValidPegForPlacement(gear, random.Range(0, rows), force);
}

// Walks the rows from startRow with wrap-around and starts each at a random column, so every cell
// is tried once. With 6 columns and a start of 4 the order is 4, 5, 0, 1, 2, 3. A cell needs a
// free, unlocked peg beside a producing chain; only when none exists does force drop the chain
// condition.
bool GearGridController::TryFindValidPegForPlacement(GearController* gear, int32_t startRow, bool force) {
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t a = random.Range(0, columns);
    for (int32_t j = 0; j < columns; ++j) {
      const int32_t column = (a + j) % columns, row = (startRow + i) % rows;
      GearPeg* peg = PegAt(column, row);
      if (peg && !peg->GearDisplay && !peg->Locked && CheckAdjacentPegsForSpawner(column, row)) {
        gear->SetCurrentGearHolder(peg);
        return true;
      }
    }
  }
  return force && TryRandomForcePlacement(gear);
}

// Needs a spawner whose last displayed value is above 0. The links can be read without a null test
// because the walk adds only pegs that hold a gear.
bool GearGridController::IsProducingChain(GearPeg* peg) {
  for (GearPeg* link : FindChain(peg))
    if (auto* producer = dynamic_cast<GearSpawnerController*>(link->GearDisplay);
        producer && producer->LastDisplayValue() > 0)
      return true;
  return false;
}

// Tests each occupied neighbour's whole chain, so a cell qualifies even when the producing gear
// itself is several links away.
bool GearGridController::CheckAdjacentPegsForSpawner(int32_t x, int32_t y) {
  static constexpr Vector2Int offsets[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  for (Vector2Int offset : offsets)
    if (GearPeg* neighbour = PegAt(x + offset.x, y + offset.y); neighbour && neighbour->GearDisplay)
      if (IsProducingChain(neighbour)) return true;
  return false;
}

bool GearGridController::TryRandomForcePlacement(GearController* gear) {
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t a = random.Range(0, columns);
    // Column and row advance together, which makes each walk a diagonal. On a 2 x 2 board with
    // starts 0 and 1, both walks visit (0, 0) and (1, 1) and miss the other two cells, so the full
    // scan below is needed.
    for (int32_t j = 0; j < columns; ++j) {
      GearPeg* peg = PegAt((a + j) % columns, (i + j) % rows);
      if (peg && !peg->GearDisplay && !peg->Locked) {
        gear->SetCurrentGearHolder(peg);
        return true;
      }
    }
  }
  // The diagonal walks need not visit every cell; a forced gear (often paid
  // for) must still find any free cell that exists.
  for (GearPeg* peg : allPegs)
    if (peg && !peg->GearDisplay && !peg->Locked) {
      gear->SetCurrentGearHolder(peg);
      return true;
    }
  return false;
}

// The board's own generator is passed to the helper, so the choice of cell follows the battle's
// seed.
void GearGridController::TrySpawnCustomGear(const std::string& gearGUID) {
  std::optional<Vector2Int> position;
  if (!GearGridControllerHelpers::TryPegIndexForDiamondGear(*this, random, position)) return;
  SpawnCustomObjectToBoard(gemGearPrefab, {gearGUID}, *position);
  ++numberOfCustomGearsSpawned;
}

engine::GameObject* GearGridController::SpawnCustomObjectToBoard(const std::string& templatePath,
                                                                const std::vector<std::string>& customInformation,
                                                                Vector2Int position) {
  GearPeg* peg = TryGetPegFromIndex(position);
  const engine::Prefab* prefab = engine::Templates::Find(templatePath);
  if (!peg || !prefab) {
    engine::Log::Error("Cannot spawn " + templatePath + " at (" + std::to_string(position.x) + ", " +
                       std::to_string(position.y) + ") | Level " + std::to_string(PlayerLevel()) +
                       (peg ? ": no such template" : ": no peg there"));
    return nullptr;
  }
  engine::GameObject* object = engine::Instantiate(*prefab);
  if (auto* gear = object->GetComponent<GearController>()) {
    gear->SetPower(battleContext ? battleContext->MaximumGearPower() : 0);
    PlaceOn(gear, peg);
    gear->AddLock(this, GearLockType::PermanentLocked, true, true);
  }
  // Comes after placement and locking, so receivers meet a gear that already has its peg. As in
  // the grid build, an object without a GearController gets only the information.
  PassInformation(*object, customInformation, peg);
  return object;
}

// The pegs light up with the first highlighter and go dark when RemoveHighlighter takes out the
// last, so several gears can ask at once. A gear is listed once however often it is added, and a
// single removal ends its request.
void GearGridController::AddHighlighter(GearController* gear) {
  if (!gear || std::find(allHighlighters.begin(), allHighlighters.end(), gear) != allHighlighters.end()) return;
  if (allHighlighters.empty())
    for (int32_t row = 0; row < rows; ++row)
      for (GearPeg* peg : GetAllPegsInRow(row)) peg->SetHighlightStatus(true);
  allHighlighters.push_back(gear);
}

void GearGridController::RemoveHighlighter(GearController* gear) {
  auto it = std::find(allHighlighters.begin(), allHighlighters.end(), gear);
  if (it == allHighlighters.end()) return;
  allHighlighters.erase(it);
  if (allHighlighters.empty())
    for (GearPeg* peg : allPegs)
      if (peg) peg->SetHighlightStatus(false);
}

void GearGridController::MuteGearRotation(bool mute) {
  ForEachGear([mute](GearController* gear) {
    if (gear) gear->MuteRotateAudio(mute);
  });
}

void GearGridController::ActivateSpeedBurst(float duration, float speedMultiplier) {
  for (int32_t row = 0; row < rows; ++row)
    for (GearPeg* peg : GetAllPegsInRow(row))
      if (auto* spinner = dynamic_cast<GearSpinnerController*>(peg->GearDisplay))
        spinner->TriggerFullPower(duration, speedMultiplier);
}

void GearGridController::SetAllGearsVisible(bool visible) {
  ForEachGear([visible](GearController* gear) {
    if (gear) gear->GetGameObject().SetActive(visible);
  });
}

// Depth-first walk over meshed gears. It stops at empty pegs and at gears that do not turn with
// neighbours, and ignoreList is both the visited set and the result: pegs are added in the order
// reached, the starting peg first.
void GearGridController::RotatePeg(GearPeg* peg, bool clockwise, GearPeg* previousPeg, GearPeg* startingPeg,
                                   std::vector<GearPeg*>& ignoreList, bool isPsudoCheck) {
  if (!peg || !peg->GearDisplay || !peg->GearDisplay->RotateWithNeighbors()) return;
  if (std::find(ignoreList.begin(), ignoreList.end(), peg) != ignoreList.end()) return;
  GearController* gear = peg->GearDisplay;
  GearController* previous = previousPeg ? previousPeg->GearDisplay : nullptr;
  // The starting peg is taken without validation, as its previous peg may be null or not part of
  // the mesh. Any other link needs the consent of both gears.
  const bool accepted =
      peg == startingPeg || (gear->ValidateRotation(previousPeg) && previous && previous->ValidateRotation(peg));
  // A refused peg is not put on the ignore list, so another neighbour in the same walk may still
  // reach it and be accepted.
  if (!accepted) {
    if (!isPsudoCheck) gear->TryWiggle(clockwise ? -10.0f : 10.0f);
    return;
  }
  Initialize();
  // Must come before the recursion: the neighbours look back at this peg, and without the entry
  // two meshed gears would call each other endlessly.
  ignoreList.push_back(peg);
  static constexpr Vector2Int neighbours[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // above, below, left, right
  for (Vector2Int offset : neighbours) {
    // The direction flips at each link. On a square grid all paths between two cells have the same
    // parity, so a gear turns the same way whichever path reaches it first.
    GearPeg* next = PegAt(peg->Cell.x + offset.x, peg->Cell.y + offset.y);
    // A search passes its mode on: finding a chain turns and wiggles nothing in it.
    if (next && next->GearDisplay) RotatePeg(next, !clockwise, peg, startingPeg, ignoreList, isPsudoCheck);
  }
  // Runs after the recursion, so the far gears turn before the near ones. With the default offset
  // a step is 2 * 22.3 = 44.6 degrees: a clockwise gear gets -44.6 and its neighbours +44.6.
  if (!isPsudoCheck) gear->Rotate(clockwise ? -RotationStep() : RotationStep(), previousPeg, peg);
}

// The neighbour becomes the starting peg of the walk, so it is not validated, and it turns against
// the given direction. The returned list holds the pegs that turned and is empty if the peg is off
// the board or has no gear, or if the offset leads to a hole.
std::vector<GearPeg*> GearGridController::RotatePeg(GearPeg* peg, GearPeg* previousPeg, bool clockwise,
                                                    Vector2Int offset) {
  Initialize();
  std::vector<GearPeg*> list;
  Vector2Int index;
  if (!TryGetIndexFromPeg(peg, index) || !peg->GearDisplay) return list;
  GearPeg* target = PegAt(index.x + offset.x, index.y + offset.y);
  if (!target) return list;
  RotatePeg(target, !clockwise, previousPeg, target, list, false);
  return list;
}

void GearGridController::RotatePeg(GearPeg* peg, GearPeg* previousPeg, bool clockwise) {
  std::vector<GearPeg*> list;
  RotatePeg(peg, clockwise, previousPeg, peg, list, false);
}

std::vector<GearPeg*> GearGridController::FindChain(GearPeg* peg) {
  std::vector<GearPeg*> chain;
  // The peg is its own start, so it needs no consent. The direction has no effect in search mode.
  // The chain is empty for a null peg, an empty one or a gear that does not turn with neighbours.
  RotatePeg(peg, true, peg, peg, chain, true);
  return chain;
}

// Lists a pair for each occupied cell beside a spinner, so a gear between two spinners appears
// twice. With mustFindGear set the result is all or nothing: if that gear touches no spinner, the
// pairs found for other gears are dropped too.
GearGridController::SpinnerPairs GearGridController::GetAllPegsAroundSpinners(GearController* mustFindGear) {
  Initialize();
  SpinnerPairs pairs;
  bool found = mustFindGear == nullptr;
  static constexpr Vector2Int neighbours[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};  // below, above, right, left
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column) {
      GearPeg* peg = PegAt(column, row);
      auto* spinner = peg ? dynamic_cast<GearSpinnerController*>(peg->GearDisplay) : nullptr;
      if (!spinner) continue;
      for (Vector2Int offset : neighbours) {
        GearPeg* next = PegAt(column + offset.x, row + offset.y);
        if (!next || !next->GearDisplay) continue;
        if (next->GearDisplay == mustFindGear) found = true;
        pairs.emplace_back(spinner, next->GearDisplay);
      }
    }
  if (!found) pairs.clear();
  return pairs;
}

// The presence of a spawner is enough here, whatever it currently displays, unlike in
// IsProducingChain. The spawner and the gear beside the spinner may be different links of the
// chain.
bool GearGridController::ChainIsDriven(const std::vector<GearPeg*>& chain, const SpinnerPairs& spinnerPairs) {
  const auto holds = [&chain](const GearController* gear) {
    return std::any_of(chain.begin(), chain.end(), [gear](const GearPeg* link) { return link->GearDisplay == gear; });
  };
  const bool producing = std::any_of(chain.begin(), chain.end(), [](const GearPeg* link) {
    return dynamic_cast<const GearSpawnerController*>(link->GearDisplay) != nullptr;
  });
  return producing &&
         std::any_of(spinnerPairs.begin(), spinnerPairs.end(), [&holds](const auto& pair) { return holds(pair.second); });
}

void GearGridController::FixedUpdate() {
  if (!didInitialize) {
    // The build waits for the battle to leave the menu states.
    GameStateManager* states = GameStateManager::Instance();
    // Without a state manager the board counts as still in pregame and keeps waiting.
    const auto state = states ? states->CurrentGameState() : GameStateManager::GameState::Pregame;
    if (state == GameStateManager::GameState::Pregame || state == GameStateManager::GameState::PregameLoading) return;
    Initialize();
  }
  const float dt = engine::Time::fixedDeltaTime();
  // The gears of this step are taken first: a step may move or destroy gears.
  stepGears.clear();
  ForEachGear([this](GearController* gear) {
    if (gear) stepGears.emplace_back(gear);
  });
  for (const engine::Ref<GearController>& gear : stepGears)
    if (gear && gear->CurrentPeg()) gear->SimulationStep(dt);
  ++simulationSteps;
}
