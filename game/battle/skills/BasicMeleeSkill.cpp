/*
 * Runs a melee swing in two steps: the start is tested with the tight range and the hit with the
 * padded one, so a target that edges away in mid-swing is still struck. Damage is dealt from the
 * animation's hit event, and a swing that misses still ends through the completion event.
 */
#include "game/battle/skills/BasicMeleeSkill.h"

#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"

BasicMeleeSkill::BasicMeleeSkill(TroopController& troop, double power)
    : BasicSkill(troop, power), _attackAudioProvider(dynamic_cast<IAttackAudioProvider*>(&troop)) {
  _cleaveNumber = troop.Data.MaxNumberOfEnemiesHitInMeleeCleave;
  _cleaveRange = troop.Data.MeleeCleaveRange;
}

void BasicMeleeSkill::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  if (!_troopController.TargetEnemy || !IsInAttackRange(false)) {
    // The troop waits for this callback before starting another skill, so a refused attack must
    // complete too.
    if (onComplete) onComplete();
    return;
  }
  StartAttack(std::move(onComplete));
}

void BasicMeleeSkill::StartAttack(std::function<void()> onComplete) {
  HandleAnimationEvents([this] { OnAttackHit(); }, std::move(onComplete));
}

void BasicMeleeSkill::OnAttackHit() {
  if (_troopController.IsDestroyed()) return;
  if (TroopController* target = _troopController.TargetEnemy.Get(); target && IsInAttackRange(true)) ApplyAttack(*target);
}

void BasicMeleeSkill::ApplyAttack(TroopController& target) {
  // One roll covers the whole hit, cleave included: with a chance of 0.25, a roll of 0.1 crits and
  // doubles the damage.
  bool crit = _troopController.CombatRandom().Value() < _critChance01;
  TroopCombatController::ApplyAttack(&target, GetDamagePerHit(), _cleaveRange > 0, _cleaveNumber, _cleaveRange,
                                     crit ? CritMultiplier : 1, _knockbackValue, &_troopController, false,
                                     std::nullopt, nullptr);
  if (_attackAudioProvider)
    IAttackAudioProvider::Play(crit ? _attackAudioProvider->CriticalHitAttackSource()
                                    : _attackAudioProvider->BasicHitAttackSource());
}
