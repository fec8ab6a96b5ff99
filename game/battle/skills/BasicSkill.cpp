/*
 * Drives an attack from its readiness test to its completion. HandleAnimationEvents stores the
 * callbacks and triggers the clip, the animation events then reach OnHit and OnComplete, and both
 * are ignored unless an attack is running. Completion leaves the movement blocker in place; Update
 * lifts it when the target is out of range, and Cancel lifts it at once.
 */
#include "game/battle/skills/BasicSkill.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"

BasicSkill::BasicSkill(TroopController& troop, double /*power*/)
    : Skill(troop), _attackHash(engine::Animator::StringToHash("Attack")), _troopController(troop) {
  _animationController = troop.GetComponent<TroopAnimationController>();
  _movementController = troop.GetComponent<TroopMovementController>();
  _damagePerHit = troop.StatsModule ? troop.StatsModule->GetStatValue(StatNames::DAMAGE) : 0;
  _critChance01 = troop.CombatData.CritChance;
  _currentDelayBetweenAttacks = troop.Data.DelayBetweenAttacks;
  _knockbackValue = troop.Data.Knockback;
  // Subscribed for the skill's life and heeded only while an attack runs, so
  // an attack costs no subscription (and no allocation).
  if (_animationController) {
    hitSubscription_ = _animationController->OnAttackAnimationHit.Subscribe([this] {
      if (_isExecuting) OnHit();
    });
    completeSubscription_ = _animationController->OnAttackAnimationCompleted.Subscribe([this] {
      if (_isExecuting) OnComplete();
    });
  }
}

BasicSkill::~BasicSkill() = default;

BasicSkill::SkillExecution BasicSkill::GetSkillExecution() {
  // The condition captures this skill, so the entry must not outlive it.
  return {[this](TroopController* t) { return ExecutionCondition(t); }, this};
}

void BasicSkill::ScaleDamage(double multiplier) {
  if (!std::isfinite(multiplier) || multiplier <= 0) {
    engine::Log::Error("Refused a damage scale of " + std::to_string(multiplier) + " on " + _troopController.GetName());
    return;
  }
  // Scales build on one another: 2 and then 1.5 leaves three times the damage, so undoing a scale
  // takes its reciprocal.
  _damagePerHit *= multiplier;
}

bool BasicSkill::IsInAttackRange(bool useAdditionalPadding) const {
  TroopController* target = _troopController.TargetEnemy.Get();
  if (!target || _troopController.AttacksOnlyFromTheView()) return false;
  const engine::Vector3 at = target->Position();
  // Targets of priority 49 or lower cannot be attacked while outside the camera's view; without a
  // camera the test is skipped.
  if (target->Priority <= 49) {
    auto* camera = CameraManager2D::Instance();
    if (camera && !camera->IsInBounds(at, 0)) return false;
  }
  float dx = std::abs(at.x - _troopController.Position().x);
  float range = _troopController.Data.AttackRange;
  float own = _troopController.TroopWidth();
  float other = target->TroopWidth();
  // Only the horizontal distance counts. With both widths 0.5 and a range of 1, the padded reach
  // is 2.1 and the tight one 0.5 + 0.6 + 0.05 = 1.15.
  if (useAdditionalPadding) return dx <= other + range + own + 0.1f;
  return dx <= other + std::max(range * 0.6f, own) + 0.05f;
}

bool BasicSkill::ExecutionCondition(TroopController* /*troop*/) {
  // The delay runs from the start of the last attack, not its end, so a clip longer than the delay
  // leaves the skill ready as soon as it completes.
  return engine::Time::time() - _lastAttackTime >= _currentDelayBetweenAttacks && _troopController.TargetEnemy &&
         IsInAttackRange(false);
}

void BasicSkill::StartAnimation() {
  if (_animationController) _animationController->SetTrigger(AttackHash());
}

void BasicSkill::OnHit() {
  if (_currentOnHit) _currentOnHit();
}

void BasicSkill::HandleAnimationEvents(std::function<void()> onHit, std::function<void()> onComplete) {
  _currentOnHit = std::move(onHit);
  _currentOnComplete = std::move(onComplete);
  // Set, like the callbacks, before the trigger, so that an event raised straight away is not
  // ignored.
  _isExecuting = true;
  StartAnimation();
  if (_movementController) _movementController->AddMovementBlocker(this);
  _lastAttackTime = engine::Time::time();
}

void BasicSkill::OnComplete() {
  _isExecuting = false;
  // Moved out and cleared before the call, because the callback may start the next attack;
  // clearing afterwards would wipe that attack's callbacks.
  auto complete = std::move(_currentOnComplete);
  _currentOnComplete = nullptr;
  _currentOnHit = nullptr;
  if (complete) complete();
}

void BasicSkill::Cancel() {
  // A cancelled attack drops its completion callback without calling it, and its delay starts
  // again from now.
  if (!_isExecuting) return;
  RemoveBlocker();
  _isExecuting = false;
  _currentOnComplete = nullptr;
  _currentOnHit = nullptr;
  _lastAttackTime = engine::Time::time();
}

void BasicSkill::RemoveBlocker() {
  if (_movementController) _movementController->RemoveMovementBlocker(this);
}

void BasicSkill::Update() {
  if (_blockerCheck > 0) _blockerCheck -= engine::Time::deltaTime();
  // While the target is in range the timer stays spent and the range is tested on each update;
  // after a release the next test waits 0.1 s.
  if (_blockerCheck > 0) return;
  if (IsInAttackRange(false)) return;
  RemoveBlocker();
  _blockerCheck = BlockerCheckInterval;
}

namespace SkillHelper {
bool IsInRange(const TroopController& source, const TroopController& target, float range) {
  return std::abs(target.Position().x - source.Position().x) <= source.TroopWidth() + range + target.TroopWidth();
}
}  // namespace SkillHelper
