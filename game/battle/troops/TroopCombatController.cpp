/*
 * Applies damage and knockback to troops through static calls. ApplyAttack picks the units to hit,
 * one target or the first few of its side in reach, and sends each through Strike, which damages
 * it and then knocks it back. ApplyDamage skips knockback; its shorter form rolls for a crit and
 * passes the result to the longer one.
 */
#include "game/battle/troops/TroopCombatController.h"

#include <algorithm>

#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"

namespace {

// Takes the full damage for its unit, with no split across a cleave, and lists the unit even when
// it has no health controller.
void Strike(TroopController* unit, double damage, float c, TroopController* attacker, float knockback,
            bool onlyTowardsTheirSide, std::optional<engine::Vector2> positionUsed,
            std::vector<TroopController*>* hitList) {
  if (auto* health = unit->HealthController()) health->DamageThis(damage, c, attacker);
  if (hitList) hitList->push_back(unit);
  if (knockback > 0)
    TroopCombatController::ApplyKnockback(unit, knockback, nullptr, onlyTowardsTheirSide, positionUsed);
}

}  // namespace

void TroopCombatController::ApplyAttack(TroopController* target, double positiveDamage, bool doCleave,
                                        int maxCleaveNumber, float cleaveRange, float critMultiplier, float knockback,
                                        TroopController* attacker, bool onlyTowardsTheirSide,
                                        std::optional<engine::Vector2> positionUsed,
                                        std::vector<TroopController*>* hitList) {
  float c = std::max(critMultiplier, 1.0f);
  // Cleared before the null check, so a call without a target leaves an empty list, not the last
  // attack's hits.
  if (hitList) hitList->clear();
  if (!target) return;
  if (!doCleave) {
    Strike(target, positiveDamage, c, attacker, knockback, onlyTowardsTheirSide, positionUsed, hitList);
    return;
  }
  // The first units of the target's side within reach, in list order; the
  // target is one of them (distance 0) but takes no precedence over them.
  engine::Vector2 at = target->Position();
  const auto& side = TroopHelper::GetAllyTroops(target->IsAlly);
  int hits = 0;
  for (size_t i = 0; i < side.size() && hits < maxCleaveNumber; ++i) {
    TroopController* unit = side[i];
    if (!unit || unit->IsDestroyed()) continue;
    // The limit is exclusive: with range 2, units at 0 and 1.5 are hit and one at exactly 2 is
    // not.
    if (engine::Vector2::Distance(unit->Position(), at) >= cleaveRange) continue;
    Strike(unit, positiveDamage, c, attacker, knockback, onlyTowardsTheirSide, positionUsed, hitList);
    ++hits;
  }
}

void TroopCombatController::ApplyDamage(TroopController* target, double damage, TroopController* source) {
  if (!target) return;
  float multiplier = 1;
  if (source && source->StatsModule) {
    double chance = source->StatsModule->GetStatValue(StatNames::CRIT_CHANCE);
    // A chance of 0.25 against a roll of 0.1 takes CRIT_MULTIPLIER; a roll of 0.6 keeps 1.
    if (chance >= source->CombatRandom().Value())
      multiplier = static_cast<float>(source->StatsModule->GetStatValue(StatNames::CRIT_MULTIPLIER));
  }
  ApplyDamage(target, damage, multiplier, source);
}

void TroopCombatController::ApplyDamage(TroopController* target, double damage, float critMultiplier,
                                        TroopController* source) {
  if (target && target->HealthController()) target->HealthController()->DamageThis(damage, critMultiplier, source);
}

void TroopCombatController::ApplyKnockback(TroopController* target, float knockbackValue, TroopController* /*source*/,
                                           bool onlyTowardsTheirSide, std::optional<engine::Vector2> positionUsed) {
  if (knockbackValue <= 0 || !target) return;
  auto* movement = target->GetComponent<TroopMovementController>();
  if (!movement || !movement->CanKnockback || !movement->Enabled()) return;
  engine::Vector3 p = target->Position();
  float push = knockbackValue;
  // Enemies are pushed toward +x and allies toward -x, so a blow from the side they would fly to
  // gives no push: an enemy at 5 struck from 7 hops in place.
  if (onlyTowardsTheirSide && positionUsed) {
    if (!target->IsAlly && positionUsed->x > p.x) push = 0;
    if (target->IsAlly && positionUsed->x < p.x) push = 0;
  }
  // The landing point stays 1 inside the camera's bound: with the right bound at 10, an enemy at
  // 8.5 pushed by 2 lands at 9, not 10.5. Without a camera nothing limits it.
  auto* camera = CameraManager2D::Instance();
  float x = p.x;
  if (!target->IsAlly)
    x = camera ? std::min(camera->GetRightBound() - 1, p.x + push) : p.x + push;
  else
    x = camera ? std::max(camera->GetLeftBound() + 1, p.x - push) : p.x - push;
  movement->SetMovementJumpTween({x, p.y, p.z}, KNOCKBACK_DURATION, KNOCKBACK_HEIGHT, engine::Ease::Linear, 1, false,
                                 false);
}
