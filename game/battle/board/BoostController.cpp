/*
 * Attaches buffs to gears and takes their changes back. Attach registers the buff with the gear,
 * moves its object under it and calls the subclass's ApplyGearModification; Detach undoes this
 * through RevertGearModification, and Clear and OnDestroy both go through Detach. The power and
 * brain buffs add a production modifier keyed by the buff itself. The brain, juice and acorn buffs
 * subscribe to the gear's spawn events and roll their chance as spawns arrive, holding the
 * subscription in spawnSubscription until the revert resets it.
 */
#include "game/battle/board/BoostController.h"

#include "engine/core/Templates.h"
#include "game/items/balancing/BoardBalancing.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearGridControllerHelpers.h"
#include "game/battle/board/GearSpawnerController.h"
#include "game/battle/board/IBoardBattleContext.h"
#include "game/battle/board/GearTroopSpawnerController.h"
#include "game/battle/skills/TroopSkillController.h"
#include "game/battle/troops/TroopHealthController.h"

void BoostController::Attach(GearController& gear) {
  // A refused buff leaves before attachedGear is set, so the Detach in its OnDestroy finds no gear
  // and does not touch the buff already there.
  if (!gear.TryAddBuff(this)) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  engine::Transform& node = GetTransform();
  node.SetParent(&gear.GetTransform(), false);
  node.SetLocalPosition({0, 0, 0});
  node.SetLocalScale({1, 1, 1});
  attachedGear = &gear;
  ApplyGearModification(gear);
}

void BoostController::Detach() {
  GearController* gear = attachedGear.Get();
  // Cleared before the gear is told, so a further call returns early: after Clear, OnDestroy
  // detaches again and must not revert twice.
  attachedGear = nullptr;
  if (!gear) return;
  gear->RemoveBuff(this);
  RevertGearModification(*gear);
}

void BoostController::Clear() {
  Detach();
  engine::Object::Destroy(&GetGameObject(), ClearFadeSeconds);
}

void BoostController::OnDestroy() {
  // Listeners run before Detach, so a buff destroyed while attached still reports its gear through
  // AttachedGear; one that was cleared reports null.
  Destroyed.Invoke(this);
  Detach();
}

void PowerBuffController::ApplyGearModification(GearController& gear) {
  // A gear that is no producer still carries the buff, but its production does not change. `this`
  // is the key by which the revert finds the modifier again.
  if (auto* producer = dynamic_cast<GearSpawnerController*>(&gear))
    producer->AddExternalProductionModifier(this, _boostMultiplier);
}

void PowerBuffController::RevertGearModification(GearController& gear) {
  if (auto* producer = dynamic_cast<GearSpawnerController*>(&gear)) producer->RemoveExternalProductionMultiplier(this);
}

namespace {

// The component of the spawned troop, or null for no troop.
template <class T>
T* TroopPart(engine::GameObject* troop) {
  return troop ? troop->GetComponent<T>() : nullptr;
}

// Shows a buff's display on the troop it changed, at the troop's centre.
void ShowOnTroop(const std::string& displayTemplate, engine::GameObject& troop) {
  const engine::Prefab* prefab = engine::Templates::Find(displayTemplate);
  if (!prefab) return;
  engine::GameObject* display = engine::Instantiate(*prefab, &troop.GetTransform());
  display->GetTransform().SetLocalPosition({0, 0, 0});
}

}  // namespace

void SpawnChanceBuffController::RevertGearModification(GearController& /*gear*/) { spawnSubscription.Reset(); }

void BrainBuffController::Awake() {
  _data = BoardBalancing::Brain(ItemNames::GearBrain);
  _probability = BoardBalancing::Buff(ItemNames::GearBrain).Probability;
}

void BrainBuffController::ApplyGearModification(GearController& gear) {
  auto* spawner = dynamic_cast<GearTroopSpawnerController*>(&gear);
  if (!spawner) return;
  spawner->AddExternalProductionModifier(this, _data.ProductionMultiplier);
  spawnSubscription = spawner->CharacterSpawned.Subscribe([this](engine::GameObject* troop) {
    // The faster production holds for as long as the buff is attached; only the extra damage is
    // left to the roll, made once per troop.
    if (!troop || !GearGridControllerHelpers::Roll(_probability)) return;
    if (auto* skills = TroopPart<TroopSkillController>(troop)) skills->ScaleDamage(_data.DamageMultiplier);
    ShowOnTroop(simpleBuffDisplayForSpawnedCharacters, *troop);
  });
}

void BrainBuffController::RevertGearModification(GearController& gear) {
  SpawnChanceBuffController::RevertGearModification(gear);
  if (auto* spawner = dynamic_cast<GearTroopSpawnerController*>(&gear))
    spawner->RemoveExternalProductionMultiplier(this);
}

void JuiceBuffController::Awake() {
  _data = BoardBalancing::Juice(ItemNames::GearJuiceBuff);
  _probability = BoardBalancing::Buff(ItemNames::GearJuiceBuff).Probability;
}

void JuiceBuffController::ApplyGearModification(GearController& gear) {
  auto* spawner = dynamic_cast<GearTroopSpawnerController*>(&gear);
  if (!spawner) return;
  spawnSubscription = spawner->CharacterSpawned.Subscribe([this](engine::GameObject* troop) {
    // A missing troop gives null health here, so the roll is skipped and `*troop` below is never
    // null. The shield is a share of maximum, not current, health: 200 with a share of 0.1 adds
    // 20.
    auto* health = TroopPart<TroopHealthController>(troop);
    if (!health || !GearGridControllerHelpers::Roll(_probability)) return;
    health->IncrementShield(health->MaxHealth * _data.ShieldPercentOfMaxHealth);
    ShowOnTroop(simpleBuffDisplayForSpawnedCharacters, *troop);
  });
}

void AcornBuffController::Awake() { _probability = BoardBalancing::Buff(ItemNames::GearAcorn).Probability; }

void AcornBuffController::ApplyGearModification(GearController& gear) {
  // Any producing gear will do here, while the brain and juice buffs need a troop spawner.
  auto* spawner = dynamic_cast<GearSpawnerController*>(&gear);
  if (!spawner) return;
  spawnSubscription = spawner->OnObjectSpawned.Subscribe([this](GearSpawnerController* from, engine::GameObject*) {
    if (!GearGridControllerHelpers::Roll(_probability)) return;
    IBoardBattleContext* context = GearGridController::CurrentBattleContext();
    if (!context) return;
    // The battle makes the acorn at the spawn point and posts the spawn event
    // under the buffed gear's goal type.
    BoardSpawnRequest request;
    request.what = launchingAcorn;
    request.power = from->Power();
    request.position = from->SpawnPoint();
    request.goalEntityType = from->GoalEntityType;
    // The acorn deals its damage at the buffed gear's power.
    if (engine::GameObject* acorn = context->Spawn(request))
      for (IGear* gear : acorn->GetComponentsInChildren<IGear>(true)) gear->SetPower(request.power);
  });
}
