/*
 * Carries spells onto a target in LateUpdate and strikes through delayed calls or countdowns. The
 * sword family shares one approach and one cut: Start picks an enemy, LateUpdate closes in,
 * BeginCut schedules the cut and the end, and the kinds override the item or OnSlice. The bite,
 * the claw and the targeter keep their own timing, and the pick-axe either mines a stone or
 * enables the sword beside it. Targets may vanish between frames, so each strike tests its target
 * again before using it.
 */
#include "game/battle/spells/SpellHomingStrikes.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/board/CoinGears.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/effects/GroundEffects.h"

namespace {

// The link ties the delay to the owner's game object, because the events capture the owner and
// must not run once it is gone.
void After(engine::Component& owner, float seconds, std::function<void()> event) {
  engine::Tweens::DelayedCall(seconds, std::move(event), false).SetLink(&owner.GetGameObject());
}

float Crit(const CombatComponent& combat) {
  return ISpellAttackDataProvider::EvaluateAndReturnCritMultiplier(combat.CritChance, combat.CritMultiplier);
}

}  // namespace

void SpellSwordController::Start() {
  if (!HasPowerOrLeave(*this) || !watch_.Watch(*this, SpellRules::Leave::OnAnyChange)) return;
  targetEnemy = SpellRules::RandomEnemy();
  if (!targetEnemy) engine::Object::Destroy(&GetGameObject());
}

void SpellSwordController::LateUpdate() {
  if (targetEnemy || isSlicing) {
    if (targetEnemy) {
      // The fraction grows by the frame time and applies to the gap still left, so at 0.5 a frame
      // covers half of the remaining distance, and at 1 the sword sits exactly on its target.
      currentLerp01 = std::clamp(currentLerp01 + engine::Time::deltaTime(), 0.0f, 1.0f);
      const engine::Vector3 at = GetTransform().Position();
      GetTransform().SetPosition(at + (targetEnemy->Position() - at) * currentLerp01);
    }
    // While slicing the sword goes on following its target, but must not begin a second cut.
    if (isSlicing || currentLerp01 < 1) return;
    BeginCut();
    return;
  }
  if (!SpellRules::Enemies().empty()) {
    // The fraction is kept for the new target: a sword that lost its enemy at 0.9 covers nine
    // tenths of the new gap or more in its next step.
    targetEnemy = SpellRules::RandomEnemy();
    return;
  }
  // With no enemies left, a sword at 0.8 or less simply goes, while one at 0.85 plays its cut
  // where it is and OnSlice then finds nothing to hit.
  if (currentLerp01 <= 0.8f) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  BeginCut();
}

void SpellSwordController::BeginCut() {
  // Both delays count from this moment, so with the defaults the cut comes at 0.2 s and the end at
  // 0.5 s. The flag also stops LateUpdate from looking for another target.
  isSlicing = true;
  After(*this, sliceAt, [this] { OnSlice(); });
  After(*this, animationLength, [this] { AnimationCompleted(); });
}

void SpellSwordController::HitTarget(double damage, float crit) {
  if (targetEnemy) SpellRules::Hit(targetEnemy.Get(), damage, crit, 0);
}

void SpellSwordController::OnSlice() {
  if (!targetEnemy) return;
  CombatComponent combat;
  const double damage = SpellRules::Damage(Item(), power_, combat);
  HitTarget(damage, Crit(combat));
}

void SpellGoldenPickController::Start() {
  SpellSwordController::Start();
  _coinPayout = SpellRules::Figures<CoinComponent>(ItemNames::GearGoldenPick).CoinPayout;
}

void SpellGoldenPickController::OnSlice() {
  if (!targetEnemy) return;
  // Item() is not overridden here, so this first hit uses the sword's figures. The second uses the
  // pick's own damage and a fresh crit draw, and HitTarget tests the target again because the
  // first hit may have removed it. The coins are paid either way.
  SpellSwordController::OnSlice();
  CombatComponent combat;
  const double damage = SpellRules::Damage(ItemNames::GearGoldenPick, power_, combat);
  HitTarget(damage, Crit(combat));
  if (GameWorldStatsManager* stats = GameWorldStatsManager::Instance()) {
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(GetTransform().Position()) : engine::Vector3{};
    stats->CollectExtraCoins({screen.x, screen.y}, _coinPayout, ItemNames::GearGoldenPick);
  }
}

void SpellScytheController::Start() {
  SpellSwordController::Start();
  // The base Start may already have given up for lack of power or of an enemy.
  if (GetGameObject().IsDestroyed()) return;
  _damage = SpellRules::Damage(ItemNames::GearScythe, power_, _combat);
  // The effector keeps this one crit draw, separate from the one OnSlice makes.
  if (attackEffector) attackEffector->SetDamageInformation(_damage, 0, Crit(_combat));
}

void SpellScytheController::OnSlice() {
  if (targetEnemy) HitTarget(_damage, Crit(_combat));
}

void SpellSavageBiteController::Start() {
  if (!HasPowerOrLeave(*this) || !watch_.Watch(*this, SpellRules::Leave::OnAnyChange)) return;
  targetEnemy = SpellRules::RandomEnemy();
  if (!targetEnemy) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  // The bite is timed from the start rather than from an arrival, since LateUpdate puts the spell
  // straight onto its enemy. If that enemy is lost, the spell stays where it was and ends on time
  // without a hit.
  After(*this, biteAt, [this] { OnBite(); });
  After(*this, animationLength, [this] { engine::Object::Destroy(&GetGameObject()); });
}

void SpellSavageBiteController::LateUpdate() {
  if (targetEnemy) GetTransform().SetPosition(targetEnemy->Position());
}

void SpellSavageBiteController::OnBite() {
  if (!targetEnemy) return;
  CombatComponent combat;
  const double damage = SpellRules::Damage(ItemNames::GearSavageBite, power_, combat);
  SpellRules::Hit(targetEnemy.Get(), damage, Crit(combat), Knockback);
}

void SpellTheClawAttackController::Start() {
  if (!HasPowerOrLeave(*this)) return;
  const TheClawComponent claw = SpellRules::Figures<TheClawComponent>(ItemNames::GearTheClaw);
  _maxSwipe = claw.MaxNumberSwipes;
  // At least one slash is kept, as the count divides the 3 s below.
  slashesRemaining = std::max(1, SpellRules::Range(claw.MinNumberSwipes, claw.MaxNumberSwipes + 1));
  delayDestroy = 3;
  // The delay starts out full, so the first slash falls in the first LateUpdate. With 6 slashes
  // the gap is 0.5 s and the last one comes about 2.5 s later.
  delayBetweenAttacks = slashDelay = 3.0f / static_cast<float>(slashesRemaining);
  targetEnemy = SpellRules::RandomEnemy();
  if (!targetEnemy) engine::Object::Destroy(&GetGameObject());
}

void SpellTheClawAttackController::LateUpdate() {
  // A frame that finds a new enemy does not move onto it until the next one, yet a slash due in
  // that frame already hits it.
  if (!targetEnemy)
    targetEnemy = SpellRules::RandomEnemy();
  else if (slashesRemaining > 0)
    GetTransform().SetPosition(targetEnemy->Position());
  const float dt = engine::Time::deltaTime();
  if (slashesRemaining <= 0) {
    delayDestroy -= dt;
    if (delayDestroy <= 0) engine::Object::Destroy(&GetGameObject());
    return;
  }
  slashDelay += dt;
  if (slashDelay < delayBetweenAttacks) return;
  slashDelay = 0;
  --slashesRemaining;
  Slash();
}

void SpellTheClawAttackController::Slash() {
  if (!targetEnemy) return;  // a slash with nothing to cut is spent
  // slashOn counts the slashes that landed, from 0. With a maximum of 5 the fourth and fifth
  // landed slashes double, so a draw of 3 has no doubled slash.
  const float crit = slashOn >= _maxSwipe - 2 ? 2.0f : 1.0f;
  SpellRules::Hit(targetEnemy.Get(), SpellRules::Damage(ItemNames::GearTheClaw, power_), crit, 0);
  ++slashOn;
}

void SpellShootingTargeterController::Start() {
  if (!HasPowerOrLeave(*this)) return;
  _data = SpellRules::Figures<TargetingComponent>(ItemNames::GearTargeting);
  _damage = SpellRules::Damage(ItemNames::GearTargeting, power_, _combat);
  shootDelay = _data.ShotDelay;
  watch_.Watch(*this, SpellRules::Leave::OutsideCombat, true);
}

void SpellShootingTargeterController::LateUpdate() {
  if (hasShot) return;
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 above{0, 0.5f, 0};
  if (!isLocked) {
    // Only before the lock is a lost target replaced, and the glide then starts over from 0. After
    // the lock the shot stays bound to its enemy and is spent if that enemy is gone.
    if (!targetEnemy && !SpellRules::Enemies().empty()) {
      targetEnemy = SpellRules::RandomEnemy();
      currentLerp = 0;
      shootDelay = _data.ShotDelay;
      targetPoint = &targetEnemy->GetTransform();
    }
    if (!targetEnemy || !targetPoint) {
      engine::Object::Destroy(&GetGameObject());
      return;
    }
    const engine::Vector3 at = GetTransform().Position();
    // The step uses the fraction from before this frame's growth, so the last part of the gap is
    // closed by the locked branch in the next frame.
    GetTransform().SetPosition(at + (targetPoint->Position() + above - at) * std::clamp(currentLerp, 0.0f, 1.0f));
    currentLerp = std::min(1.0f, currentLerp + _data.MovementSpeed * dt);
    if (currentLerp >= 1) isLocked = true;
    return;
  }
  if (targetPoint) GetTransform().SetPosition(targetPoint->Position() + above);
  // The shot delay runs only once locked, so the glide takes nothing from it.
  shootDelay -= dt;
  if (shootDelay > 0) return;
  hasShot = true;
  if (targetEnemy) SpellRules::Hit(targetEnemy.Get(), _damage, Crit(_combat), 0);
}

void SpellPickAxeController::Awake() {
  startingPosition = GetTransform().Position();
  // The sword is switched off before the board is searched, so that only one of the two drives the
  // object.
  if (sliceController) sliceController->SetEnabled(false);
  std::vector<GearController*> gears;
  if (GearGridController* board = GearGridController::Instance()) board->GetAllGearsOnBoard(gears);
  for (GearController* gear : gears)
    if (auto* stone = dynamic_cast<GearStoneController*>(gear); stone && stone->NumMineRemaining() > 0) {
      targetMineGear = stone;
      break;
    }
  if (targetMineGear) return;
  if (sliceController) sliceController->SetEnabled(true);
  SetEnabled(false);
}

void SpellPickAxeController::LateUpdate() {
  // Losing the stone ends the pick-axe even in the middle of its swing.
  if (!targetMineGear) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  const engine::Vector3 stone = targetMineGear->GetTransform().Position() + engine::Vector3(offset);
  const engine::Vector3 at = engine::Vector3::Lerp(startingPosition, stone, currentLerp);
  GetTransform().SetPosition({at.x, at.y, 0});
  // Each frame takes a share of what is left, so the value nears 1 without a fixed arrival time:
  // frames of 0.02 s give 0.08, then 0.1536. That is why the swing begins at 0.99, after a little
  // over 1 s.
  currentLerp += (1 - currentLerp) * std::clamp(engine::Time::deltaTime() * 4, 0.0f, 1.0f);
  if (isMining || currentLerp < 0.99f) return;
  isMining = true;
  After(*this, sliceAt, [this] { OnSlice(); });
  After(*this, animationLength, [this] { engine::Object::Destroy(&GetGameObject()); });
}

void SpellPickAxeController::OnSlice() {
  if (targetMineGear) targetMineGear->MineThis();
}
