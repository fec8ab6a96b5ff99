/*
 * Boosts the producing gear on the peg once the peg has been switched on. A shop phase at or past
 * the set fight switches it on, and from then on gear changes attach and clear buffs. The warning
 * hint and the peg's glow depend on the same status flag.
 */
#include "game/battle/board/PowerPegController.h"

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/board/BoostController.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearSpawnerController.h"
#include "game/battle/board/PegWarningController.h"
#include "game/battle/flow/GameProgressManager.h"

namespace {
// World units around the peg's centre that show its hint.
constexpr float WarningRadius = 0.6f;
}  // namespace

void PowerPegController::Awake() {
  GearPeg::Awake();
  engine::GameObject* warning = engine::GameObject::Create("PegWarning", &GetTransform());
  warning->AddComponent<engine::CircleCollider2D>()->SetRadius(WarningRadius);
  pegWarningObject = warning->AddComponent<PegWarningController>();
  // The hint answers taps only while enabled, so it stays off until SetPowerPegStatus turns it on.
  pegWarningObject->SetEnabled(false);
  gearSubscription = OnGearChanged.Subscribe([this](GearController* gear) { OnOnGearChanged(gear); });
}

void PowerPegController::StateChanged(GameStateManager::GameState state) {
  if (state != GameStateManager::GameState::Store) return;
  const GameProgressManager* progress = GameProgressManager::Instance();
  // Uses at least rather than equal, so a peg set to fight 3 also turns on in a shop phase first
  // seen at index 4.
  if ((progress ? progress->FightIndex : 0) >= WaveToActivate) SetPowerPegStatus(true);
}

void PowerPegController::SetPowerPegStatus(bool status) {
  if (status == powerPegStatus) return;
  if (PegWarningController* warning = pegWarningObject.Get()) warning->SetEnabled(status);
  powerPegStatus = status;
  // Buffs a gear that was already standing here. The flag has to be set first, because the handler
  // returns at once while the peg is off.
  OnOnGearChanged(GearDisplay);
  RecheckGlow();
}

void PowerPegController::OnOnGearChanged(GearController* gear) {
  // Hearing of the same gear again changes nothing, so its buff is neither cleared nor attached
  // twice.
  if (!powerPegStatus || gear == previousGearController.Get()) return;
  previousGearController = gear;
  if (BoostController* previous = activeBuffController.Get()) previous->Clear();
  activeBuffController = nullptr;
  // An empty peg or a gear that spawns nothing stops here, after the old buff has been cleared.
  if (!dynamic_cast<GearSpawnerController*>(gear)) return;
  const engine::Prefab* prefab = engine::Templates::Find(powerBuffController);
  if (!prefab) {
    engine::Log::Error("No power buff template " + powerBuffController);
    return;
  }
  if (auto* buff = engine::Instantiate<BoostController>(*prefab)) {
    buff->Attach(*gear);
    activeBuffController = buff;
  }
}

bool PowerPegController::ValidatePegGlow(GearController* gear) const {
  return powerPegStatus && GearPeg::ValidatePegGlow(gear);
}

void PowerPegController::OnDestroy() {
  gearSubscription.Reset();
  FightActivatedPeg::OnDestroy();
}
