/*
 * Two ways of turning an emptied counter into a spell. The first kind keeps the base class's
 * bursts and only hands its power and its transform to what was spawned. The tap kind replaces the
 * burst with a single held launch, pendingLaunch, which DoSpawn sets, PointerPressed checks and
 * TryLaunch spends.
 */
#include "game/battle/board/GearSpellSpawnerController.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/battle/board/IBoardBattleContext.h"
#include "game/battle/troops/effects/ThrownWeapons.h"

void GearSpellSpawnerController::ObjectSpawned(engine::GameObject* go) {
  if (!go) return;
  for (IGear* gear : go->GetComponentsInChildren<IGear>(true)) gear->SetPower(power);
  // A thrown weapon that returns comes back to this gear.
  for (LaunchingAttacker* thrown : go->GetComponentsInChildren<LaunchingAttacker>(true))
    thrown->SendingTransform = &GetTransform();
}

void GearSpellSpawnerController::Start() {
  GearSpawnerController::Start();
  purchase = OnPurchased.Subscribe([this](GearController*) { Purchased(); });
}

void GearSpellSpawnerController::Purchased() {
  // Unsubscribing first means later purchase events are not counted, even if no record is found
  // now.
  purchase.Reset();
  auto* record = CairnManager::Find<::GearData>();
  if (!record || ScriptableGearId.empty()) return;
  record->IncrementGearInt(ScriptableGearId + "_Purchased", 1);
  record->Save();
}

void GearTapSpawnerController::Start() {
  GearSpawnerController::Start();
  // A waiting launch and the counter survive from one fight to the next.
  ResetProgressBetweenFights = false;
}

// Starts no cooldown; that begins with the tap. While a launch is held, SettleCounter refills the
// counter without calling this again, so launches never stack up.
void GearTapSpawnerController::DoSpawn(int32_t /*spawnNumber*/) {
  if (isLocked) return;
  pendingLaunch = true;
  tapToActivateShown = true;
}

void GearTapSpawnerController::StateChanged(GameState state) {
  GearSpawnerController::StateChanged(state);
  // The base call lifts locks and cooldown but leaves pendingLaunch alone, so a launch held over
  // from the last fight is offered again.
  tapToActivateShown = state == GameState::Combat && pendingLaunch;
}

void GearTapSpawnerController::TryLaunch() {
  if (!pendingLaunch || isLocked) return;
  pendingLaunch = false;
  ++lockNum;
  currentCooldown = cooldown;
  // Progress made while waiting is dropped: with a requirement of 10 and 4 left, the count
  // restarts at 10.
  currentNumber = requiredNumber;
  tapToActivateShown = false;
  // A LimitLock of -1 means no limit; with 1, the first tap locks the gear until the next state
  // change.
  if (SpawnerData.LimitLock != -1 && lockNum >= SpawnerData.LimitLock) isLocked = true;
  IBoardBattleContext* context = Context();
  if (!context) return;
  BoardSpawnRequest request = MakeSpawnRequest(true);
  engine::Vector2 camera;
  // Only x follows the camera; the height stays that of SpawnPoint.
  if (context->TryGetCameraPosition(camera)) request.position.x = camera.x;
  if (engine::GameObject* go = context->Spawn(request))
    if (auto* gear = go->GetComponent<IGear>()) gear->SetPower(power);
}

void GearTapSpawnerController::PointerPressed(engine::Vector2 worldPosition) {
  if (CurrentState() != GameState::Combat || isLocked || !pendingLaunch) return;
  for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll(worldPosition, BoardLayerMask))
    if (collider->GetComponent<GearController>() == this) {
      TryLaunch();
      return;
    }
}
