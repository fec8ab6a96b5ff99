/*
 * Adapts the plain spell spawner at different points of its spawn. The falling item is configured
 * after it has been made, the speed burst replaces the whole spawn action with a call to the
 * board, and the bee swarm picks its victim first and is then tied to it. The burst and the swarm
 * read their balancing figures once in Start, after the base Start.
 */
#include "game/battle/board/SpellGearKinds.h"

#include "engine/text/TextHash.h"
#include "game/items/balancing/BoardBalancing.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/IBoardBattleContext.h"
#include "game/battle/flow/scene/FallingEntityController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/items/balancing/EntityDataProvider.h"

void GearFallingItemSpawnerController::ObjectSpawned(engine::GameObject* go) {
  GearSpellSpawnerController::ObjectSpawned(go);
  // A null object, or one without a falling part, is left as the base handled it.
  auto* falling = go ? go->GetComponent<FallingEntityController>() : nullptr;
  if (!falling) return;
  falling->SetSpawnObject(groundPrefab);
  if (fallingItemTakesPower) falling->Power = power;
}

void GearSpeedBurstController::Start() {
  GearSpellSpawnerController::Start();
  _speedBurstComponent = BoardBalancing::SpeedBurst(gearName);
}

void GearSpeedBurstController::DoSpawnAction() {
  // The base action is not called, so no object is made; without a board the spawn does nothing.
  if (GearGridController* board = GearGridController::Instance())
    board->ActivateSpeedBurst(_speedBurstComponent.Duration, _speedBurstComponent.Multiplier);
}

void GearBeeGrenadeController::Start() {
  GearSpellSpawnerController::Start();
  _dotData = BoardBalancing::DOT(ItemNames::GearBeeGrenade);
  CombatComponent combat;
  const EntityDataProvider& figures = BoardBalancing::Source();
  const auto* gears = dynamic_cast<const GearDataProvider*>(&figures);
  // Worked out once, from the power the gear has at Start; the gear provider's total damage is
  // preferred, and any other provider gives its plain damage.
  _damage = gears ? gears->GetTotalDamage(ItemNames::GearBeeGrenade, power, combat)
                  : figures.GetDamage(ItemNames::GearBeeGrenade, power, combat);
}

engine::GameObject* GearBeeGrenadeController::SpawnObjectNow(bool setPosition) {
  GearGridController* board = GearGridController::Instance();
  IBoardBattleContext* context = board ? board->BattleContext() : nullptr;
  if (!context) return nullptr;
  const std::vector<TroopController*> enemies = context->LiveEnemies();
  // Hash of the same name that Initialize gets below, so the search for unstung enemies and the
  // new sting must keep sharing BeeGrenadeId.
  const int32_t stingId = engine::TextHash(BeeGrenadeId);
  std::vector<TroopController*> candidates;
  for (TroopController* enemy : enemies)
    if (TroopHealthController* health = enemy->HealthController(); health && !health->ContainsManagedDOT(stingId))
      candidates.push_back(enemy);
  // Reached when every enemy is stung or has no health controller; the choice then falls back to
  // all of them. With three enemies, one of them stung, two candidates remain and the index drawn
  // is 0 or 1.
  if (candidates.empty()) candidates = enemies;
  TroopController* target =
      candidates.empty() ? nullptr
                         : candidates[static_cast<size_t>(board->Random().Range(0, static_cast<int32_t>(candidates.size())))];
  // The swarm is made even without a target, so the base spawn still takes place; it is destroyed
  // right after, and the caller gets null.
  engine::GameObject* swarm = GearSpellSpawnerController::SpawnObjectNow(setPosition);
  if (!swarm) return nullptr;
  if (!target) {
    engine::Object::Destroy(swarm);
    return nullptr;
  }
  if (auto* dot = swarm->GetComponent<SimpleDOTController>()) {
    dot->Initialize(_dotData.DamagePerSecondMultiplier, _dotData.DamageOverTimeDuration, _dotData.DamageOverTimeTick,
                    _damage, BeeGrenadeId, false);
    (void)dot->Attach(*target);
  }
  // The swarm follows the target; it is drawn where it was made (no glide onto the target).
  swarm->GetTransform().SetParent(&target->GetTransform(), true);
  return swarm;
}
