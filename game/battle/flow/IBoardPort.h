#pragma once
// What the battle needs of the gear board. The board of the battle scene
// implements it and registers itself in its own start-up step (and
// unregisters when destroyed); a headless battle may run with no board at
// all, so every caller checks for null.
#include <cstdint>
#include <functional>
#include <string>

class IBoardPort {
 public:
  virtual ~IBoardPort() = default;

  // True when any peg holds a producing gear whose displayed value is above 0.
  virtual bool HasProduction() const = 0;
  // The sum of the displayed production value (never below 0) over every
  // troop-spawning gear on the board: the battle's production pressure.
  virtual float GetTroopSpawnerProduction() const = 0;
  // Cells holding no gear.
  virtual int32_t GetFreeSpaceCount() const = 0;
  // Creates a gear from the definition at `gearPath` (a resource path) and
  // places it next to a producing chain, or with `force` on any free unlocked
  // cell; false when no cell is found.
  virtual bool TryPlaceGearRandomly(const std::string& gearPath, bool force) = 0;
  // Mutes or unmutes the rotation sound of every gear.
  virtual void MuteGearRotation(bool mute) = 0;
  // Shows or hides the objects of every gear.
  virtual void SetAllGearsVisible(bool visible) = 0;
  // Opens the in-battle shop before a fight; `startFight` runs when the
  // player starts the fight.
  virtual void OpenShop(std::function<void()> startFight) = 0;
};

namespace BoardPort {
// The registered board, or null.
IBoardPort* Get();
// The board's own start-up step.
void Register(IBoardPort* board);
// Only the registered board is removed, so a late duplicate cannot clear the live one.
void Unregister(IBoardPort* board);
}  // namespace BoardPort
