/*
 * Moves troops quickly across the field for four special attacks or rescues: a dash out and back,
 * an execution leap, a teleport past an opponent and a hop to a hurt friend. Each skill offers a
 * condition, and Execute starts a coroutine, tween or delayed call that calls the completion
 * callback when the move is over. In between, most of them block normal movement with the skill
 * itself as key, and the end of the move must lift that block. Targets found earlier are checked
 * again at the moment of effect, since they can die or disappear on the way.
 */
#include "game/battle/skills/movement/DashSkills.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_set>

#include "engine/anim/Animator.h"
#include "engine/async/Waits.h"
#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/skills/BasicSkill.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"

namespace DashMotion {
// Goes through the movement controller when the troop has one, and moves the bare transform
// otherwise.
engine::Tween MoveTo(TroopController& troop, engine::Vector3 to, float duration) {
  if (TroopMovementController* movement = troop.MovementController())
    return movement->SetMovementTween(to, duration, std::nullopt, false, true);
  return engine::DOMove(troop.GetTransform(), to, duration);
}
}  // namespace DashMotion

namespace {
const int32_t kSpecial1 = engine::Animator::StringToHash("Special1");

void SetAnimatorSpeed(TroopController& troop, float speed) {
  if (TroopAnimationController* animation = troop.AnimationController())
    if (engine::Animator* animator = animation->Animator()) animator->speed = speed;
}
}  // namespace

WolfDashSkill::WolfDashSkill(TroopController& troop, const WolfDashComponent& data)
    : Skill(troop), _data(data), _trigger(troop, data.HealthPercentageThresholds) {}

WolfDashSkill::SkillExecution WolfDashSkill::GetSkillExecution() {
  return {[this](TroopController*) { return _trigger.Armed(); }, this};
}

void WolfDashSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  source.StartCoroutine(Dash(std::move(onComplete)));
}

engine::Task<> WolfDashSkill::Dash(std::function<void()> completion) {
  TroopAnimationController* animation = _source.AnimationController();
  TroopHealthController* health = _source.HealthController();
  // The howl. A howl of no duration plays at the normal pace: a speed of x / 0 would stall the animator.
  if (animation) animation->SetBool(kSpecial1, true);
  // Stretches the animation to fit the howl: a howl twice as long as HOWLING_ANIMATION_DURATION
  // plays at speed 0.5.
  SetAnimatorSpeed(_source, _data.HowlingDuration > 0 ? HOWLING_ANIMATION_DURATION / _data.HowlingDuration : 1);
  // The multiplier is taken off after the wait by passing the same value, so the two calls have to
  // stay paired.
  if (health) health->AddDamageMultiplier(_data.HowlingVulnerabilityMultiplier);
  if (_data.HowlingDuration > 0) co_await engine::WaitForSeconds(_data.HowlingDuration);
  if (health) health->RemoveDamageMultiplier(_data.HowlingVulnerabilityMultiplier);

  // The dash.
  SetAnimatorSpeed(_source, 1);
  // Stays off through the dash, the pause and the return, and is switched on again only when the
  // wolf is back at its start.
  if (health) health->Damageable = false;
  const engine::Vector3 start = _source.Position();
  engine::Vector3 to = start;
  const float kill = _source.GetKillPositionX();
  // Allies dash towards higher x and enemies towards lower x, both stopping 0.1 short of the kill
  // position. An ally at 2 with a distance of 5 and a kill position of 6 ends at min(7, 5.9) =
  // 5.9.
  to.x = _source.IsAlly ? std::min(start.x + _data.DashDistance, kill - 0.1f)
                        : std::max(start.x - _data.DashDistance, kill + 0.1f);
  DashMotion::MoveTo(_source, to, _data.DashForwardDuration);
  // Worked out once before the dash, so a change of the stat on the way does not alter the hits.
  const double damage =
      (_source.StatsModule ? _source.StatsModule->GetStatValue(StatNames::DAMAGE) : 0) * _data.DamageMultiplier;
  std::unordered_set<int32_t> hit;  // instance ids: a troop made meanwhile may take a hit one's address
  float elapsed = 0;
  while (elapsed < _data.DashForwardDuration) {
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
    const float x = _source.Position().x;
    // The band runs from the start to the current x, not just around the wolf, so a long frame
    // cannot jump over anyone. With start 2, x 4 and an AoE of 1 it covers 1 to 5, ends excluded;
    // y plays no part.
    const float low = std::min(start.x, x) - _data.DashAoE, high = std::max(start.x, x) + _data.DashAoE;
    // A copy of the list, because the attacks below may change the side while it is being walked.
    const std::vector<TroopController*> opponents = TroopHelper::GetEnemyTroops(_source);
    for (TroopController* t : opponents) {
      if (!t || t->IsDestroyed() || hit.contains(t->GetInstanceID())) continue;
      const float tx = t->Position().x;
      if (tx <= low || tx >= high) continue;
      // Recorded before the attack, so each opponent is struck at most once per dash although the
      // band is scanned every frame.
      hit.insert(t->GetInstanceID());
      TroopCombatController::ApplyAttack(t, damage, false, 0, 0, 1, _data.KnockbackValue, &_source, false,
                                         std::nullopt, nullptr);
    }
  }
  if (_data.DashWaitDuration > 0) co_await engine::WaitForSeconds(_data.DashWaitDuration);

  // The return.
  DashMotion::MoveTo(_source, start, _data.DashBackwardDuration);
  co_await engine::WaitForSeconds(_data.DashBackwardDuration);
  // Disarmed before completion is reported, so the arming that started this dash is used up by the
  // time the next skill can be chosen.
  _trigger.Disarm();
  if (health) health->Damageable = true;
  if (animation) animation->SetBool(kSpecial1, false);
  if (completion) completion();
}

ChompyBiteSkill::ChompyBiteSkill(TroopController& troop, const ChompyComponent& data, engine::ParticleSystem* dashSystem)
    : Skill(troop), _data(data), _dashSystem(dashSystem) {
  // In world space, so it can follow the dash.
  if (dashSystem) dashSystem->GetTransform().SetParent(nullptr, true);
}

ChompyBiteSkill::SkillExecution ChompyBiteSkill::GetSkillExecution() {
  return {[this](TroopController*) { return Condition(); }, this};
}

bool ChompyBiteSkill::Condition() {
  const double now = engine::Time::time();
  if (now - _lastChompCheckTime < CheckInterval) return false;
  // Stamped before the cooldown test, so the search for a target runs at most once per
  // CheckInterval.
  _lastChompCheckTime = now;
  if (now - _lastChompTime < _data.ChompCooldown) return false;
  // Only troops weak enough to execute are compared, so a healthy one standing nearer does not
  // hide a weaker one behind it.
  TroopController* nearest = TroopHelper::GetClosestTroop(
      _source, TroopHelper::GetEnemyTroops(_source),
      [this](TroopController* t) { return t->CanBeExecuted(_data.ChompExecuteThreshold); });
  // Stored even when out of range. Execute relies on this target and does not search again.
  _target = nearest;
  return nearest && SkillHelper::IsInRange(_source, *nearest, _data.ChompExecuteRange);
}

void ChompyBiteSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  TroopController* target = _target.Get();
  // The target may have gone since the condition chose it. Completion is still reported, so the
  // caller is not left waiting.
  if (!target) {
    if (onComplete) onComplete();
    return;
  }
  if (engine::ParticleSystem* dash = _dashSystem.Get()) {
    dash->GetTransform().SetPosition(source.Position());
    dash->Play();
  }
  // Combat and ordinary movement stay off during the leap so that neither interferes with the
  // tween; Arrive turns both on again.
  if (TroopCombatController* combat = source.CombatController()) combat->SetEnabled(false);
  if (TroopMovementController* movement = source.MovementController()) movement->AddMovementBlocker(this);
  // Subtracting infinity gives minus infinity, which is below any cooldown, so Condition stays
  // false until Arrive writes a real time.
  _lastChompTime = std::numeric_limits<double>::infinity();
  const engine::Vector3 from = source.Position(), at = target->Position();
  const engine::Vector2 d{at.x - from.x, at.y - from.y};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  engine::Vector3 to = at;
  if (length > 0) {
    // Aims half the target's width beyond its centre. From (0, 0) to (4, 3) the length is 5; a
    // width of 2 gives 1 / 5 = 0.2 and an end at (4.8, 3.6). The cap keeps the extra at no more
    // than the distance itself, and a length of 0 skips the division.
    const float past = std::min(length, target->TroopWidth() * 0.5f) / length;
    to.x += d.x * past;
    to.y += d.y * past;
  }
  engine::Ref<engine::ParticleSystem> dash = _dashSystem;
  engine::Transform& body = source.GetTransform();
  engine::DOMove(body, to, DashTime)
      .SetEase(engine::Ease::OutQuad)
      .OnUpdate([dash, &body] {
        if (dash) dash->GetTransform().SetPosition(body.Position());
      })
      .OnComplete([this, complete = std::move(onComplete)]() mutable { Arrive(std::move(complete)); });
}

void ChompyBiteSkill::Arrive(std::function<void()> completion) {
  static const int32_t attack = engine::Animator::StringToHash("Attack");
  if (TroopMovementController* movement = _source.MovementController()) {
    movement->RemoveMovementBlocker(this);
    movement->SetEnabled(true);
  }
  if (engine::ParticleSystem* dash = _dashSystem.Get()) dash->Stop();
  if (TroopCombatController* combat = _source.CombatController()) combat->SetEnabled(true);
  // Replaces the infinity set in Execute, so the cooldown counts from the arrival.
  _lastChompTime = engine::Time::time();
  if (TroopAnimationController* animation = _source.AnimationController()) animation->SetTrigger(attack);
  TroopController* target = _target.Get();
  // The target may have died or been healed above the threshold during the leap, in which case the
  // bite animation plays but no damage is dealt. Otherwise the damage equals all the health it has
  // left.
  if (target && !target->IsDead() && target->HealthController()->GetHealthPercentage() <= _data.ChompExecuteThreshold)
    target->HealthController()->DamageThis(target->HealthController()->Health, 1, &_source);
  if (completion) completion();
}

void ChompyBiteSkill::CleanUp() {
  // The constructor detached the particles from the troop, so they have to be destroyed
  // separately.
  if (engine::ParticleSystem* dash = _dashSystem.Get()) engine::Object::Destroy(&dash->GetGameObject());
}

SkillTeleportBehind::SkillTeleportBehind(TroopController& source, BasicSkill& basicSkill, float cooldown,
                                         float effectDelay, float teleportOffset, engine::ParticleSystem* effectSystem)
    : Skill(source),
      _basicSkill(basicSkill),
      _cooldown(cooldown),
      _effectDelay(effectDelay),
      _teleportOffset(teleportOffset),
      _effectSystem(effectSystem) {}

SkillTeleportBehind::SkillExecution SkillTeleportBehind::GetSkillExecution() {
  return {[this](TroopController*) {
            // Teleports only when there is nothing to fight from here: no current target, or one
            // outside the basic skill's reach.
            return engine::Time::time() - _lastTriggerTime >= _cooldown &&
                   (!_source.TargetEnemy || !_basicSkill.IsInAttackRange(false));
          },
          this};
}

TroopController* SkillTeleportBehind::ChooseTarget() const {
  const float kill = _source.GetKillPositionX();
  TroopController* best = nullptr;
  for (TroopController* t : TroopHelper::GetEnemyTroops(_source)) {
    if (!t || t->IsDead() || t->GetComponent<EnemyStructureController>()) continue;
    const float x = t->Position().x;
    // Drops targets whose landing point would reach the kill position. For an ally with kill
    // position 10 and offset 1, a troop at 9.5 would mean landing at 10.5 and is skipped, while
    // one at 8 qualifies.
    if (_source.IsAlly ? !(x + _teleportOffset < kill) : !(x - _teleportOffset > kill)) continue;
    // Keeps the opponent farthest along the source's direction: highest x for an ally, lowest for
    // an enemy. On a tie the earlier one in the list stays.
    if (!best || (_source.IsAlly ? x > best->Position().x : x < best->Position().x)) best = t;
  }
  return best;
}

void SkillTeleportBehind::Execute(TroopController& source, std::function<void()> onComplete) {
  static const int32_t special1 = engine::Animator::StringToHash("special1");
  TroopController* target = ChooseTarget();
  if (!target) {
    if (onComplete) onComplete();
    return;
  }
  if (TroopAnimationController* animation = source.AnimationController()) animation->SetTrigger(special1);
  engine::Ref<TroopMovementController> movement = source.MovementController();
  if (movement) movement->AddMovementBlocker(this);
  if (engine::ParticleSystem* effect = _effectSystem.Get()) effect->Play();
  // The landing point is fixed now, before the delay. The jump goes there even if the target walks
  // off or dies in the meantime.
  engine::Vector3 destination = target->Position();
  destination.x += source.IsAlly ? _teleportOffset : -_teleportOffset;
  // Real time, as the effect's own clock: it runs on through a pause.
  engine::Ref<TroopController> self(&source);
  engine::Tweens::DelayedCall(_effectDelay, [this, alive = _alive, self, movement, destination,
                                             complete = std::move(onComplete)] {
    // Here `this` serves only as the key of the block, so the block is lifted even if the skill
    // has gone. Lines that touch members must stay below the test of the alive flag.
    if (movement) movement->RemoveMovementBlocker(this);
    if (!*alive || !self) return;
    self->GetTransform().SetPosition(destination);
    if (movement) movement->SetEnabled(true);
    // The cooldown runs from the landing, so the effect delay is not counted in it.
    _lastTriggerTime = engine::Time::time();
    if (complete) complete();
  });
}

SkillHelpfulHop::SkillHelpfulHop(TroopController& troop, float triggerHealthPercent, float healMultiplier,
                                 float knockbackRadius, float knockbackForce, engine::AnimationCurve hopCurve,
                                 float hopHeight, float hopDuration, float cooldown,
                                 const engine::Prefab* jumpParticlePrefab, const engine::Prefab* landingParticlePrefab)
    : Skill(troop),
      _triggerHealthPercent(triggerHealthPercent),
      _healMultiplier(healMultiplier),
      _knockbackRadius(knockbackRadius),
      _knockbackForce(knockbackForce),
      _hopCurve(std::move(hopCurve)),
      _hopHeight(hopHeight),
      _hopDuration(hopDuration),
      _cooldown(cooldown),
      _jumpParticlePrefab(jumpParticlePrefab),
      _landingParticlePrefab(landingParticlePrefab),
      _lastHopTime(-cooldown) {}

SkillHelpfulHop::SkillExecution SkillHelpfulHop::GetSkillExecution() {
  return {[this](TroopController*) { return Condition(); }, this};
}

TroopController* SkillHelpfulHop::ChooseAlly() const {
  // The hopper's own side, so an enemy hopper helps enemies.
  TroopController* best = nullptr;
  double bestShare = 0;
  for (TroopController* t : TroopHelper::GetAllyTroops(_source)) {
    if (!t || t == &_source || t->IsDead()) continue;
    const double share = t->HealthController()->GetHealthPercentage();
    if (!(share < _triggerHealthPercent)) continue;
    const double max = t->HealthController()->MaxHealth;
    // The smallest maximum health wins, and the lower share only breaks ties. Of two allies under
    // the trigger, one with a maximum of 80 is chosen over a more badly hurt one with 100.
    if (!best || max < best->HealthController()->MaxHealth ||
        (max == best->HealthController()->MaxHealth && share < bestShare)) {
      best = t;
      bestShare = share;
    }
  }
  return best;
}

bool SkillHelpfulHop::Condition() {
  // The last hop time starts at minus the cooldown, so the skill is ready at time 0. The flag
  // rules out a second hop while one is in the air.
  if (_isHopping || engine::Time::time() - _lastHopTime < _cooldown) return false;
  _targetAlly = ChooseAlly();
  return static_cast<bool>(_targetAlly);
}

void SkillHelpfulHop::Execute(TroopController& source, std::function<void()> onComplete) {
  static const int32_t special1 = engine::Animator::StringToHash("Special1");
  TroopController* ally = _targetAlly.Get();
  // The ally may have died between the condition and this call, so a replacement is sought before
  // giving up.
  if (!ally || ally->IsDead()) ally = ChooseAlly();
  _targetAlly = ally;
  if (!ally) {
    if (onComplete) onComplete();
    return;
  }
  _isHopping = true;
  if (TroopMovementController* movement = source.MovementController()) movement->AddMovementBlocker(this);
  engine::Vector3 at = ally->Position();
  // Leaves both full widths plus 0.1 between the centres: widths of 1 and 1.5 give 2.6. An ally
  // lands on the lower x side of its friend, an enemy on the higher.
  const float gap = ally->TroopWidth() + source.TroopWidth() + 0.1f;
  at.x += source.IsAlly ? -gap : gap;
  if (TroopAnimationController* animation = source.AnimationController()) animation->SetTrigger(special1);
  if (_jumpParticlePrefab) engine::Instantiate(*_jumpParticlePrefab, source.Position());
  // The hop ends at the spot worked out above even if the friend walks on; Land heals it without
  // checking the distance.
  engine::Tween hop = engine::DOJump(source.GetTransform(), at, _hopHeight, 1, _hopDuration);
  if (!_hopCurve.Empty()) hop.SetEase(_hopCurve);
  hop.OnComplete([this, at, complete = std::move(onComplete)]() mutable { Land(at, std::move(complete)); });
}

void SkillHelpfulHop::Land(engine::Vector3 at, std::function<void()> completion) {
  if (_landingParticlePrefab) engine::Instantiate(*_landingParticlePrefab, at);
  TroopController* ally = _targetAlly.Get();
  if (ally && !ally->IsDead()) {
    const double damage = _source.StatsModule ? _source.StatsModule->GetStatValue(StatNames::DAMAGE) : 0;
    // The absolute value keeps the heal positive if the damage stat is negative: -20 with a
    // multiplier of 1.5 still heals 30.
    ally->HealthController()->HealThis(std::fabs(damage) * _healMultiplier, true);
    if (_knockbackRadius > 0 && _knockbackForce > 0) {
      // The push spreads from the healed ally, not from the hopper, which lands beside it.
      const engine::Vector2 origin = ally->Position();
      // A snapshot: a push may reorder or shrink the side's list.
      const std::vector<TroopController*> opponents = TroopHelper::GetEnemyTroops(_source);
      for (TroopController* t : opponents) {
        if (!t || t->IsDead() || engine::Vector2::Distance(t->Position(), origin) > _knockbackRadius) continue;
        TroopCombatController::ApplyKnockback(t, _knockbackForce, &_source, true, origin);
      }
    }
  }
  // Runs whether or not the ally lived to be healed, so the hopper is always released. The state
  // is reset before completion is called, and the cooldown starts from the landing.
  _isHopping = false;
  if (TroopMovementController* movement = _source.MovementController()) movement->RemoveMovementBlocker(this);
  _lastHopTime = engine::Time::time();
  if (completion) completion();
}
