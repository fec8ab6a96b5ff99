/*
 * Drives boss attacks, two of which wait for a health threshold trigger to be armed. The stomp is
 * a melee attack whose end is held back by a coroutine for an exhausted pause, and it disarms its
 * trigger only after that pause. The force field disarms at once, then lets the clip, the dash and
 * a coroutine that widens the damage radius run side by side. The missile barrage is an ordinary
 * ranged skill with its attack count set to Unlimited.
 */
#include "game/battle/skills/robots/RobotBossSkills.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/async/Waits.h"
#include "engine/time/Time.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"

namespace {
const int32_t kSpecial1 = engine::Animator::StringToHash("Special1");

// The speed applies to the whole animator, not to one clip, so whoever changes it must set it back
// to 1.
void SetAnimatorSpeed(TroopController& troop, float speed) {
  if (TroopAnimationController* animation = troop.AnimationController())
    if (engine::Animator* animator = animation->Animator()) animator->speed = speed;
}
}  // namespace

MegaStompRobotBossTwoSkill::MegaStompRobotBossTwoSkill(TroopController& troop, double power,
                                                       const MegaStompComponent& data)
    : BasicMeleeSkill(troop, power), _data(data), _trigger(troop, data.HealthPercentageThresholds) {
  PowerMultiplierHelper.AddMultiplier(&troop, data.DamageMultiplier,
                                      ValueMultiplierHelper::OverwriteInstructions::AlwaysOverwrite);
  // With the largest finite float as range, and IsInAttackRange answering true, distance does not
  // hold the stomp back.
  _cleaveRange = std::numeric_limits<float>::max();
  _knockbackValue = data.KnockbackValue;
}

int32_t MegaStompRobotBossTwoSkill::AttackHash() const { return kSpecial1; }

bool MegaStompRobotBossTwoSkill::IsInAttackRange(bool /*useAdditionalPadding*/) const { return true; }

bool MegaStompRobotBossTwoSkill::ExecutionCondition(TroopController* /*troop*/) { return _trigger.Armed(); }

// A flag, not a trigger: the clip holds through the exhausted pause until ExecuteExhaust or Cancel
// clears it.
void MegaStompRobotBossTwoSkill::StartAnimation() {
  if (_animationController) _animationController->SetBool(kSpecial1, true);
}

void MegaStompRobotBossTwoSkill::OnComplete() {
  if (_exhausting) return;  // the held clip loops: only its first end starts the pause
  // No more hits; the execution stays open through the pause.
  _exhausting = true;
  _currentOnHit = nullptr;
  // The completion moves into the coroutine, which keeps it until the pause is over. _exhausting
  // has to be set before this call, because a pause of no length clears it before the call
  // returns; keeping the handle then would leave Cancel a finished coroutine to stop.
  engine::Coroutine pause = _troopController.StartCoroutine(ExecuteExhaust(std::move(_currentOnComplete)));
  if (_exhausting) _exhaust = pause;  // a pause of 0 s has already ended
}

engine::Task<> MegaStompRobotBossTwoSkill::ExecuteExhaust(std::function<void()> completion) {
  co_await engine::WaitForSeconds(_data.ExhaustDuration);
  _exhausting = false;
  _exhaust.reset();
  if (_animationController) _animationController->SetBool(kSpecial1, false);
  RemoveBlocker();
  // Disarmed only when the pause has run out. Cancel does not disarm, so a stomp cut short leaves
  // the trigger as it was.
  _trigger.Disarm();
  _currentOnComplete = std::move(completion);
  BasicMeleeSkill::OnComplete();  // ends the execution and invokes its completion
}

// Stops the pause first, so it cannot resume later and complete an execution that was cancelled.
void MegaStompRobotBossTwoSkill::Cancel() {
  if (_exhaust) _troopController.StopCoroutine(*_exhaust);
  _exhaust.reset();
  _exhausting = false;
  BasicMeleeSkill::Cancel();
  if (_animationController) _animationController->SetBool(kSpecial1, false);
}

ForceFieldSkill::ForceFieldSkill(TroopController& troop, const ForceFieldComponent& data,
                                 engine::Transform* animationAnchor)
    : Skill(troop), _data(data), _animationAnchor(animationAnchor), _trigger(troop, data.HealthPercentageThresholds) {}

ForceFieldSkill::SkillExecution ForceFieldSkill::GetSkillExecution() {
  return {[this](TroopController*) { return _trigger.Armed(); }, this};
}

void ForceFieldSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  // Disarmed at the start, so the condition does not hold again on account of the same arming
  // while the field is still growing.
  _trigger.Disarm();
  _onExecutionComplete = std::move(onComplete);
  StartAnimation();
  if (TroopAnimationController* animation = source.AnimationController())
    _completed = animation->WaitForClipEvent(FieldClip, "AttackAnimationCompleted", [this] { OnAnimationCompleted(); });
  source.StartCoroutine(ApplyForceFieldCoroutine());
  if (TroopMovementController* movement = source.MovementController()) {
    engine::Vector3 to = source.Position();
    // Forward is +x for an ally and -x for an enemy: from x = 4, a dash of 3 ends at 7 or at 1.
    to.x += source.IsAlly ? _data.DashDistance : -_data.DashDistance;
    movement->SetMovementTween(to, _data.DashDuration, std::nullopt, false, true);
  }
  // Without a controller no clip event will come, so the execution ends here while the field goes
  // on growing in its coroutine.
  if (!source.AnimationController()) OnAnimationCompleted();
}

void ForceFieldSkill::StartAnimation() {
  static const int32_t trigger = engine::Animator::StringToHash("Special1Trigger");
  if (TroopAnimationController* animation = _source.AnimationController()) animation->SetTrigger(trigger);
  if (engine::Transform* anchor = _animationAnchor.Get()) {
    // The anchor is scaled so that the visible field fits the radius: a Size of twice
    // ANIMATION_SIZE gives a scale of 2.
    const float scale = _data.Size / ANIMATION_SIZE;
    anchor->SetLocalScale({scale, scale, scale});
  }
  // A field of no duration plays its clip at the normal pace: a speed of x / 0 would stall the animator.
  SetAnimatorSpeed(_source, _data.ExpandDuration > 0 ? ANIMATION_EXPAND_DURATION / _data.ExpandDuration : 1);
}

engine::Task<> ForceFieldSkill::ApplyForceFieldCoroutine() {
  // Read once when the field starts, so everyone it reaches takes the same base damage.
  const double damage =
      (_source.StatsModule ? _source.StatsModule->GetStatValue(StatNames::DAMAGE) : 0) * _data.DamageMultiplier;
  std::unordered_set<int32_t> hit;  // instance ids: a troop made meanwhile may take a hit one's address
  float t = 0;
  do {
    // A field of no duration (or one shorter than a frame) applies whole in its first frame.
    t = _data.ExpandDuration > 0 ? std::min(t + engine::Time::deltaTime(), _data.ExpandDuration) : 0;
    // Grows in step with time: a Size of 6 over 2 s reaches 1.5 after half a second.
    const float radius = _data.ExpandDuration > 0 ? _data.Size * t / _data.ExpandDuration : _data.Size;
    // Read anew each frame, because the caster dashes while the field grows and its centre moves
    // along.
    const float x = _source.Position().x;
    const std::vector<TroopController*> opponents = TroopHelper::GetEnemyTroops(_source);
    for (TroopController* troop : opponents) {
      if (!troop || troop->IsDestroyed() || hit.contains(troop->GetInstanceID())) continue;
      if (std::abs(troop->Position().x - x) > radius) continue;
      hit.insert(troop->GetInstanceID());
      TroopCombatController::ApplyAttack(troop, damage, false, 0, 0, 1, _data.KnockbackValue, &_source, false,
                                         std::nullopt, nullptr);
    }
    // The cap on t makes the last pass use the full Size before this ends the loop. For a field of
    // no duration 0 >= 0 holds after the first pass.
    if (t >= _data.ExpandDuration) co_return;
    co_await engine::NextFrame();
  } while (true);
}

// Restores the animator speed that StartAnimation changed. The callback is taken out before it is
// called, so it runs once, and a new execution started from it keeps its own callback.
void ForceFieldSkill::OnAnimationCompleted() {
  _completed.Reset();
  SetAnimatorSpeed(_source, 1);
  if (auto complete = std::move(_onExecutionComplete)) {
    _onExecutionComplete = nullptr;
    complete();
  }
}

MissileBarrageSkill::MissileBarrageSkill(TroopController& troop, double power, RangedSkillData data)
    : BasicRangedSkill(troop, power, std::move(data)) {
  // Set after the base constructor has taken the data, so this count replaces whatever was set
  // there.
  SetNumberRangedAttacks(Unlimited);
}
