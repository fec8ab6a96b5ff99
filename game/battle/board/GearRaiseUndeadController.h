#pragma once
// A producing gear whose rate is a chance: its chain value over its
// requirement, at most 1, is the chance that each enemy killed in a fight
// rises again as one of the player's troops where it fell. Each such kill
// makes its spawn object, a spinner at the gear's power, which spins and
// decides. Its counter runs as any producing gear's, but a full counter
// spawns nothing.
#include <limits>
#include <string>

#include "engine/core/Math.h"

#include "engine/event/Event.h"
#include "game/battle/board/GearSpawnerController.h"

// The spinner as the gear sees it.
class IRaiseUndeadSpinner {
 public:
  virtual ~IRaiseUndeadSpinner() = default;
  // Spins over the enemy killed at `enemyPosition` with `percent` (0 to 1) of
  // raising it.
  virtual void Initialize(float percent, engine::Vector2 enemyPosition) = 0;
};

class GearRaiseUndeadController final : public GearSpawnerController {
 public:
  GearType GetGearType() const override { return GearType::Spell; }
  float MaxProduction() const override { return std::numeric_limits<float>::infinity(); }
  void ObjectSpawned(engine::GameObject* /*go*/) override {}
  // The chance in whole percent with a smaller "%" ("20<size=80%>%"); it is
  // also the chance kills use from now on.
  std::string GetProductionDisplayText(float output) const override;
  void DoSpawn(int32_t /*spawnNumber*/) override {}
  void OnEnemyKilled(engine::Vector2 position);

  float LastCheckedPercent() const { return lastCheckedPercent; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Set by the display, which the board refreshes at every chain value update.
  mutable float lastCheckedPercent = 0;
  engine::Subscription killedSubscription;
};
