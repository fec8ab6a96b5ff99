// The effects other parts put on a unit for a while: beast mode, freeze,
// stun, the pepper, meat and star power-ups, the execution test and a change
// of side.
#include <cmath>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/skillsystem/SkillSystemData.h"
#include "game/battle/troops/skillsystem/TroopAIModule.h"
#include "game/battle/troops/skillsystem/actions/AttackActions.h"
#include "game/battle/troops/Status.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopMovementController.h"

namespace {
using Rule = ValueMultiplierHelper::OverwriteInstructions;
// Hashed once at load. The strings must match the animator's parameter names exactly, spaces
// included.
const int32_t kStunned = engine::Animator::StringToHash("Stunned");
const int32_t kHasMeat = engine::Animator::StringToHash("Has Meat");
const int32_t kHasRainbow = engine::Animator::StringToHash("Has Rainbow");
}  // namespace

void TroopController::ActivateBeastMode() {
  // SetHealth raises the maximum and refills it: a unit with a maximum of 200 stands at 1200 of
  // 1200, however hurt it was. The timed undo does not touch health.
  if (healthController_) healthController_->SetHealth(healthController_->MaxHealth * BeastHealthFactor);
  IsBeast = true;
  if (combatController_) {
    // The order matters here. SaveCleave is evaluated as the coroutine is created, before
    // ActivateCleave changes the values it must record.
    auto& skills = combatController_->SkillController();
    // The cleave each skill had before goes back when beast mode ends.
    StartCoroutine(DeactivateBeastMode(BeastKnockback, skills.SaveCleave()));
    skills.IncrementKnockback(BeastKnockback);
    skills.ScaleDamage(2);
    skills.ActivateCleave(1.5f, 999);
    if (movementController_) movementController_->CanKnockback = false;
  }
  if (animationController_) animationController_->SetBool(kHasMeat, true);
}

engine::Task<> TroopController::DeactivateBeastMode(float addedKnockback,
                                                    std::vector<TroopSkillController::SavedCleave> cleave) {
  co_await engine::WaitForSeconds(BeastDuration);
  IsBeast = false;
  // No null check is needed, since ActivateBeastMode starts this coroutine only when there is a
  // combat component.
  auto& skills = combatController_->SkillController();
  skills.IncrementKnockback(-addedKnockback);
  // Halving cancels the doubling as a factor, so a damage scale applied and removed in between,
  // such as a star's, is kept correct. A change to the factor 2 above must be mirrored here.
  skills.ScaleDamage(0.5);
  skills.RestoreCleave(cleave);
  if (movementController_) movementController_->CanKnockback = true;
  if (animationController_) animationController_->SetBool(kHasMeat, false);
}

// Stops movement with a speed factor of 0 that expires by itself after the duration. Freeze and
// stun use separate tags, so the end of one does not release the other. Without a movement
// component the result is an empty tween.
engine::Tween TroopController::BlockMotion(float duration, const std::string& tag) {
  if (!movementController_) return {};
  auto& speed = movementController_->SpeedMultipliers();
  return speed.AddMultiplier(speed.GetOrCreateTag(tag), 0, Rule::OverwriteIfLongerTimer, duration);
}

// The animation counterpart of BlockMotion. Only a freeze uses it; a stunned unit keeps animating
// so that its stunned pose can play.
engine::Tween TroopController::BlockAnimation(float duration, const std::string& tag) {
  if (!animationController_) return {};
  auto& speed = animationController_->SpeedMultipliers();
  return speed.AddMultiplier(speed.GetOrCreateTag(tag), 0, Rule::OverwriteIfLongerTimer, duration);
}

void TroopController::FreezeThis(float duration) {
  float r = Data.FreezeResistance;
  if (r >= 1) return;
  // Resistance shortens the effect in proportion: 0.25 against 4 seconds leaves 3, and 1 or more
  // was already turned away as immune.
  float d = (1 - r) * duration;
  BlockMotion(d, "Freeze");
  BlockAnimation(d, "Freeze");
  // Counts overlapping freezes so the ice goes with the last one. A freeze of 3 seconds and
  // another of 1 second begun a second later count 1, 2, then 1 at second 2 and 0 at second 3.
  ++_frozenBuffer;
  ShowFrozen(true);
  // The delayed call can outlive the unit, so it holds a reference that turns empty on destruction
  // instead of a bare this.
  engine::Ref<TroopController> self(this);
  engine::Tweens::DelayedCall(
      d,
      [self] {
        if (!self) return;
        if (--self->_frozenBuffer == 0) self->ShowFrozen(false);
      },
      /*ignoreTimeScale=*/false);
}

void TroopController::StunThis(float duration) {
  float r = Data.StunResistance;
  if ((Troop && !Troop->IsStunable()) || r >= 1) return;
  // Cancelling comes before the block, because CancelSkill sets _canExecuteSkill back to true.
  if (_currentExecutingSkill) CancelSkill();
  _canExecuteSkill = false;
  float d = (1 - r) * duration;
  BlockMotion(d, "Stun");
  // The stun ends on its own timer, so a unit that cannot move (and has no
  // speed factors to expire) gets its actions back too. As with the "Stun"
  // speed factor, a shorter stun during a longer one leaves the later end.
  if (!stunTimer_.IsActive() || d > stunTimer_.Duration() - stunTimer_.Elapsed()) {
    stunTimer_.Kill();
    engine::Ref<TroopController> self(this);
    stunTimer_ = engine::Tweens::DelayedCall(
        d,
        [self] {
          if (self) self->EndStun();
        },
        /*ignoreTimeScale=*/false);
  }
  if (animationController_) animationController_->SetBool(kStunned, true);
  ShowStunned(true);
}

// Gives back the actions, marker and animation. The speed factor set by BlockMotion is not
// touched, since it runs out on its own.
void TroopController::EndStun() {
  _canExecuteSkill = true;
  ShowStunned(false);
  if (animationController_) animationController_->SetBool(kStunned, false);
}

// Meat has no timer: the higher maximum, the refill and the knockback stay with the unit.
void TroopController::EatMeat(float healthMultiplier, float additionalKnockback) {
  HasMeat = true;
  if (healthController_) healthController_->SetHealth(healthController_->MaxHealth * healthMultiplier);
  if (combatController_) combatController_->SkillController().IncrementKnockback(additionalKnockback);
  // The line above serves the skill list; a unit driven by its AI module gets the same knockback
  // as an extra action on hit, filed under this unit's instance id.
  if (AIModule)
    AIModule->OnHitActions.AddAction(
        GetInstanceID(), std::make_shared<KnockbackActionData>(TargetParameter(SkillSystemData::Get().OnHitTargets),
                                                               additionalKnockback, false, nullptr));
  if (animationController_) animationController_->SetBool(kHasMeat, true);
}

void TroopController::EatStar(float duration, float damageMultiplier, float healthMultiplier, float speedMultiplier) {
  HasStar = true;
  // A zero multiplier could never be undone (1 / 0): the star then leaves damage alone.
  bool scales = std::isfinite(damageMultiplier) && damageMultiplier > 0;
  if (!scales) engine::Log::Error("A star with damage multiplier " + std::to_string(damageMultiplier) + " on " + GetName());
  if (combatController_ && scales) combatController_->SkillController().ScaleDamage(damageMultiplier);
  if (animationController_) animationController_->SetBool(kHasRainbow, true);
  if (movementController_) {
    auto& speed = movementController_->SpeedMultipliers();
    speed.AddMultiplier(speed.GetOrCreateTag("Star"), speedMultiplier, Rule::OverwriteIfLongerTimer, duration);
  }
  double increment = 0;
  if (healthController_) {
    // Taken from the maximum at this moment and handed to StarRoutine as a fixed amount, so later
    // changes of the maximum do not alter what is taken back. A multiplier of 0.5 on 200 adds 100.
    increment = healthController_->MaxHealth * static_cast<double>(healthMultiplier);
    // The maximum goes up first, because IncrementHealth clamps to it and would cut the gain off
    // for a unit at full health.
    healthController_->IncrementMaxHealth(increment);
    healthController_->IncrementHealth(increment);
  }
  // A refused multiplier is passed on as 1, which makes the later division harmless and the undo a
  // no-op.
  StartCoroutine(StarRoutine(duration, scales ? damageMultiplier : 1, increment));
}

engine::Task<> TroopController::StarRoutine(float duration, float damageMultiplier, double increment) {
  co_await engine::WaitForSeconds(duration);
  // Undoes the scale by its reciprocal: damage raised by 1.5 is multiplied by 1 / 1.5. The star's
  // speed factor carries its own duration and needs no undo here.
  if (combatController_) combatController_->SkillController().ScaleDamage(1.0 / damageMultiplier);
  if (healthController_) {
    healthController_->IncrementMaxHealth(-increment);
    healthController_->IncrementHealth(-increment);
  }
  if (animationController_) animationController_->SetBool(kHasRainbow, false);
}

// The threshold is a fraction of maximum health, lowered by the resistance: 0.2 against a
// resistance of 0.5 leaves 0.1. IsDead also covers a missing health component, so the pointer
// below is valid.
bool TroopController::CanBeExecuted(float threshold) const {
  float r = Data.ExecutionResistance;
  if (r >= 1 || IsDead()) return false;
  return healthController_->GetHealthPercentage() <= static_cast<double>((1 - r) * threshold);
}

// The question to ask before ChangeSide, which itself checks only that the side differs.
bool TroopController::CanChangeSide(bool newSide) const { return !IsDead() && IsAlly != newSide && !Data.PossessionImmune; }

void TroopController::ChangeSide(bool newSide, bool refreshTarget) {
  if (newSide == IsAlly) return;
  // A move to the player's side undoes a possession by the enemy, and back.
  StatusType undo = newSide ? StatusType::POSSESSION_ENEMY : StatusType::POSSESSION_ALLY;
  auto found = std::find_if(_statuses.begin(), _statuses.end(), [&](Status* s) { return s->Type == undo; });
  if (found != _statuses.end()) {
    RemoveStatus(*found);
  } else {
    // The unit owns the status it creates, while _statuses keeps a plain pointer. Growing the
    // owning vector moves the unique_ptrs but not the Status, so that pointer stays valid.
    _ownedStatuses.push_back(
        std::make_unique<Status>(newSide ? StatusType::POSSESSION_ALLY : StatusType::POSSESSION_ENEMY));
    AddStatus(_ownedStatuses.back().get());
  }
  ITroopBattle* battle = TroopBattle::Get();
  // Must run with the old side and the registration below with the new one, so IsAlly changes
  // exactly between them.
  if (battle) battle->UnregisterTroop(*this, IsAlly);
  IsAlly = newSide;
  if (battle) battle->RegisterTroop(*this, IsAlly);
  // The sides leave at opposite edges, so the old line would be the wrong bound for the new
  // direction.
  killPositionX = GetKillPositionX();
  CancelSkill();
  // Searches after the flip, since TryFindTarget derives the opposing side from IsAlly. Without a
  // refresh the old target stays until Update next searches.
  if (refreshTarget) TargetEnemy = TryFindTarget(TargetStrategy, false);
  OnSideChanged.Invoke(IsAlly);
}
