/*
 * Both skills end in the same pair of helpers: Grab moves the victim's sprite to a carrier and
 * kills the troop, then Fly tweens that carrier away and destroys it. FurySwipesSkill does both at
 * once for each weakened troop its swipe hit. PityTheFoolSkill splits them: a readiness scan picks
 * the target, Execute grabs it, the clip's hit event throws it and the clip's end releases the
 * movement block and reports completion. Without an animation controller, those last steps run
 * straight away.
 */
#include "game/battle/skills/throws/ThrowSkills.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/troops/IAttackAudioProvider.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"

namespace ThrowHelper {

// The sprite is reparented before the kill, so it no longer hangs under the troop when that dies.
// A troop without a sprite is killed all the same and yields null, so callers must check the
// result.
engine::GameObject* Grab(TroopController& troop, engine::Transform* parent, const engine::Prefab* carrierTemplate) {
  TroopReferenceContainer* references = troop.ReferenceContainer();
  engine::SpriteRenderer* look = references ? references->displaySprite.Get() : nullptr;
  engine::GameObject* carrier = nullptr;
  if (look) {
    carrier = carrierTemplate ? engine::Instantiate(*carrierTemplate, parent) : engine::GameObject::Create("Carrier", parent);
    carrier->GetTransform().SetPosition(troop.Position());
    look->GetTransform().SetParent(&carrier->GetTransform(), true);
  }
  if (TroopHealthController* health = troop.HealthController()) health->InstantKillThis();
  return carrier;
}

void Fly(engine::GameObject& carrier, engine::Vector3 offset) {
  engine::Transform& t = carrier.GetTransform();
  // The reference lets the callback do nothing if something else destroyed the carrier during the
  // flight.
  engine::Ref<engine::GameObject> ref(&carrier);
  engine::DOMove(t, t.Position() + offset, FlightTime).SetEase(engine::Ease::OutSine).OnComplete([ref] {
    if (ref) engine::Object::Destroy(ref.Get());
  });
}

}  // namespace ThrowHelper

namespace {
const int32_t kSpecial1Trigger = engine::Animator::StringToHash("Special1Trigger");
const int32_t kSpecial1 = engine::Animator::StringToHash("Special1");
}  // namespace

FurySwipesSkill::FurySwipesSkill(TroopController& troop, double power, engine::ParticleSystem* swipeSystem,
                                 float executeThreshold)
    : BasicSkill(troop, power),
      _swipeSystem(swipeSystem),
      _percentThreshold(executeThreshold),
      _attackAudioProvider(dynamic_cast<IAttackAudioProvider*>(&troop)) {
  _cleaveRange = troop.Data.MeleeCleaveRange;
}

void FurySwipesSkill::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  // Completing at once matters here: no clip is started, so no animation event would ever report
  // the end.
  if (!_troopController.TargetEnemy || !IsInAttackRange(false)) {
    if (onComplete) onComplete();
    return;
  }
  HandleAnimationEvents([this] { OnAttackHit(); }, std::move(onComplete));
  if (_animationController) {
    // Clears a basic attack trigger still pending, which could otherwise play alongside or after
    // the special clip.
    _animationController->ResetTrigger("Attack");
    _animationController->SetTrigger(kSpecial1Trigger);
  }
}

void FurySwipesSkill::OnAttackHit() {
  if (_troopController.IsDestroyed()) return;
  if (engine::ParticleSystem* swipe = _swipeSystem.Get()) swipe->Play();
  // The target may have died or moved since Execute, so it is chosen again at the moment of the
  // hit.
  _troopController.RefreshTarget();
  TroopController* target = _troopController.TargetEnemy.Get();
  // Returning here leaves _swipeNumber as it was: a swipe without a target in range doesn't
  // advance the cycle.
  if (!target || !IsInAttackRange(true)) return;
  const int32_t n = _swipeNumber;
  // Counting from 0, swipes 0 and 1 are normal and 2 and 3 critical; swipe 6 gives 6 % 4 = 2, so
  // it deals double damage.
  const bool critical = n % 4 >= 2;
  TroopCombatController::ApplyAttack(target, GetDamagePerHit(), _cleaveRange > 0, 999, _cleaveRange, critical ? 2 : 1,
                                     _knockbackValue, &_troopController, false, std::nullopt, &_troopsHitListNonAlloc);
  // Launching kills troops in the middle of the loop; iterating over a copy keeps the loop valid
  // even if the member list changes meanwhile.
  const std::vector<TroopController*> hit = _troopsHitListNonAlloc;
  for (TroopController* troop : hit) {
    TroopHealthController* health = troop->HealthController();
    // The Health check leaves out troops the swipe itself killed, which would otherwise be killed
    // a second time.
    if (health && health->Health > 0 && health->GetHealthPercentage() <= _percentThreshold) LaunchTarget(*troop);
  }
  if (_attackAudioProvider)
    IAttackAudioProvider::Play(critical ? _attackAudioProvider->CriticalHitAttackSource()
                                        : _attackAudioProvider->BasicHitAttackSource());
  ++_swipeNumber;
}

void FurySwipesSkill::LaunchTarget(TroopController& troop) {
  if (engine::GameObject* carrier = ThrowHelper::Grab(troop)) ThrowHelper::Fly(*carrier, {-15, 15, 0});
}

PityTheFoolSkill::PityTheFoolSkill(TroopController& troop, const MrDComponent& data,
                                   engine::Transform* yeetRootTransform, const engine::Prefab* yeetRootPrefab)
    : Skill(troop),
      _yeetRootTransform(yeetRootTransform),
      _yeetRootPrefab(yeetRootPrefab),
      _executionThreshold(data.PityTheFoolThreshold),
      _executionRange(data.PityTheFoolGrabRange),
      _cooldown(data.PityTheFoolCooldown) {}

PityTheFoolSkill::SkillExecution PityTheFoolSkill::GetSkillExecution() {
  return {[this](TroopController*) { return CanExecute(); }, this};
}

// Has a side effect: a scan stamps its time and stores the target for Execute. Asking again within
// _checkInterval returns false, even right after a true.
bool PityTheFoolSkill::CanExecute() {
  const double now = engine::Time::time();
  // Both stamps start at 0, so the first grab also waits until game time reaches the cooldown.
  // After a grab at 20 with a cooldown of 8, scanning resumes at 28.
  if (now - _lastExecutionCheck < _checkInterval || now - _lastExecution < _cooldown) return false;
  _lastExecutionCheck = now;
  const float x = _source.Position().x;
  for (TroopController* t : TroopHelper::GetEnemyTroops(_source)) {
    if (!t || t->IsDead()) continue;
    TroopMovementController* movement = t->MovementController();
    if (!movement || !movement->CanKnockback) continue;
    if (t->HealthController()->GetHealthPercentage() > _executionThreshold) continue;
    const float tx = t->Position().x;
    // At exactly the same x, an opponent counts as in front only for a non-ally source.
    const bool inFront = _source.IsAlly ? tx > x : tx <= x;
    if (!inFront || std::abs(tx - x) > _executionRange) continue;
    // Takes the first match in list order, not the nearest or the weakest.
    _targetTroopController = t;
    return true;
  }
  return false;
}

void PityTheFoolSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  // The target can die between the scan and this call; leaving here keeps _lastExecution
  // unchanged, so no cooldown is spent.
  TroopController* target = _targetTroopController.Get();
  if (!target || target->IsDead()) {
    if (onComplete) onComplete();
    return;
  }
  _onExecutionComplete = std::move(onComplete);
  TroopAnimationController* animation = source.AnimationController();
  if (animation) {
    _completed = animation->OnAttackAnimationCompleted.Subscribe([this] { OnCompleted(); });
    animation->SetBool(kSpecial1, true);
  }
  // Keyed by this skill; OnCompleted must remove it with the same key or the troop stays blocked.
  if (TroopMovementController* movement = source.MovementController()) movement->AddMovementBlocker(this);
  target->IsTargetable = false;
  if (TroopHealthController* health = target->HealthController()) health->Damageable = false;
  // The grabbed troop dies now (it pays, and its fight may end while it flies); its look slides to the carrier.
  engine::GameObject* carrier = ThrowHelper::Grab(*target, _yeetRootTransform.Get(), _yeetRootPrefab);
  _carrier = carrier;
  if (carrier)
    for (engine::Transform* child : carrier->GetTransform().Children()) {
      engine::Ref<engine::Transform> look(child);
      // Zero is the carrier's own origin, reached 0.25 seconds after the grab. The reference
      // covers a look destroyed before the delay is over.
      engine::Tweens::DelayedCall(0.05f, [look] {
        if (look) engine::DOLocalMove(*look, {0, 0, 0}, 0.2f);
      });
    }
  // The cooldown runs from the grab, not from the end of the clip.
  _lastExecution = engine::Time::time();
  if (animation) _hit = animation->OnAttackAnimationHit.Subscribe([this] { Throw(); });
  else {
    Throw();
    OnCompleted();
  }
}

void PityTheFoolSkill::Throw() {
  // Dropping the subscription limits a grab to one throw, even if the clip raises further hit
  // events.
  _hit.Reset();
  engine::GameObject* carrier = _carrier.Get();
  if (!carrier) return;
  // Detached with its world position kept, so the flight doesn't follow the movement of the root
  // it hung from.
  carrier->GetTransform().SetParent(nullptr, true);
  ThrowHelper::Fly(*carrier, {_source.IsAlly ? 15.0f : -15.0f, 15, 0});
}

void PityTheFoolSkill::OnCompleted() {
  _completed.Reset();
  if (TroopMovementController* movement = _source.MovementController()) movement->RemoveMovementBlocker(this);
  if (TroopAnimationController* animation = _source.AnimationController()) animation->SetBool(kSpecial1, false);
  // Called last and from a local, so the block and the animation flag are already cleared and a
  // callback that starts this skill again can store a new completion.
  if (auto complete = std::move(_onExecutionComplete)) complete();
}
