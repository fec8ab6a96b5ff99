/*
 * Runs three skills that share one shape: a condition gated by a cooldown, an animation clip, and
 * an effect released by the clip's hit event. StartClip ties the clip's events to each skill's
 * handlers, and the handlers drop their subscriptions as they fire. The blizzard lives on as a
 * separate object with its own coroutine, independent of the skill that created it. The ice wall
 * defers to SpawnSkill at the hit and shapes the result through overridden hooks.
 */
#include "game/battle/skills/frost/FrostSkills.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/async/Waits.h"
#include "engine/time/Time.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"

namespace {

double DamageStat(TroopController& troop) {
  return troop.StatsModule ? troop.StatsModule->GetStatValue(StatNames::DAMAGE) : 0;
}

// Subscribes the handlers to the troop's attack events and sets the clip's trigger;
// without an animator both run at once.
void StartClip(TroopController& troop, const char* trigger, engine::Subscription& hit, std::function<void()> onHit,
               engine::Subscription* completed, std::function<void()> onCompleted) {
  TroopAnimationController* animation = troop.AnimationController();
  // The handlers run inside this call when there is no animator, hit before completion. Callers
  // therefore have to store their completion, target and movement block before calling StartClip.
  if (!animation) {
    onHit();
    if (onCompleted) onCompleted();
    return;
  }
  // Subscribing comes before the trigger, so no event of the new clip can be missed. The
  // subscriptions live in the caller's members, which keeps them alive after this function
  // returns.
  hit = animation->OnAttackAnimationHit.Subscribe(std::move(onHit));
  if (completed) *completed = animation->OnAttackAnimationCompleted.Subscribe(std::move(onCompleted));
  animation->SetTrigger(engine::Animator::StringToHash(trigger));
}

// The pointer is the key of the block, so removal has to pass the same one that was added. The
// skills here use their own address.
void Block(TroopController& troop, const void* blocker, bool on) {
  if (TroopMovementController* movement = troop.MovementController())
    on ? movement->AddMovementBlocker(blocker) : movement->RemoveMovementBlocker(blocker);
}

void Finish(std::function<void()>& completion) {
  // Emptying the member before the call lets the callback start the skill again and store a new
  // completion safely. An empty completion is skipped.
  if (auto complete = std::move(completion)) {
    completion = nullptr;
    complete();
  }
}

}  // namespace

MassFreezeSkill::MassFreezeSkill(TroopController& troop, engine::ParticleSystem* freezeSystem,
                                 const FrostQueenComponent& data)
    : Skill(troop), _freezeSystem(freezeSystem), _data(data), _cooldown(data.MassFreezeCooldown) {}

void MassFreezeSkill::Update() { _cooldown -= engine::Time::deltaTime(); }

MassFreezeSkill::SkillExecution MassFreezeSkill::GetSkillExecution() {
  return {[this](TroopController*) {
            if (_cooldown > 0) return false;
            float distance = 0;
            // One opponent within range is enough to cast. OnHit later picks its victims by its
            // own test, so the troop found here is not remembered.
            for (TroopController* t : TroopHelper::GetEnemyTroops(_source))
              if (t && TroopHelper::IsInRange(_source, *t, _data.MassFreezeRange, true, distance)) return true;
            return false;
          },
          this};
}

void MassFreezeSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  _onExecutionComplete = std::move(onComplete);
  // The block has to precede StartClip, because without an animator OnComplete runs inside that
  // call and lifts it again.
  Block(source, this, true);
  StartClip(source, "Special1Trigger", _hit, [this] { OnHit(); }, &_completed, [this] { OnComplete(); });
}

void MassFreezeSkill::OnHit() {
  // The event belongs to the animation controller, not to this cast, so a subscription left in
  // place would freeze again on the next attack's hit.
  _hit.Reset();
  if (engine::ParticleSystem* effect = _freezeSystem.Get()) effect->Play();
  const float x = _source.Position().x;
  // The list is held by value, so the loop doesn't depend on the live list staying unchanged while
  // troops are being frozen.
  const std::vector<TroopController*> opponents = TroopHelper::GetEnemyTroops(_source);
  for (TroopController* t : opponents) {
    if (!t) continue;
    const float dx = t->Position().x - x;
    // Strictly ahead for a player's queen; level with her or ahead for an enemy one.
    const bool ahead = _source.IsAlly ? dx > 0 : dx <= 0;
    // With a range of 5 and a player's queen at x = 2, troops above 2 and up to 7 are frozen.
    if (ahead && std::abs(dx) <= _data.MassFreezeRange) t->FreezeThis(_data.MassFreezeDuration);
  }
}

void MassFreezeSkill::OnComplete() {
  _completed.Reset();
  Block(_source, this, false);
  // Counts from the end of the clip, not from the hit, and is set before the callback so that a
  // condition checked inside it already sees the skill cooling down.
  _cooldown = _data.MassFreezeCooldown;
  Finish(_onExecutionComplete);
}

void Blizzard::Initialize(const BlizzardComponent& data, bool isAlly, double baseDamage) {
  _data = data;
  _isAlly = isAlly;
  // A multiplier of 0.5 on a base damage of 40 gives 20 per second. The value is fixed here, so
  // later changes to the caster's damage don't reach a running blizzard.
  _damagePerSecond = static_cast<double>(data.DamagePerSecondMultiplier) * baseDamage;
  GetTransform().SetLocalScale({data.Size, data.Size, 1});
  if (auto* state = GameStateManager::Instance())
    _stateChanged = state->OnStateChanged.Subscribe([this](GameStateManager::GameState s) {
      if (s == GameStateManager::GameState::Combat) return;
      _stateChanged.Reset();
      engine::Object::Destroy(&GetGameObject());
    });
  // Started last, since the coroutine reads the data, side and damage set above.
  StartCoroutine(ExecuteCoroutine());
}

engine::Task<> Blizzard::ExecuteCoroutine() {
  _initEvent.Invoke();
  // Nobody is slowed or hurt during this wait; the damage and the Duration count begin with
  // SlowCoroutine.
  if (_initDuration > 0) co_await engine::WaitForSeconds(_initDuration);
  _startEvent.Invoke();
  co_await SlowCoroutine();
  _endEvent.Invoke();
  engine::Object::Destroy(&GetGameObject(), _endAnimationDuration);
}

engine::Task<> Blizzard::SlowCoroutine() {
  float elapsed = 0;
  _slowedTroops.clear();
  while (elapsed < _data.Duration) {
    // The sides are fetched anew each frame, so troops that spawn or walk in later are caught too.
    // At 20 damage per second and a Duration of 3, a troop that stays inside takes roughly 60.
    SlowTroops(TroopHelper::GetEnemyTroops(_isAlly));
    if (_data.AffectAll) SlowTroops(TroopHelper::GetAllyTroops(_isAlly));
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
  }
  ReleaseAll();
}

void Blizzard::SlowTroops(const std::vector<TroopController*>& side) {
  const float x = GetTransform().Position().x;
  const float half = _data.Size / 2;
  const std::vector<TroopController*> troops = side;  // a hit may take a troop out of its list
  for (TroopController* t : troops) {
    // Damage dealt earlier in this loop may have destroyed a troop that is still in the copied
    // list.
    if (!t || t->IsDestroyed()) continue;
    const float tx = t->Position().x;
    // Both edges count as inside: a Size of 4 centred on 10 covers 8 to 12. Troops outside go to
    // StopSlowTroop, which ignores those this area isn't slowing.
    if (tx >= x - half && tx <= x + half) SlowTroop(*t);
    else StopSlowTroop(*t, true);
  }
}

bool Blizzard::IsSlowing(const TroopController& troop) const {
  return std::any_of(_slowedTroops.begin(), _slowedTroops.end(),
                     [&](const engine::Ref<TroopController>& t) { return t.Get() == &troop; });
}

void Blizzard::SlowTroop(TroopController& troop) {
  if (troop.IsDead()) return;
  // Damage is dealt on each frame spent inside, scaled by the frame time: 20 per second over 0.02
  // s is 0.4. The slow below is applied only on entry.
  if (TroopHealthController* health = troop.HealthController())
    health->DamageThis(_damagePerSecond * engine::Time::deltaTime(), 1, nullptr);
  // Destruction is tested again because the damage just dealt may have removed the troop.
  if (IsSlowing(troop) || troop.IsDestroyed()) return;
  _slowedTroops.emplace_back(&troop);
  // The troop is handed the address of a member, and the multiplier is keyed by this object, so
  // both have to be taken back before the blizzard goes away.
  troop.AddStatus(&_slowStatus);
  if (TroopMovementController* movement = troop.MovementController())
    movement->SpeedMultipliers().AddMultiplier(this, _data.SlowFactor,
                                               ValueMultiplierHelper::OverwriteInstructions::AlwaysOverwrite);
}

void Blizzard::StopSlowTroop(TroopController& troop, bool remove) {
  // ReleaseAll passes false because it has already emptied the list, so the membership test would
  // wrongly turn its troops away.
  if (remove) {
    if (!IsSlowing(troop)) return;
    std::erase_if(_slowedTroops, [&](const engine::Ref<TroopController>& t) { return t.Get() == &troop; });
  }
  if (troop.IsDestroyed() || troop.IsDead()) return;
  troop.RemoveStatus(&_slowStatus);
  if (TroopMovementController* movement = troop.MovementController()) movement->SpeedMultipliers().RemoveMultiplier(this);
}

void Blizzard::ReleaseAll() {
  // Moving the list out first means nothing that happens during the releases can disturb the loop.
  // A second call, as when OnDestroy follows a finished SlowCoroutine, finds nothing left to
  // release.
  const auto slowed = std::move(_slowedTroops);
  _slowedTroops.clear();
  for (const auto& t : slowed)
    if (TroopController* troop = t.Get()) StopSlowTroop(*troop, false);
}

void Blizzard::OnDestroy() {
  // Also when the fight leaves Combat mid-blizzard: no troop keeps a slow keyed by a gone area.
  ReleaseAll();
  _stateChanged.Reset();
}

// The cooldown starts at 0, so unlike the mass freeze the first blizzard needs no wait.
BlizzardSkill::BlizzardSkill(TroopController& troop, const engine::Prefab* blizzardPrefab, const BlizzardComponent& data)
    : Skill(troop), _blizzardPrefab(blizzardPrefab), _data(data) {}

void BlizzardSkill::Update() { _cooldown -= engine::Time::deltaTime(); }

BlizzardSkill::SkillExecution BlizzardSkill::GetSkillExecution() {
  return {[this](TroopController*) {
            // OnHit dereferences the prefab, so this test is what keeps a skill without one from
            // being cast.
            if (_cooldown > 0 || !_blizzardPrefab) return false;
            const float x = _source.Position().x;
            for (TroopController* t : TroopHelper::GetEnemyTroops(_source)) {
              if (!t) continue;
              const float dx = std::abs(t->Position().x - x);
              if (dx <= _data.Range && dx <= _data.Range + _data.DistanceToFirstTarget) return true;
            }
            return false;
          },
          this};
}

float BlizzardSkill::ComputeXPosition(const TroopController& target) const {
  // The offset points away from the caster's own side. With a distance of 2 and a target at 10, an
  // ally's blizzard lands at 12 and an enemy's at 8.
  return target.Position().x + (_source.IsAlly ? _data.DistanceToFirstTarget : -_data.DistanceToFirstTarget);
}

void BlizzardSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  Block(source, this, true);
  _onExecutionComplete = std::move(onComplete);
  _target = TroopHelper::GetClosestTroop(source, TroopHelper::GetEnemyTroops(source));
  // The aim at cast time is the fallback for OnHit, which uses it when the target has died,
  // vanished or left the range by then.
  if (TroopController* target = _target.Get()) _targetPosition = ComputeXPosition(*target);
  StartClip(source, "Special2Trigger", _hit, [this] { OnHit(); }, &_completed, [this] { OnComplete(); });
}

void BlizzardSkill::OnHit() {
  _hit.Reset();
  if (TroopController* target = _target.Get();
      target && !target->IsDead() && std::abs(target->Position().x - _source.Position().x) <= _data.Range)
    _targetPosition = ComputeXPosition(*target);
  // The area is placed at height 0 and stays inert until Initialize gives it its data and starts
  // its coroutine. The caster's damage is read now, at the hit.
  if (engine::GameObject* area = engine::Instantiate(*_blizzardPrefab, engine::Vector3{_targetPosition, 0, 0}))
    if (auto* blizzard = area->GetComponent<Blizzard>()) blizzard->Initialize(_data, _source.IsAlly, DamageStat(_source));
}

void BlizzardSkill::OnComplete() {
  _completed.Reset();
  Block(_source, this, false);
  _cooldown = _data.Cooldown;
  Finish(_onExecutionComplete);
}

IceWallData::IceWallData(const TroopController& troop, const IceWallComponent& component, const ScriptableTroop* wall) {
  // Without a wall troop nothing is added to PossibleTroops, and Condition refuses to cast while
  // that list is empty.
  if (wall) PossibleTroops = {wall};
  // A caster with Power 200 and a multiplier of 0.5 raises a wall with Power 100.
  Power = troop.Power * static_cast<double>(component.PowerMultiplier);
  Cooldown = component.Cooldown;
  Range = component.Range;
  DamageMultiplier = component.DamageMultiplier;
  Knockback = component.Knockback;
  AoERange = component.AoERange;
}

IceWallSkill::IceWallSkill(TroopController& troop, const IceWallData& data)
    : SpawnSkill(troop, data),
      _range(data.Range),
      _damageMultiplier(data.DamageMultiplier),
      _knockback(data.Knockback),
      _aoeRange(data.AoERange),
      _wallCooldown(data.Cooldown) {}

void IceWallSkill::Update() { _cooldown -= engine::Time::deltaTime(); }

TroopController* IceWallSkill::WallTarget() const {
  // Troops behind the caster are filtered out before the nearest is chosen. Only that one is then
  // tested for range, and if it is too far the result is null.
  TroopController* nearest = TroopHelper::GetClosestTroop(_source, TroopHelper::GetEnemyTroops(_source),
                                                          [this](TroopController* t) { return TroopHelper::IsOnFront(_source, *t); });
  float distance = 0;
  return nearest && TroopHelper::IsInRange(_source, *nearest, _range, true, distance) ? nearest : nullptr;
}

bool IceWallSkill::Condition(TroopController& /*source*/) {
  return _cooldown <= 0 && !_data.PossibleTroops.empty() && WallTarget();
}

engine::Vector3 IceWallSkill::GetSpawnPosition(int32_t /*troopIndex*/) {
  // The target is looked up again at spawn time, so the wall rises where the nearest opponent in
  // front stands now, even if Condition saw another.
  TroopController* target = WallTarget();
  if (!target) return {0, 0, NoTarget};
  float y = 0;
  if (ITroopBattle* battle = TroopBattle::Get()) {
    engine::Vector2 band = battle->YSpawnRange(_source.IsAlly);
    // The max keeps the range valid if the band comes reversed: limits of 2 and 1 become 2 and 2,
    // which pins y to 2.
    y = _source.CombatRandom().Range(band.x, std::max(band.x, band.y));
  }
  // A real position has z = 0, which is how SpawnTroop tells it from the NoTarget marker of -1.
  return {target->Position().x, y, 0};
}

void IceWallSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  _onExecutionComplete = std::move(onComplete);
  // No completion handler is passed, since the end of this skill is reported through SpawnSkill
  // once the hit has happened.
  StartClip(source, "Attack", _hit, [this] { OnHit(); }, nullptr, nullptr);
}

void IceWallSkill::OnHit() {
  _hit.Reset();
  // The stored completion is handed over here, so from now on SpawnSkill is responsible for
  // calling it.
  SpawnSkill::Execute(_source, std::move(_onExecutionComplete));
}

void IceWallSkill::SpawnTroop(const ScriptableTroop& troop, engine::Vector3 position) {
  // The target went between the cast and the hit: no wall at the marker, and nothing struck around it.
  if (position.z == NoTarget) return;
  // The blow lands before the wall is spawned, around the same x the wall will take.
  ApplyDamageAroundTarget(position);
  SpawnSkill::SpawnTroop(troop, position);
}

void IceWallSkill::ApplyDamageAroundTarget(engine::Vector3 position) {
  const double damage = DamageStat(_source) * _damageMultiplier;
  const std::vector<TroopController*> opponents = TroopHelper::GetEnemyTroops(_source);
  // Distance is measured along x from the wall, edges included: an AoERange of 1.5 around 10
  // strikes from 8.5 to 11.5, which takes in the target itself.
  for (TroopController* t : opponents)
    if (t && std::abs(t->Position().x - position.x) <= _aoeRange)
      TroopCombatController::ApplyAttack(t, damage, false, 0, 0, 1, _knockback, nullptr, false, std::nullopt, nullptr);
}

engine::Task<> IceWallSkill::CompleteCoroutine(std::function<void()> completion) {
  // Set before the base coroutine is awaited, so the time that coroutine takes counts towards the
  // cooldown.
  _cooldown = _wallCooldown;
  co_await SpawnSkill::CompleteCoroutine(std::move(completion));
}
