/*
 * Runs two special moves as state carried from frame to frame. For the wave, a cooldown and range
 * check leads to an animation callback that creates a separate object; from then on that object
 * catches, drags and releases troops by itself until its tween ends or combat stops. For the
 * anchor, the condition picks and stores the target, Execute waits for the clip's hit, and Update
 * flies the anchor and then checks for knockbacks while a tween moves the owner. The condition
 * must therefore run before Execute, and the end of the dash or a cancel must undo the movement
 * block.
 */
#include "game/battle/skills/sharkbite/SharkbiteSkills.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/items/balancing/EntityDataProvider.h"

namespace {

// Allies face towards larger x and the other side towards smaller x. Equal x counts as not in
// front for both.
bool InFront(const TroopController& source, const TroopController& troop) {
  return source.IsAlly ? troop.Position().x > source.Position().x : troop.Position().x < source.Position().x;
}

float EdgeGap(const TroopController& source, const TroopController& troop) {
  return std::abs(troop.Position().x - source.Position().x) - (source.TroopWidth() + troop.TroopWidth());
}

// The null and destroyed tests come first because the later ones read the troop.
bool Catchable(const TroopController* t) {
  return t && !t->IsDestroyed() && t->IsTargetable && !t->IsDead();
}

template <class Refs>
bool Holds(const Refs& refs, const TroopController* troop) {
  return std::any_of(refs.begin(), refs.end(), [troop](const auto& r) { return r.Get() == troop; });
}

}  // namespace

namespace SharkbiteFigures {

// The built-in figures apply both when the troop has no provider and when the provider holds no
// record for its item.
WaveSkillData Wave(const TroopController& troop) {
  WaveSkillData c;
  if (troop.Provider && troop.Provider->TryGet(troop.ItemID(), c)) return c;
  c.StartingCooldown = 3;
  c.Cooldown = 10;
  c.ActivationRangeThreshold = 1;
  c.Speed = 9;
  c.DragDistance = 3;
  return c;
}

AnchorSkillData Anchor(const TroopController& troop) {
  AnchorSkillData c;
  if (troop.Provider && troop.Provider->TryGet(troop.ItemID(), c)) return c;
  c.Cooldown = 10;
  c.MinRange = 1;
  c.MaxRange = 4;
  c.DashSpeed = 14;
  c.StunDuration = 2;
  c.Knockback = 7;
  c.KnockbackRange = 1;
  return c;
}

bool CanBeCaught(const TroopController& troop) {
  return troop.ItemID() != ItemNames::GearStructure && troop.Category() != ScriptableTroop::TroopCategory::Boss;
}

}  // namespace SharkbiteFigures

// The starting cooldown runs from construction: a skill built at time 20 with a StartingCooldown
// of 3 stays blocked until 23.
WaveSkill::WaveSkill(TroopController& troop, WaveSkillData config, const engine::Prefab* wave)
    : BasicSkill(troop, troop.Power),
      _config(config),
      _wave(wave),
      _endStartingCooldown(engine::Time::time() + config.StartingCooldown) {
  _attackHash = engine::Animator::StringToHash("Special1Trigger");
}

// The limit is inclusive and has no lower bound, so an overlapping enemy whose centre is still in
// front passes with its negative gap.
bool WaveSkill::CheckForPossibleTarget(const TroopController& troop) const {
  return InFront(_troopController, troop) && EdgeGap(_troopController, troop) <= _config.ActivationRangeThreshold &&
         SharkbiteFigures::CanBeCaught(troop);
}

// Both cooldowns must have run out before the enemy list is searched. The argument is ignored: one
// enemy in range is enough, whichever troop the caller has in mind.
bool WaveSkill::ExecutionCondition(TroopController* /*troop*/) {
  const double now = engine::Time::time();
  if (now < _endStartingCooldown || now - _lastAttackTime < _config.Cooldown) return false;
  const auto& enemies = TroopHelper::GetEnemyTroops(_troopController);
  return std::any_of(enemies.begin(), enemies.end(), [this](const TroopController* t) { return CheckForPossibleTarget(*t); });
}

// The wave object never receives onComplete, so the skill's end does not depend on how far the
// wave has travelled.
void WaveSkill::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  HandleAnimationEvents([this] { LaunchWave(); }, std::move(onComplete));
}

void WaveSkill::LaunchWave() {
  auto* camera = CameraManager2D::Instance();
  if (!camera || !_wave || _troopController.IsDestroyed()) return;
  const bool ally = _troopController.IsAlly;
  // With bounds -10 and 10, an ally's wave runs from -10 to 9 and an enemy's from 10 to -9,
  // stopping one unit inside the far edge.
  const float startX = ally ? camera->GetLeftBound() : camera->GetRightBound();
  const float endX = ally ? camera->GetRightBound() - 1 : camera->GetLeftBound() + 1;
  engine::GameObject* copy = engine::Instantiate(*_wave, engine::Vector3{startX, _troopController.Position().y, 0});
  auto* wave = copy ? copy->GetComponent<WaveSkillBehaviour>() : nullptr;
  if (!wave) return;
  // A negative x scale mirrors the wave so that it faces its direction of travel.
  copy->GetTransform().SetLocalScale({ally ? 1.0f : -1.0f, 1, 1});
  // The first argument names the side to drag, hence the negation: an ally's wave catches
  // non-allies. A catch cancels the victim's current skill, and a release needs no action.
  wave->Launch(!ally, _config.Speed, endX, _config.DragDistance, [](TroopController* caught) { caught->CancelSkill(); },
               nullptr);
}

void WaveSkillBehaviour::Awake() {
  if (auto* manager = GameStateManager::Instance())
    stateChanged_ = manager->OnStateChanged.Subscribe([this](GameStateManager::GameState state) {
      // Leaving combat ends the wave early, which also lets go of the troops it still holds.
      if (state != GameStateManager::GameState::Combat) CompleteWave();
    });
}

void WaveSkillBehaviour::Launch(bool pushAlly, float speed, float endX, float dragDistance,
                                std::function<void(TroopController*)> onCatch,
                                std::function<void(TroopController*)> onRelease) {
  _pushAlly = pushAlly;
  _dragDistance = dragDistance;
  _onCatch = std::move(onCatch);
  _onRelease = std::move(onRelease);
  _isLaunched = true;
  engine::Vector3 end = GetTransform().Position();
  // Constant speed turns into a tween time: 19 units at speed 9 take about 2.1 seconds. A speed of
  // zero or less gives duration 0 instead of a division by zero.
  const float duration = speed > 0 ? std::abs(endX - end.x) / speed : 0;
  end.x = endX;
  // The tween callback may run after the wave is gone, so it holds a checked reference rather than
  // a bare this.
  engine::Ref<WaveSkillBehaviour> self(this);
  engine::DOMove(GetTransform(), end, duration).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (self) self->CompleteWave();
  });
}

// Stays true after a release, because entries are never removed from _pushedTroop; this is what
// limits a troop to one catch per wave.
bool WaveSkillBehaviour::WasCaught(const TroopController* troop) const { return Holds(_pushedTroop, troop); }

void WaveSkillBehaviour::Update() {
  if (!_isLaunched) return;
  // Catching comes before moving, so a new troop already has its offset and drag start when the
  // second step looks them up.
  CheckPush();
  UpdatePushedTroops();
}

void WaveSkillBehaviour::CheckPush() {
  const float w = GetTransform().Position().x;
  const TroopHelper::Troops side = TroopHelper::GetAllyTroops(_pushAlly);  // a catch may change the list
  for (TroopController* troop : side) {
    // A troop touching the wave is caught unless it was caught before. One that is out of reach or
    // no longer catchable is released if it is still held.
    if (Catchable(troop) && TroopHelper::CanBeHit(*troop, w - HalfWidth, w + HalfWidth)) {
      if (!Holds(_pushedTroop, troop) && SharkbiteFigures::CanBeCaught(*troop)) CatchTroop(troop);
    } else if (Holds(_troopToPush, troop)) {
      ReleaseTroop(troop);
    }
  }
}

// The troop enters two lists: a lasting record of catches and the set now being dragged. Positions
// are read after the callback, so the drag is measured from wherever the callback left the troop.
void WaveSkillBehaviour::CatchTroop(TroopController* troop) {
  const float w = GetTransform().Position().x;
  _pushedTroop.emplace_back(troop);
  _troopToPush.emplace_back(troop);
  if (_onCatch) _onCatch(troop);
  _troopStartDragX[troop->GetInstanceID()] = troop->Position().x;
  _troopOffsetX[troop->GetInstanceID()] = troop->Position().x - w;
}

// Each held troop keeps its offset from the wave. Caught at 2.5 by a wave at 2, it has offset 0.5;
// with the wave at 4 it moves to 4.5, a drag of 2. With a drag distance of 3, a wave at 5 would
// put it at 5.5, exactly 3 away, so it is released and stays at its last position.
void WaveSkillBehaviour::UpdatePushedTroops() {
  const float w = GetTransform().Position().x;
  auto* camera = CameraManager2D::Instance();
  // Releases are gathered first because ReleaseTroop erases from _troopToPush, which would break
  // the loop over it.
  std::vector<TroopController*> released;
  for (const auto& held : _troopToPush) {
    TroopController* troop = held.Get();
    if (!Catchable(troop)) {
      if (troop) released.push_back(troop);
      continue;
    }
    engine::Vector3 at = troop->Position();
    at.x = w + _troopOffsetX[troop->GetInstanceID()];
    if ((!camera || camera->IsInBounds(at, 0.5f)) &&
        std::abs(_troopStartDragX[troop->GetInstanceID()] - at.x) < _dragDistance)
      troop->GetTransform().SetPosition(at);
    else
      released.push_back(troop);
  }
  for (TroopController* troop : released) ReleaseTroop(troop);
  // References whose troop no longer exists cannot go through ReleaseTroop, so they are swept out
  // here.
  std::erase_if(_troopToPush, [](const auto& held) { return !held; });
}

// The bookkeeping is finished before the callback runs, so the callback sees a troop that is no
// longer held. The catch record is left alone.
void WaveSkillBehaviour::ReleaseTroop(TroopController* troop) {
  std::erase_if(_troopToPush, [troop](const auto& held) { return held.Get() == troop; });
  _troopOffsetX.erase(troop->GetInstanceID());
  _troopStartDragX.erase(troop->GetInstanceID());
  if (_onRelease) _onRelease(troop);
}

// Works from a copy because each release shrinks the list. The final clears drop map entries left
// by troops that vanished while held. A second call finds nothing to do.
void WaveSkillBehaviour::ReleaseAllTroops() {
  std::vector<TroopController*> held;
  for (const auto& t : _troopToPush)
    if (t) held.push_back(t.Get());
  for (TroopController* troop : held) ReleaseTroop(troop);
  _troopToPush.clear();
  _troopOffsetX.clear();
  _troopStartDragX.clear();
}

void WaveSkillBehaviour::CompleteWave() {
  ReleaseAllTroops();
  // Stops Update from catching more troops should it run again before the object is gone.
  _isLaunched = false;
  engine::Object::Destroy(&GetGameObject());
}

// Covers a wave destroyed by another route than CompleteWave. After CompleteWave the release finds
// empty lists, so no troop is released twice.
void WaveSkillBehaviour::OnDestroy() {
  stateChanged_.Reset();
  ReleaseAllTroops();
}

AnchorPullSkill::AnchorPullSkill(TroopController& troop, AnchorSkillData config, const engine::Prefab* anchor,
                                 engine::Transform* throwPoint, engine::AnimationCurve speedCurve)
    : Skill(troop),
      _config(config),
      _anchorPrefab(anchor),
      _anchorTransform(throwPoint),
      _anchorSpeedCurve(std::move(speedCurve)),
      _specialAttackHash(engine::Animator::StringToHash("Special1")) {}

// Both limits are exclusive: with a range of 1 to 4, gaps of exactly 1 and exactly 4 fail.
bool AnchorPullSkill::CheckInRange(const TroopController& troop) const {
  const float gap = EdgeGap(_source, troop);
  return InFront(_source, troop) && _config.MinRange < gap && gap < _config.MaxRange &&
         SharkbiteFigures::CanBeCaught(troop);
}

AnchorPullSkill::SkillExecution AnchorPullSkill::GetSkillExecution() {
  return {[this](TroopController*) { return ExecutionCondition(); }, this};
}

// This check has a side effect: it stores the furthest enemy in range as _target, which Execute
// then uses. As _lastAttackTime starts at 0, a Cooldown of 10 also blocks the skill until game
// time 10.
bool AnchorPullSkill::ExecutionCondition() {
  if (engine::Time::time() - _lastAttackTime < _config.Cooldown) return false;
  _target = TroopHelper::GetFurthestTroop(_source, TroopHelper::GetEnemyTroops(_source),
                                          [this](TroopController* t) { return CheckInRange(*t); });
  return _target.Get() != nullptr;
}

// Needs a live target. The point is the target's front edge: a non-ally at x 8 with width 1 gives
// 7, the side facing an ally who throws.
engine::Vector3 AnchorPullSkill::CalculateTargetPosition() const {
  const TroopController* target = _target.Get();
  engine::Vector3 at = target->Position();
  at.x += target->IsAlly ? target->TroopWidth() : -target->TroopWidth();
  return at;
}

// If the target is gone, the last known point is kept, so the throw still has somewhere to go.
void AnchorPullSkill::RefreshTargetPosition() {
  if (_target) _targetPosition = CalculateTargetPosition();
}

// The owner is held in place until EndMove removes the blocker. The clip wait is registered before
// the animator flag is set, so the hit cannot come before its listener; without an animation
// controller the anchor leaves at once.
void AnchorPullSkill::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  _knockedEnemies.clear();
  _onExecutionComplete = std::move(onComplete);
  RefreshTargetPosition();
  if (auto* movement = _source.MovementController()) movement->AddMovementBlocker(this);
  if (auto* animation = _source.AnimationController()) {
    launch_ = animation->WaitForClipEvent(Clip, "AttackAnimationHit", [this] { LaunchAnchor(); });
    animation->SetBool(_specialAttackHash, true);
  } else {
    LaunchAnchor();
  }
}

void AnchorPullSkill::LaunchAnchor() {
  _anchorStartTime = engine::Time::time();
  // The target may have moved during the wind-up, so the aim is taken again.
  RefreshTargetPosition();
  _state = State::LaunchAnchor;
  const engine::Vector3 from = _anchorTransform ? _anchorTransform->Position() : _source.Position();
  engine::GameObject* anchor = _anchorPrefab ? engine::Instantiate(*_anchorPrefab, from) : nullptr;
  // Without a prefab copy a plain object stands in, because Update does nothing unless an anchor
  // exists.
  if (!anchor) {
    anchor = engine::GameObject::Create("Anchor");
    anchor->GetTransform().SetPosition(from);
  }
  const engine::Vector3 along = _targetPosition - from;
  // The factor converts radians to degrees: a throw along (3, 3) turns the anchor by 45.
  anchor->GetTransform().SetEulerAngles({0, 0, std::atan2(along.y, along.x) * 57.29578f});
  _anchorObject = anchor;
}

void AnchorPullSkill::Update() {
  engine::GameObject* anchor = _anchorObject.Get();
  if (!anchor) return;
  if (_state == State::LaunchAnchor) {
    const float elapsed = static_cast<float>(engine::Time::time() - _anchorStartTime);
    const float curve = _anchorSpeedCurve.Empty() ? 0 : _anchorSpeedCurve.Evaluate(elapsed);
    const float speed = std::max(curve, MinimumAnchorSpeed);
    // The anchor follows a moving target, and falls back to the stored point once the target is
    // gone.
    const engine::Vector3 goal = _target ? CalculateTargetPosition() : _targetPosition;
    const engine::Vector3 at = anchor->GetTransform().Position();
    const engine::Vector3 to = goal - at;
    const float distance = to.Magnitude();
    const float step = speed * engine::Time::deltaTime();
    // The last step lands on the goal instead of overshooting: 0.1 away with a step of 0.2 goes
    // straight there. This case also catches a distance of zero before the division.
    anchor->GetTransform().SetPosition(distance <= step ? goal : at + to * (step / distance));
    if ((goal - anchor->GetTransform().Position()).Magnitude() <= ArrivalDistance) CCAndLaunchDash();
  } else if (_state == State::Dash) {
    const float x = _source.Position().x;
    const TroopHelper::Troops enemies = TroopHelper::GetEnemyTroops(_source);  // a push may change the list
    for (TroopController* enemy : enemies) {
      // An enemy is knocked back at most once per dash, although it may stay within reach for many
      // frames.
      if (!Catchable(enemy) || Holds(_knockedEnemies, enemy) ||
          !TroopHelper::CanBeHit(*enemy, x - _config.KnockbackRange, x + _config.KnockbackRange))
        continue;
      _knockedEnemies.emplace_back(enemy);
      TroopCombatController::ApplyKnockback(enemy, _config.Knockback, &_source, false, std::nullopt);
    }
  }
}

// The dash starts even if the target has died; only the stun needs it alive. A dash of 7 units at
// speed 14 takes 0.5 seconds, and a speed of zero or less gives duration 0.
void AnchorPullSkill::CCAndLaunchDash() {
  _state = State::Dash;
  if (TroopController* target = _target.Get(); target && !target->IsDead()) target->StunThis(_config.StunDuration);
  const float distance = (_targetPosition - _source.Position()).Magnitude();
  const float duration = _config.DashSpeed > 0 ? distance / _config.DashSpeed : 0;
  _dash = engine::DOMove(_source.GetTransform(), _targetPosition, duration)
              .SetEase(engine::Ease::Linear)
              .SetLink(&_source)
              .OnComplete([this] { OnDashComplete(); });
}

// Shared by a finished dash and a cancel. The cooldown is counted from here, the end of the use,
// not from the throw.
void AnchorPullSkill::EndMove() {
  if (_anchorObject) engine::Object::Destroy(_anchorObject.Get());
  _anchorObject = nullptr;
  if (auto* animation = _source.AnimationController()) animation->SetBool(_specialAttackHash, false);
  _lastAttackTime = engine::Time::time();
  if (auto* movement = _source.MovementController()) movement->RemoveMovementBlocker(this);
}

void AnchorPullSkill::OnDashComplete() {
  _knockedEnemies.clear();
  _dash = {};
  EndMove();
  // The callback is moved out and the member cleared before the call, so a callback that starts
  // the skill again does not have its new completion wiped.
  auto done = std::move(_onExecutionComplete);
  _onExecutionComplete = nullptr;
  if (done) done();
}

// Interrupts either phase: the dash tween is killed, and the clip wait is dropped so a late hit
// cannot throw an anchor. The stored completion is discarded without being called.
void AnchorPullSkill::Cancel() {
  if (_state == State::Dash) engine::Tweens::Kill(&_source.GetTransform());
  launch_.Reset();
  EndMove();
  _onExecutionComplete = nullptr;
  CleanUp();
}

// Can run repeatedly, since the anchor reference is cleared after the destroy. With no anchor,
// Update stays idle.
void AnchorPullSkill::CleanUp() {
  _state = State::None;
  if (_anchorObject) engine::Object::Destroy(_anchorObject.Get());
  _anchorObject = nullptr;
}
