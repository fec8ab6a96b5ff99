/*
 * Implements special attacks that a troop runs through a common pattern: GetSkillExecution pairs a
 * readiness condition with the skill, Execute starts it, and the callback given to Execute reports
 * its end. The barrage reports at once and strikes later, while the laser and the orb keep the
 * callback until their duration or clip is over. The alternating skill owns no attack; it hands
 * the condition and the execution to the sub-skill whose turn it is. Choices that affect the fight
 * draw from the source troop's combat generator, so the number and order of those draws matter.
 */
#include "game/battle/skills/ranged/RangedSpecialSkills.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/skills/ranged/RangedSpecialObjects.h"
#include "game/battle/troops/CombatStreams.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/effects/TroopView.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"

namespace {
// A troop without a stats module counts as 0 damage.
double DamageStat(const TroopController& troop) {
  return troop.StatsModule ? troop.StatsModule->GetStatValue(StatNames::DAMAGE) : 0;
}
bool Targetable(const TroopController* t) { return t->IsTargetable; }
// Salts the archer's serial into a stream apart from its combat draws.
constexpr uint32_t LooksStream = 0xBA77A6E5u;
}  // namespace

SkillArrowBarrage::SkillArrowBarrage(TroopController& troop, double /*power*/, BoneArcherComponent data,
                                     const engine::Prefab* barrage)
    : Skill(troop),
      _data(data),
      _ultimateBarragePrefab(barrage),
      _specialAttackHash(engine::Animator::StringToHash("Special1Trigger")),
      _lastUltimateTime(engine::Time::time()) {}

// A strike may still be waiting in DelayedCall. Its closure holds its own share of the flag, so it
// can read false here after the skill is gone and leave the skill's memory alone.
SkillArrowBarrage::~SkillArrowBarrage() { *_alive = false; }

SkillArrowBarrage::SkillExecution SkillArrowBarrage::GetSkillExecution() {
  // The cooldown is tested first, and a troop with no targetable enemy stays ready until one
  // appears, since only Execute restarts the clock.
  return {[this](TroopController*) {
            if (engine::Time::time() - _lastUltimateTime < _data.UltimateCooldown) return false;
            const auto& enemies = TroopHelper::GetEnemyTroops(_source);
            return std::any_of(enemies.begin(), enemies.end(), Targetable);
          },
          this};
}

void SkillArrowBarrage::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  // Restarted before the search for a target, so an execution that finds nobody still costs a full
  // cooldown.
  _lastUltimateTime = engine::Time::time();
  std::vector<TroopController*> targetable;
  for (TroopController* t : TroopHelper::GetEnemyTroops(_source))
    if (t->IsTargetable) targetable.push_back(t);
  if (!targetable.empty()) {
    // The draw is used as an index, so it is made only when the list has an entry; an empty list
    // uses up no combat draw.
    TroopController* target =
        targetable[static_cast<size_t>(_source.CombatRandom().Range(0, static_cast<int32_t>(targetable.size())))];
    if (auto* animation = _source.AnimationController()) animation->SetTrigger(_specialAttackHash);
    // A missing prefab or controller costs only the falling arrows. The strike below is scheduled
    // either way.
    if (_ultimateBarragePrefab)
      if (engine::GameObject* barrage = engine::Instantiate(*_ultimateBarragePrefab, target->Position()))
        if (auto* looks = barrage->GetComponent<ArrowBarrageController>())
          // Looks draw from a stream of their own, so they leave the battle's draws alone.
          looks->Initialize(_data, CombatStreams::StreamFor(_source.SpawnSerial() ^ LooksStream).NextUInt());
    // The target is held through a reference instead of a raw pointer because it may be gone when
    // the delay ends; Strike then returns without drawing a crit.
    engine::Ref<TroopController> aim(target);
    engine::Tweens::DelayedCall(StrikeDelay, [this, alive = _alive, aim] {
      if (*alive) Strike(aim.Get());
    });
  }
  if (onComplete) onComplete();
}

// Draws the crit before looking at any enemy, so a strike takes one combat draw however many
// troops it hits. The radius test does not ask for IsTargetable: that flag matters for choosing
// the target, not for being caught in the strike.
void SkillArrowBarrage::Strike(TroopController* target) {
  if (!target || target->IsDestroyed() || _source.IsDestroyed()) return;
  const float crit = engine::ChanceHolds(_source.CombatRandom().Value(), _data.UltimateCritChance)
                         ? _data.UltimateCritMultiplier
                         : 1.0f;
  // The crit is not part of this figure; it goes to ApplyAttack as a separate multiplier. A damage
  // stat of 40 and a factor of 2.5 give 100 here.
  const double damage = DamageStat(_source) * _data.UltimateDamagePercentOfBaseDamage;
  const float x = target->Position().x;
  const TroopHelper::Troops enemies = TroopHelper::GetEnemyTroops(_source);  // a hit may remove a troop
  for (auto it = enemies.rbegin(); it != enemies.rend(); ++it)
    if (std::abs((*it)->Position().x - x) <= _data.UltimateRadius)
      TroopCombatController::ApplyAttack(*it, damage, false, 0, 0, crit, 0, nullptr, false, std::nullopt, nullptr);
}

// Starting the last trigger time at -cooldown makes the laser count as cooled down as soon as the
// clock is past 0. Damage per second is fixed here, so a stat of 50 and a multiplier of 3 stay 150
// even if the stat changes later.
SkillLaserAttack::SkillLaserAttack(TroopController& troop, const engine::Prefab* laser,
                                   engine::Transform* spawnTransform, int32_t specialAttackHash, float attackDuration,
                                   float cooldown, float chargePerAttack, float startingCharge, float multiplier)
    : Skill(troop),
      _laserPrefab(laser),
      _laserSpawnTransform(spawnTransform),
      _specialAttackHash(specialAttackHash),
      _lastLaserTriggerTime(-cooldown),
      _currentCharge(startingCharge),
      _attackDuration(attackDuration),
      _cooldown(cooldown),
      _chargePerAttack(chargePerAttack),
      _startingCharge(startingCharge),
      _damagePerSecond(DamageStat(troop) * multiplier) {
  // Charge comes only from this subscription. Without an animation controller it stays at its
  // starting value.
  if (auto* animation = troop.AnimationController())
    charge_ = animation->OnAttackAnimationHit.Subscribe([this] { AddCharge(); });
}

// Counted from the moment the laser starts, not from its end, and the bound is strict: fired at 20
// with a cooldown of 10, it is ready just after 30.
bool SkillLaserAttack::CooledDown() const {
  return static_cast<float>(engine::Time::time()) - _lastLaserTriggerTime > _cooldown;
}

// Hits during the beam or the cooldown are lost, not saved up. At 0.25 per attack an empty charge
// needs four counted hits, and the cap keeps surplus from carrying over.
void SkillLaserAttack::AddCharge() {
  if (_isLaserAttacking || !CooledDown()) return;
  _currentCharge = std::min(1.0f, _currentCharge + _chargePerAttack);
}

SkillLaserAttack::SkillExecution SkillLaserAttack::GetSkillExecution() {
  return {[this](TroopController*) { return _currentCharge >= 1 && !_isLaserAttacking && CooledDown(); }, this};
}

// Takes away the troop's movement and holds the animator flag until RemoveLaser gives both back.
// The charge drops to 0, not to the starting charge, which therefore helps only the first shot.
void SkillLaserAttack::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  if (auto* movement = _source.MovementController()) movement->SetEnabled(false);
  if (auto* animation = _source.AnimationController()) animation->SetBool(_specialAttackHash, true);
  _currentCharge = 0;
  _lastLaserTriggerTime = static_cast<float>(engine::Time::time());
  _isLaserAttacking = true;
  _elapsed = 0;
  _onComplete = std::move(onComplete);
  // The beam object is only what is seen. Update deals the damage from the troop's own position,
  // with or without it.
  if (_laserPrefab) {
    _laserObjectInstance = engine::Instantiate(*_laserPrefab, &_source.GetTransform());
    if (_laserObjectInstance && _laserSpawnTransform)
      _laserObjectInstance->GetTransform().SetPosition(_laserSpawnTransform->Position());
  }
}

// The time is tested before the damage and added after it, so the last frame may run over. With a
// duration of 1 and frames of 0.3 s, damage falls at 0, 0.3, 0.6 and 0.9, which makes 1.2 s worth,
// and the fifth frame ends the beam. Leaving combat ends it early.
void SkillLaserAttack::Update() {
  if (!_isLaserAttacking) return;
  if (_elapsed >= _attackDuration || !GameStateManager::InCombat()) {
    End();
    return;
  }
  const float dt = engine::Time::deltaTime();
  const float x = _source.Position().x;
  const TroopHelper::Troops enemies = TroopHelper::GetEnemyTroops(_source);  // a hit may remove a troop
  for (TroopController* enemy : enemies) {
    const float ex = enemy->Position().x;
    // The comparison is strict on both sides, so an enemy at exactly the troop's x is not hit.
    if (_source.IsAlly ? ex > x : ex < x)
      TroopCombatController::ApplyAttack(enemy, _damagePerSecond * dt, false, 0, 0, 1, 0, &_source, false,
                                         std::nullopt, nullptr);
  }
  _elapsed += dt;
}

// Undoes what Execute did to the troop. End and CleanUp both use it, so it must also cope with
// there being no laser object.
void SkillLaserAttack::RemoveLaser() {
  if (_laserObjectInstance) engine::Object::Destroy(_laserObjectInstance.Get());
  _laserObjectInstance = nullptr;
  if (auto* animation = _source.AnimationController()) animation->SetBool(_specialAttackHash, false);
  if (auto* movement = _source.MovementController()) movement->SetEnabled(true);
}

void SkillLaserAttack::End() {
  RemoveLaser();
  _isLaserAttacking = false;
  // The callback is moved out and the member emptied before the call, so a callback that starts
  // the skill again can store a new one without it being wiped here.
  auto done = std::move(_onComplete);
  _onComplete = nullptr;
  if (done) done();
}

void SkillLaserAttack::CleanUp() {
  // Ends the subscription first, so no later hit frame adds charge to a skill that is being put
  // away.
  charge_.Reset();
  RemoveLaser();
}

FireflyOrbSkill::FireflyOrbSkill(TroopController& troop, FireflyComponent data, const engine::Prefab* orb,
                                 engine::Transform* spawnTransform)
    : Skill(troop), _data(data), _projectile(orb), _spawnTransform(spawnTransform) {}

// Runs on below 0, which the condition treats as ready.
void FireflyOrbSkill::Update() { _cooldown -= engine::Time::deltaTime(); }

FireflyOrbSkill::SkillExecution FireflyOrbSkill::GetSkillExecution() {
  return {[this](TroopController*) {
            if (_cooldown > 0) return false;
            // With no enemy there is no closest troop, and the skill is not ready.
            const TroopController* closest = TroopHelper::GetClosestTroop(_source, TroopHelper::GetEnemyTroops(_source));
            return closest && std::abs(closest->Position().x - _source.Position().x) <= _data.OrbRange;
          },
          this};
}

// Without an animation controller no clip event could ever end the skill, so it reports completion
// at once, with no orb and no cooldown.
void FireflyOrbSkill::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  TroopAnimationController* animation = _source.AnimationController();
  if (!animation) {
    if (onComplete) onComplete();
    return;
  }
  // The blocker is registered under this skill and must be removed under the same key when the
  // clip completes, or the troop stays rooted.
  if (auto* movement = _source.MovementController()) movement->AddMovementBlocker(this);
  // Both waits are set up before the trigger is fired, so neither event can come too early to be
  // heard.
  hit_ = animation->WaitForClipEvent(Clip, "AttackAnimationHit", [this] { LaunchOrb(); });
  completed_ = animation->WaitForClipEvent(Clip, "AttackAnimationCompleted", [this, onComplete = std::move(onComplete)] {
    // Drops a hit wait that never fired, so it cannot launch an orb from a later "Attack" clip.
    hit_.Reset();
    if (auto* movement = _source.MovementController()) movement->RemoveMovementBlocker(this);
    // Starts at the clip's end, so the time between two orbs is the cooldown plus the length of
    // the clip.
    _cooldown = _data.OrbCooldown;
    if (onComplete) onComplete();
  });
  static const int32_t attack = engine::Animator::StringToHash("Attack");
  animation->SetTrigger(attack);
  // The side is chosen once here and kept for LaunchOrb, so the orb follows the facing even if
  // another enemy is closer at the hit frame. With no enemy left it goes to the front.
  const TroopController* closest = TroopHelper::GetClosestTroop(_source, TroopHelper::GetEnemyTroops(_source));
  _shootFront = !closest || TroopHelper::IsOnFront(_source, *closest);
  if (TroopView* view = _source.View()) view->ForceDirection(_shootFront);
}

// Damage and healing are read at the hit frame, so changes since Execute count. The orb's seed
// takes one combat draw, and only if an orb was really made.
void FireflyOrbSkill::LaunchOrb() {
  if (!_projectile || _source.IsDestroyed()) return;
  const engine::Vector3 from = _spawnTransform ? _spawnTransform->Position() : _source.Position();
  engine::GameObject* copy = engine::Instantiate(*_projectile, from);
  auto* orb = copy ? copy->GetComponent<FireflyOrbProjectile>() : nullptr;
  if (!orb) return;
  orb->Initialize(_data, _source.IsAlly, DamageStat(_source), _source.GetHealing(), _shootFront,
                  _source.CombatRandom().NextUInt());
}

SKillAlternateSKill::SKillAlternateSKill(TroopController& troop,
                                         std::vector<Tallowmere::Gameplay::Skills::Skill*> skills)
    : Skill(troop), _skills(std::move(skills)) {
  // Kept in the same order as _skills, because _current indexes both lists.
  for (auto* skill : _skills) _executions.push_back(skill->GetSkillExecution());
}

// Only the sub-skill in turn is asked. If it is not ready the others wait, even those that are.
// The execution names this skill, not the sub-skill, so that Execute can pass the turn on.
SKillAlternateSKill::SkillExecution SKillAlternateSKill::GetSkillExecution() {
  return {[this](TroopController* troop) {
            if (_executions.empty()) return false;
            const SkillExecution& turn = _executions[static_cast<size_t>(_current)];
            return turn.Condition && turn.Condition(troop);
          },
          this};
}

void SKillAlternateSKill::Execute(TroopController& source, std::function<void()> onComplete) {
  if (_skills.empty()) {
    if (onComplete) onComplete();
    return;
  }
  Tallowmere::Gameplay::Skills::Skill* turn = _skills[static_cast<size_t>(_current)];
  // The turn moves on before the sub-skill runs, so a completion called inside Execute already
  // sees the next one. With two skills the index goes 0, 1, 0.
  _current = (_current + 1) % static_cast<int32_t>(_skills.size());
  turn->Execute(source, std::move(onComplete));
}

// Updates the waiting sub-skills too, so their cooldowns run down while another has the turn.
void SKillAlternateSKill::Update() {
  for (auto* skill : _skills) skill->Update();
}

void SKillAlternateSKill::CleanUp() {
  for (auto* skill : _skills) skill->CleanUp();
}

// Calls f on each sub-skill that implements Receiver and passes over the rest, so a buff that
// suits only some of them can be broadcast.
template <class Receiver, class F>
void SKillAlternateSKill::ForEach(F&& f) const {
  for (auto* skill : _skills)
    if (auto* receiver = dynamic_cast<Receiver*>(skill)) f(*receiver);
}

void SKillAlternateSKill::SetCleaveRangeValue(float value) {
  ForEach<ISkillCleaveModificationReceiver>([&](auto& r) { r.SetCleaveRangeValue(value); });
}
void SKillAlternateSKill::SetCleaveNumber(int value) {
  ForEach<ISkillCleaveModificationReceiver>([&](auto& r) { r.SetCleaveNumber(value); });
}
void SKillAlternateSKill::IncrementCleaveValue(float value) {
  ForEach<ISkillCleaveModificationReceiver>([&](auto& r) { r.IncrementCleaveValue(value); });
}
// The setters reach all sub-skills, but reading answers for the first alone: 0 if there is none or
// it takes no cleave changes. CleaveNumber follows the same rule.
float SKillAlternateSKill::CleaveRange() const {
  auto* first = _skills.empty() ? nullptr : dynamic_cast<ISkillCleaveModificationReceiver*>(_skills.front());
  return first ? first->CleaveRange() : 0;
}
int SKillAlternateSKill::CleaveNumber() const {
  auto* first = _skills.empty() ? nullptr : dynamic_cast<ISkillCleaveModificationReceiver*>(_skills.front());
  return first ? first->CleaveNumber() : 0;
}
void SKillAlternateSKill::SetKnockbackValue(float value) {
  ForEach<ISkillKnockbackModificationReceiver>([&](auto& r) { r.SetKnockbackValue(value); });
}
void SKillAlternateSKill::IncrementKnockbackValue(float value) {
  ForEach<ISkillKnockbackModificationReceiver>([&](auto& r) { r.IncrementKnockbackValue(value); });
}
void SKillAlternateSKill::SetCritChance01(float value) {
  ForEach<ISkillCritChanceModificationReceiver>([&](auto& r) { r.SetCritChance01(value); });
}
void SKillAlternateSKill::ScaleDamage(double multiplier) {
  ForEach<ISkillDamageModificationReceiver>([&](auto& r) { r.ScaleDamage(multiplier); });
}
void SKillAlternateSKill::IncrementDamage(double amount) {
  ForEach<ISkillDamageModificationReceiver>([&](auto& r) { r.IncrementDamage(amount); });
}
void SKillAlternateSKill::SetDamage(double amount) {
  ForEach<ISkillDamageModificationReceiver>([&](auto& r) { r.SetDamage(amount); });
}
