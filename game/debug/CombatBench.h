#pragma once
// The combat test bench of a test scene: troops of either side spawned on a
// key press or on a timer at the screen's edges while the battle fights, the
// base unable to fall, and the damage dealt per second on a readout. Built
// only with the debug tools.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Text.h"

class ScriptableTroop;
class TroopHealthController;

namespace Cheats {

class CombatSpawnerTestController final : public engine::Behaviour {
 public:
  struct SpawnDetail {
    char Code = 0;  // the key that spawns
    const ScriptableTroop* SpawnObject = nullptr;
    int32_t Level = 1;
    bool IsActive = true;
    int32_t Num = 1;                   // troops per spawn
    float SpawnIncrementTimer = -1;    // s between automatic spawns; none when not above 0
    double LastSpawnTime = 0;          // engine time of the last spawn
  };

  // Authored.
  std::vector<SpawnDetail> allySpawnDetails, enemySpawnDetails;
  engine::Ref<engine::Text> damagePerSecondReadout;

  // Spawns the side's due details: pressed this frame, or their interval passed.
  void SpawnUpdate(bool isAlly, std::vector<SpawnDetail>& details);
  // Leaves the last result on screen a while (red, 50 units lower, for 30 s)
  // and starts counting again.
  void Reset();
  // Damage taken by a spawned troop of either side.
  void EnemyHealthChanged(TroopHealthController* controller, double health);

  double currentDamagePerSecond = 0;
  float timer = 0;
  float totalTimer = 0;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Subscription> _healthChanges;
};

}  // namespace Cheats
