#pragma once
// The component of every fighting unit: an allied troop, a wave enemy, a
// mini-boss, a boss or an enemy structure. A kind (one subclass per kind)
// names its item id and builds its hand-written skill list; this base owns the
// side, definition, power and figures, the sibling parts (health, combat,
// movement, animation), the target, the kill line, statuses, the per-frame
// drive of skills and the order of events when the unit dies or is removed.
//
// Create units through ScriptableTroop (InstantiateAndInitializeTroop); the
// side registration happens in Initialize.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/random/Random.h"
#include "game/battle/troops/ScriptableTroop.h"

class TroopHealthController;

class TroopController : public engine::Behaviour {
 public:
  enum class TargetingStrategies { FurthestForward = 0, Nearest = 1, None = 2 };

  TroopController();
  ~TroopController() override;

  // Raised when the unit's object is destroyed (death, reaching the other
  // side, or a first frame outside combat): the sides unregister it here.
  engine::Event<TroopController*> OnCharacterKilled;
  engine::Event<> OnThisKilled;
  engine::Event<bool> OnSideChanged;

  // Authored on the template.
  int32_t Priority = 0;
  TargetingStrategies TargetStrategy = TargetingStrategies::Nearest;
  float troopWidth = 0.5f;

  bool IsAlly = false;
  bool IsTargetable = true;
  bool CanPushMovementControllers = true;
  // Coins paid when the unit is removed; set by the enemy side.
  int32_t KillValue = 0;
  bool IsBeast = false;
  double Power = 1;
  const ScriptableTroop* Troop = nullptr;
  TroopController* TargetEnemy = nullptr;

  ScriptableTroop::TroopCategory Category() const {
    return Troop ? Troop->Category : ScriptableTroop::TroopCategory::None;
  }
  float TroopWidth() const { return troopWidth; }
  TroopHealthController* HealthController() const { return healthController_; }
  bool IsDead() const;
  engine::Vector3 Position() const { return GetTransform().Position(); }
  // The spawn serial of this battle: the tie-break of every query and the seed of its stream.
  uint32_t SpawnSerial() const { return spawnSerial_; }
  engine::SeededRandom& CombatRandom() { return combatRandom_; }

  // Prepares a freshly created unit. The damage multiplier goes onto the
  // DAMAGE stat before the skill list can be built, so units created during
  // combat hit with it too.
  virtual void Initialize(bool isAlly, const ScriptableTroop* troop, double power, float healthMultiplier,
                          float damageMultiplier = 1);
  // Removes the unit (end of frame), paying its KillValue when above 0.
  void DoKill();

 protected:
  void Awake() override;
  void OnDestroy() override;
  virtual void OnKilled(TroopHealthController* characterKilled);

  TroopHealthController* healthController_ = nullptr;
  bool _shouldCollectCoins = false;

 private:
  engine::Subscription healthKilled_;
  uint32_t spawnSerial_ = 0;
  engine::SeededRandom combatRandom_;
};
