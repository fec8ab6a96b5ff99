/*
 * Supplies the logic of two gap-closing skills, each offered through a condition and then run over
 * many frames. The charge is a coroutine that re-aims at its target each frame and strikes once on
 * arrival, while the dash hands its movement to a tween whose update callback strikes along the
 * way. Both switch off parts of the troop for the duration, so each exit path has to pass through
 * the class's own Restore. A finished run calls the completion callback; a cancelled one drops it.
 */
#include "game/battle/skills/charge/ChargeSkills.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/async/Waits.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"

namespace {

double DamageStat(const TroopController& troop) {
  // A troop without a stats module strikes for 0 instead of failing.
  return troop.StatsModule ? troop.StatsModule->GetStatValue(StatNames::DAMAGE) : 0;
}

// A structure is measured to its damage origin.
float DamageOffset(const TroopController& troop) {
  // Only troops carrying an EnemyStructureController have an offset; for the others 0 leaves the
  // distance sums unchanged.
  const auto* structure = troop.GetComponent<EnemyStructureController>();
  return structure ? structure->originOffsetForDamage : 0;
}

// Turns combat and movement off and on as a pair. Either controller may be null, and a call with
// false needs a later call with true, which Restore makes.
void SwitchParts(TroopController& troop, bool on) {
  if (auto* combat = troop.CombatController()) combat->SetEnabled(on);
  if (auto* movement = troop.MovementController()) movement->SetEnabled(on);
}

}  // namespace

SkillCharge::SkillCharge(TroopController& troop, MinotaurComponent data)
    : Skill(troop), _data(data), _specialAttackHash(engine::Animator::StringToHash("Special1")) {}

TroopController* SkillCharge::Nearest() const {
  ITroopBattle* battle = TroopBattle::Get();
  if (!battle) return nullptr;
  return battle->GetNearest(!_source.IsAlly, _source.Position(), TroopMobility::All, false, nullptr, true);
}

SkillCharge::SkillExecution SkillCharge::GetSkillExecution() {
  return {[this](TroopController*) { return ExecutionCondition(); }, this};
}

bool SkillCharge::ExecutionCondition() {
  // A charge without speed would never arrive.
  if (!(_data.ChargeMovementSpeed > 0) || TroopHelper::GetEnemyTroops(_source).empty()) return false;
  // This result serves the distance test only. ExecuteCharge looks the nearest enemy up again, so
  // the troop charged may differ from the one tested here.
  TroopController* nearest = Nearest();
  if (!nearest) return false;
  // Only x counts, and both limits are inclusive. A structure 7 units away with an offset of 1
  // measures 6, so limits of 2 and 6 still allow the charge.
  const float d = std::abs(_source.Position().x - nearest->Position().x) - DamageOffset(*nearest);
  return _data.ChargeMinimumDistance <= d && d <= _data.ChargeMaximumDistance;
}

void SkillCharge::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  _isExecuting = true;
  _chargeCoroutine = _source.StartCoroutine(ExecuteCharge(std::move(onComplete)));
}

engine::Task<> SkillCharge::ExecuteCharge(std::function<void()> onComplete) {
  // The Ref lets the charge notice a target that disappears between frames. If no enemy is left at
  // this point, PerformCharge gets an empty target and ends on its first pass without striking,
  // and the completion below still runs.
  co_await PerformCharge(engine::Ref<TroopController>(Nearest()));
  _chargeCoroutine = {};
  _isExecuting = false;
  if (onComplete) onComplete();
}

void SkillCharge::Restore() {
  // The source itself can be destroyed mid-charge, in which case there are no controllers left to
  // reset.
  if (_source.IsDestroyed()) return;
  if (auto* animation = _source.AnimationController()) animation->SetBool(_specialAttackHash, false);
  SwitchParts(_source, true);
}

engine::Task<> SkillCharge::PerformCharge(engine::Ref<TroopController> target) {
  SwitchParts(_source, false);
  if (auto* animation = _source.AnimationController()) animation->SetBool(_specialAttackHash, true);
  // The step is taken from this first frame and kept for the whole charge.
  const float step = MAX_TRAVEL_DISTANCE_FOR_SPEED_CALCUL / _data.ChargeMovementSpeed * engine::Time::deltaTime();
  const float offset = target ? DamageOffset(*target) : 0;
  while (true) {
    // Read anew each frame, so the charge follows a moving target. A null here counts as arrival,
    // which ends the loop with no attack.
    TroopController* aim = target.Get();
    engine::Vector2 v{};
    bool arrived = !aim;
    if (aim) {
      // The vector is shortened by one width to aim at the target's edge, then arrival allows
      // another width plus 0.1. With a width of 1, a gap of 3 leaves 2, above 1.1, so the charge
      // goes on; a gap of 2 leaves 1 and it has arrived.
      const float width = aim->TroopWidth();
      v = {aim->Position().x + offset - _source.Position().x, aim->Position().y - _source.Position().y};
      const float length = v.Magnitude();
      if (length * length > (length - width) * (length - width) && length > 0) v = v * ((length - width) / length);
      arrived = v.Magnitude() <= width + BASE_ARRIVAL_THESHOLD_DISTANCE;
    }
    if (arrived || _source.IsDestroyed()) {
      // Controllers come back on before the blow lands, so whatever the attack triggers finds the
      // source in its normal state.
      Restore();
      if (aim && !_source.IsDestroyed()) {
        const float crit = _source.CombatRandom().Value() < CritChance ? 2.0f : 1.0f;
        TroopCombatController::ApplyAttack(aim, DamageStat(_source), false, 0, 0, crit, _data.KnockbackOnCharge,
                                           &_source, false, std::nullopt, nullptr);
      }
      co_return;
    }
    // Tested after arrival, so a charge that reaches its target in the same frame as a freeze or
    // stun still strikes. Otherwise it ends here without damage, and ExecuteCharge completes as
    // usual.
    if (auto* movement = _source.MovementController(); movement && movement->IsBlockedBy({"Freeze", "Stun"})) {
      Restore();
      co_return;
    }
    engine::Vector3 at = _source.Position();
    const float distance = v.Magnitude();
    // Capping the move at the remaining distance keeps a long step from overshooting, and the
    // check below avoids dividing by zero.
    const float move = std::min(step, distance);
    if (distance > 0) {
      at.x += v.x / distance * move;
      at.y += v.y / distance * move;
    }
    _source.GetTransform().SetPosition(at);
    co_await engine::WaitForEndOfFrame();
  }
}

void SkillCharge::Cancel() {
  if (!_isExecuting) return;
  // Stopping the coroutine means the tail of ExecuteCharge never runs, so the handle, the
  // controllers and the flag are all reset here.
  if (_chargeCoroutine) _source.StopCoroutine(_chargeCoroutine);
  _chargeCoroutine = {};
  Restore();
  _isExecuting = false;
}

SkillSamuraiDash::SkillSamuraiDash(TroopController& troop, SamuraiComponent data, engine::AnimationCurve motionCurve)
    : Skill(troop),
      _data(data),
      _motionCurve(std::move(motionCurve)),
      _dashAttackCooldown(data.DashAttackCooldownStarting) {}

void SkillSamuraiDash::Update() { _dashAttackCooldown -= engine::Time::deltaTime(); }

SkillSamuraiDash::SkillExecution SkillSamuraiDash::GetSkillExecution() {
  return {[this](TroopController*) { return ExecutionCondition(); }, this};
}

bool SkillSamuraiDash::ExecutionCondition() {
  // The dash starts from the troop's current target, yet Execute aims at the furthest enemy, so
  // the two may be different troops.
  const TroopController* target = _source.TargetEnemy.Get();
  return target && std::abs(target->Position().x - _source.Position().x) <= _data.DashAttackDistance &&
         _dashAttackCooldown <= 0 && !TroopHelper::GetEnemyTroops(_source).empty();
}

float SkillSamuraiDash::GoalX(float samuraiX, float furthestX, bool isAlly, float killPositionX) {
  // The direction follows the furthest enemy; the kill line bounds the side's own way forward.
  const float beyond = furthestX + (furthestX >= samuraiX ? 0.5f : -0.5f);
  // For an ally at 0 with the kill line at 10, a furthest enemy at 8 gives min(8.5, 9.5) = 8.5,
  // while one at 9.8 gives min(10.3, 9.5) = 9.5.
  return isAlly ? std::min(beyond, killPositionX - 0.5f) : std::max(beyond, killPositionX + 0.5f);
}

void SkillSamuraiDash::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  _isExecuting = true;
  if (auto* combat = _source.CombatController()) combat->SetEnabled(false);
  _source.IsTargetable = false;
  if (auto* movement = _source.MovementController()) movement->AddMovementBlocker(this);
  // Infinity survives the subtraction in Update, so the condition stays false while the dash runs;
  // Finish or Cancel then sets a finite cooldown.
  _dashAttackCooldown = std::numeric_limits<float>::infinity();
  TroopController* furthest = TroopHelper::GetFurthestTroop(_source, TroopHelper::GetEnemyTroops(_source));
  if (!furthest) {
    Restore();
    if (onComplete) onComplete();
    return;
  }
  const engine::Vector3 goal{
      GoalX(_source.Position().x, furthest->Position().x, _source.IsAlly, _source.GetKillPositionX()),
      furthest->Position().y, furthest->Position().z};
  // The start point stays fixed for the whole dash, so each sweep covers the entire path so far
  // and a slow frame leaves no gap between sweeps.
  _lastPosition = {_source.Position().x, _source.Position().y};
  _hitEnemies.clear();
  _onComplete = std::move(onComplete);
  _dashTween = engine::DOMove(_source.GetTransform(), goal, _data.DashTimer);
  if (!_motionCurve.Empty()) _dashTween.SetEase(_motionCurve);
  _dashTween.OnUpdate([this] { UpdateAttack(); }).OnComplete([this] { Finish(); });
}

bool SkillSamuraiDash::IsInRange(const TroopController& troop) const {
  // The walk's points run from the start to the current position, both
  // included, less than a step apart along x; with a reach wider than a step
  // some point comes within reach exactly when the path's span along x does,
  // so the span answers for the whole walk.
  static_assert(Reach > SweepStep);
  const float tx = troop.Position().x - DamageOffset(troop);
  const float from = std::min(_lastPosition.x, _source.Position().x);
  const float to = std::max(_lastPosition.x, _source.Position().x);
  // Clamping gives the path point closest to the troop. On a path from 0 to 3, a troop at 3.8 is
  // 0.8 from the end and is in range, while one at 4.5 is 1.5 away and is not. Height is ignored.
  return std::abs(tx - std::clamp(tx, from, to)) <= Reach;
}

void SkillSamuraiDash::UpdateAttack() {
  const double now = engine::Time::time();
  if (now - _lastCheckTimeForActive < CheckInterval) return;
  _lastCheckTimeForActive = now;
  const TroopHelper::Troops enemies = TroopHelper::GetEnemyTroops(_source);  // a cut may remove a troop
  for (TroopController* enemy : enemies) {
    // Since sweeps overlap, this list is what limits a troop to one cut per dash.
    if (std::any_of(_hitEnemies.begin(), _hitEnemies.end(), [enemy](const auto& hit) { return hit.Get() == enemy; }) ||
        !IsInRange(*enemy))
      continue;
    _hitEnemies.emplace_back(enemy);
    TroopCombatController::ApplyAttack(enemy, DamageStat(_source), false, 0, 0, 1, _data.DashKnockback, &_source,
                                       false, std::nullopt, nullptr);
  }
}

void SkillSamuraiDash::Restore() {
  if (auto* combat = _source.CombatController()) combat->SetEnabled(true);
  if (auto* movement = _source.MovementController()) {
    movement->RemoveMovementBlocker(this);
    movement->SetEnabled(true);
  }
  _source.IsTargetable = true;
  _hitEnemies.clear();
  _isExecuting = false;
}

void SkillSamuraiDash::Finish() {
  // Runs before the new target is set and before the callback, so both see a troop that can fight,
  // move and be targeted again.
  Restore();
  _dashAttackCooldown = _data.DashAttackCooldown;
  if (ITroopBattle* battle = TroopBattle::Get())
    _source.SetTarget(
        battle->GetFurthestForward(!_source.IsAlly, _source.Position(), TroopMobility::All, true, nullptr, true));
  _dashTween = {};
  // The callback is moved out and the member emptied before the call, so a callback that starts
  // another dash can store a new one without it being wiped.
  auto done = std::move(_onComplete);
  _onComplete = nullptr;
  if (done) done();
}

void SkillSamuraiDash::Cancel() {
  if (!_isExecuting) return;
  // The tween is killed first, so that it neither moves the troop further nor reaches Finish after
  // the state has been reset.
  _dashTween.Kill();
  Restore();
  // A cancelled dash cools down as a finished one would, or the Samurai never dashes again.
  _dashAttackCooldown = _data.DashAttackCooldown;
  _onComplete = nullptr;
}
