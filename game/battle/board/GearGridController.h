#pragma once
// The battle board: the grid of pegs [column, row] on which gears sit. It
// builds itself once per battle from the level's puzzle grid or its default
// grid, relays every peg change to every gear and to outside listeners,
// answers the board queries of the battle, places gears without a drag, walks
// rotation through meshed neighbours, and drives the board's fixed step.
//
// Scan orders decide ties: column-major (columns outer) for the flat
// enumerations, the change fan-out and the simulation step; row-major (rows
// outer) for building, index lookup, the production test, speed bursts and
// highlights.
//
// Every random draw of the board comes from its own seeded generator, never
// from the engine's shared one: the same seed and board give the same battle.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/random/Random.h"
#include "game/battle/board/ScriptableGridData.h"
#include "game/battle/flow/IBoardPort.h"
#include "game/core/utilities/Vector2Int.h"

class GearController;
class GearPeg;
class GearSpinnerController;
class IBoardBattleContext;

class GearGridController : public engine::Behaviour, public IBoardPort {
 public:
  // Scene values.
  float rotationOffsetPer = 22.3f;  // degrees; the default rotation of odd cells, half a rotation step
  float nearestPegDistanceChecker = 2.5f;
  float offsetPerPeg = 1.4131f;
  engine::Vector2 middleTargetPosition;  // where the mean peg position is centred
  std::string spinnerPrefab = "Board/Spinners/DefaultSpinner";
  std::string gemGearPrefab = "Board/Gears/PurchaseableGemGear";
  ScriptableGridData defaultGridData;

  // Raised after every peg change, with the gear that arrived (null when one left).
  engine::Event<GearController*> OnGearChangedOnBoard;

  // The board of the running battle scene, or null.
  static GearGridController* Instance();
  // The battle side the board talks to; must outlive the board. Without one the
  // board builds the default grid with no spinners and spawns into nothing.
  void SetBattleContext(IBoardBattleContext* context) { battleContext = context; }
  IBoardBattleContext* BattleContext() const { return battleContext; }
  // The running board's battle side, or null without a board or a side.
  static IBoardBattleContext* CurrentBattleContext();
  engine::SeededRandom& Random() { return random; }
  void SetSeed(uint32_t seed) { random.InitState(seed); }

  // Building.
  void Initialize();
  void SpawnGrid(const ScriptableGridData& data);
  void GearChanged(GearController* gear);
  // A peg leaving the board (a falling peg): its cell is a hole at once and
  // the change fan-out runs, so nothing keeps pointing at the peg.
  void RemovePeg(GearPeg* peg);
  bool DidInitialize() const { return didInitialize; }
  const std::optional<std::string>& CustomLevelGrid() const { return customLevelGrid; }
  int32_t NumberOfCustomGearsSpawned() const { return numberOfCustomGearsSpawned; }
  // The board's scale for a grid of this size: 1 up to 6 x 4, smaller beyond.
  static float BoardScale(int32_t columns, int32_t rows);

  // Queries.
  int32_t NumberColumns() const { return columns; }
  int32_t NumberRows() const { return rows; }
  bool HasPegArray() const { return didBuildArray; }
  // The cell's peg; null for holes and cells outside the grid. Does not build.
  GearPeg* PegAt(int32_t column, int32_t row) const;
  void GetAllPegs(std::vector<GearPeg*>& pegs);
  void GetAllGearsOnBoard(std::vector<GearController*>& gears);
  std::vector<GearPeg*> GetAllPegsInColumn(int32_t column) const;
  std::vector<GearPeg*> GetAllPegsInRow(int32_t row) const;
  bool TryGetIndexFromPeg(const GearPeg* peg, Vector2Int& index) const;
  GearPeg* TryGetPegFromIndex(Vector2Int index);
  bool TryGetNearestPeg(engine::Vector2 position, GearPeg*& peg);
  void ForEachGear(const std::function<void(GearController*)>& action) const;

  // Placing without a drag.
  bool TryPlaceGearRandomly(GearController* gear, bool force);
  bool TryFindValidPegForPlacement(GearController* gear, int32_t startRow, bool force);
  bool CheckAdjacentPegsForSpawner(int32_t x, int32_t y);
  bool TryRandomForcePlacement(GearController* gear);
  // Places the gem-gear template, configured with the gear id, on a free cell
  // with no gear beside it; nothing (and nothing counted) when there is none.
  void TrySpawnCustomGear(const std::string& gearGUID);
  // Creates the template's object on the cell, locked there, at the progress's
  // maximum gear power; an error and nothing for a hole or a cell off the grid.
  engine::GameObject* SpawnCustomObjectToBoard(const std::string& templatePath,
                                               const std::vector<std::string>& customInformation,
                                               Vector2Int position);

  // Mass operations.
  void AddHighlighter(GearController* gear);
  void RemoveHighlighter(GearController* gear);
  void MuteGearRotation(bool mute) override;
  void ActivateSpeedBurst(float duration, float speedMultiplier);
  void SetAllGearsVisible(bool visible) override;

  // What the battle asks of the board.
  bool HasProduction() const override;
  float GetTroopSpawnerProduction() const override;
  int32_t GetFreeSpaceCount() const override;
  // Creates the gear and places it; a gear that finds no cell is destroyed again.
  bool TryPlaceGearRandomly(const std::string& gearPath, bool force) override;
  // The in-battle shop is not on the board yet: the fight starts at once.
  void OpenShop(std::function<void()> startFight) override;

  // Rotation spreading.
  void RotatePeg(GearPeg* peg, bool clockwise, GearPeg* previousPeg, GearPeg* startingPeg,
                 std::vector<GearPeg*>& ignoreList, bool isPsudoCheck);
  // The spinner entry: the walk starts at the neighbour of `peg` at `offset`.
  std::vector<GearPeg*> RotatePeg(GearPeg* peg, GearPeg* previousPeg, bool clockwise, Vector2Int offset);
  void RotatePeg(GearPeg* peg, GearPeg* previousPeg, bool clockwise);
  // The pegs connected to `peg`, `peg` first; turns nothing.
  std::vector<GearPeg*> FindChain(GearPeg* peg);
  using SpinnerPairs = std::vector<std::pair<GearSpinnerController*, GearController*>>;
  SpinnerPairs GetAllPegsAroundSpinners(GearController* mustFindGear);
  // Whether a chain turns with a spinner and produces: one of its gears spawns
  // and one is in `spinnerPairs` (from GetAllPegsAroundSpinners).
  static bool ChainIsDriven(const std::vector<GearPeg*>& chain, const SpinnerPairs& spinnerPairs);
  // Degrees of one push: twice the cell offset.
  float RotationStep() const { return 2 * rotationOffsetPer; }

  // Fixed steps the board has simulated.
  int64_t SimulationSteps() const { return simulationSteps; }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // The level's puzzle grid when it may be played, else the default grid with its spinners.
  void SpawnLevelGrid();
  GearPeg*& Cell(int32_t column, int32_t row) { return allPegs[static_cast<size_t>(column * rows + row)]; }
  bool InGrid(int32_t column, int32_t row) const { return column >= 0 && column < columns && row >= 0 && row < rows; }
  void ScatterSpinners(int32_t numberOfSpinners);
  bool IsProducingChain(GearPeg* peg);
  void PlaceOn(GearController* gear, GearPeg* peg);
  int32_t PlayerLevel() const;

  IBoardBattleContext* battleContext = nullptr;
  engine::SeededRandom random{1};
  std::vector<GearPeg*> allPegs;  // column * rows + row; holes are null
  int32_t columns = 0;
  int32_t rows = 0;
  bool didInitialize = false;
  bool didBuildArray = false;
  std::optional<std::string> customLevelGrid;
  int32_t numberOfCustomGearsSpawned = 0;
  std::vector<GearController*> allHighlighters;
  engine::Transform* pegSpawningTransform = nullptr;
  int64_t simulationSteps = 0;
  std::vector<engine::Ref<GearController>> stepGears;  // reused every step
  std::vector<engine::Subscription> pegSubscriptions;
};
