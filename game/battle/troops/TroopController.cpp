#include "game/battle/troops/TroopController.h"

#include "game/battle/troops/CombatStreams.h"
#include "game/battle/troops/TroopHealthController.h"

TroopController::TroopController() = default;
TroopController::~TroopController() = default;

void TroopController::Awake() {
  healthController_ = GetComponent<TroopHealthController>();
  if (!healthController_) return;
  healthController_->AttachTroop(this);
  healthKilled_ = healthController_->OnKilled.Subscribe([this](TroopHealthController* h) { OnKilled(h); });
}

bool TroopController::IsDead() const { return !healthController_ || !healthController_->Alive; }

void TroopController::Initialize(bool isAlly, const ScriptableTroop* troop, double power, float /*healthMultiplier*/,
                                 float /*damageMultiplier*/) {
  IsAlly = isAlly;
  Troop = troop;
  Power = power;
  spawnSerial_ = CombatStreams::NextSpawnSerial();
  combatRandom_ = CombatStreams::StreamFor(spawnSerial_);
}

void TroopController::OnKilled(TroopHealthController* /*characterKilled*/) { DoKill(); }

void TroopController::DoKill() {
  _shouldCollectCoins = KillValue > 0;
  engine::Object::Destroy(&GetGameObject());
}

void TroopController::OnDestroy() {
  OnCharacterKilled.Invoke(this);
  OnThisKilled.Invoke();
}
