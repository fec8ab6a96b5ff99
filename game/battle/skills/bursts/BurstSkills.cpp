/*
 * Runs four special attacks, each with its own timer or counter that decides when it is offered.
 * The rockets and the hammer go through one helper that launches a projectile at a random enemy,
 * while the blast and the soul strike go through another that hits enemies by their x position.
 * Random choices draw from the troop's combat generator, so the order of the draws affects the
 * outcome. The skills differ in when damage is read (at construction, at the throw or at the hit)
 * and in when they report completion: immediately, after the last rocket, at the clip's end or on
 * landing.
 */
#include "game/battle/skills/bursts/BurstSkills.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/ProjectileController.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "game/items/balancing/EntityDataProvider.h"

namespace {

// Without a stats module the damage is 0, and the attacks still run.
double DamageStat(const TroopController& troop) {
  return troop.StatsModule ? troop.StatsModule->GetStatValue(StatNames::DAMAGE) : 0;
}

template <class Component>
Component Figures(const TroopController& troop, ItemNames item) {
  // Without a provider the component keeps its default values, so callers get usable storage but
  // not necessarily meaningful figures.
  Component c;
  if (troop.Provider) troop.Provider->TryGet(item, c);
  return c;
}

// A projectile of `prefab` at `from`, launched at `target` of the other side with `damage` (positive).
void Shoot(TroopController& source, const engine::Prefab* prefab, engine::Vector3 from, TroopController* target,
           float wiggle, float knockbackOverride, double damage, float critMultiplier) {
  if (!prefab || !target) return;
  ProjectileController* projectile = ProjectileController::Spawn(*prefab, from);
  if (!projectile) return;
  // The side passed on is the opposite of the shooter's, and the projectile draws from the same
  // generator as the skill.
  projectile->Attack(target, !source.IsAlly, wiggle, knockbackOverride, &source.CombatRandom());
  // Callers pass damage as a positive number and the sign is turned here: 30 goes to the
  // projectile as -30.
  projectile->SetDamage(-damage, critMultiplier);
}

TroopController* RandomEntry(TroopController& source, const TroopHelper::Troops& troops) {
  // Returning before the draw means an empty list uses up no random number.
  if (troops.empty()) return nullptr;
  // The upper bound is the list's size, so this relies on Range leaving that bound out.
  return troops[static_cast<size_t>(source.CombatRandom().Range(0, static_cast<int32_t>(troops.size())))];
}

// Hits every enemy of `source` the test admits, last to first, with no attacker.
template <class InArea>
void StrikeArea(TroopController& source, double damage, float knockback, InArea inArea) {
  const TroopHelper::Troops targets = TroopHelper::GetEnemyTroops(source);  // a hit may remove a troop
  for (auto it = targets.rbegin(); it != targets.rend(); ++it)
    if (inArea((*it)->Position().x))
      TroopCombatController::ApplyAttack(*it, damage, false, 0, 0, 1, knockback, nullptr, false, std::nullopt,
                                         nullptr);
}

}  // namespace

// The last use is dated back so that the first burst comes after the starting cooldown. Built at
// time 100 with a cooldown of 10 and a start of 3, it gets 93 and is ready at 103. The damage per
// rocket is fixed here, so later stat changes do not reach it. Both values read _data, which must
// therefore stay declared ahead of them.
JetpackOverheatSkill::JetpackOverheatSkill(TroopController& troop, double /*power*/, const engine::Prefab* projectile,
                                           engine::Transform* spawnTransform)
    : Skill(troop),
      _data(Figures<JetpackMercenaryComponent>(troop, ItemNames::GearJetpackMercenary)),
      _projectilePrefab(projectile),
      _projectileSpawnTransform(spawnTransform),
      _lastExecutionTime(engine::Time::time() - _data.JetpackOverheatCooldown + _data.JetpackOverheatStartingCooldown),
      _damagePerHit(DamageStat(troop) * _data.JetpackOverheatDamageMultiplierOfBaseDamage) {}

JetpackOverheatSkill::SkillExecution JetpackOverheatSkill::GetSkillExecution() {
  return {[this](TroopController*) {
            // A current target is required to begin, although the rockets then pick their own.
            return engine::Time::time() - _lastExecutionTime >= _data.JetpackOverheatCooldown && _source.TargetEnemy;
          },
          this};
}

void JetpackOverheatSkill::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  // The cooldown runs from the start of the burst, not from its last rocket.
  _lastExecutionTime = engine::Time::time();
  const int32_t count = _data.JetpackOverheatRocketCount;
  // With no rockets there is no last one to report completion, so it is reported here.
  if (count < 1) {
    if (onComplete) onComplete();
    return;
  }
  SpawnProjectileAttack();
  // The first rocket has already left, so the loop begins at 1. A count of 4 fires at 0, 0.1, 0.2
  // and 0.3 seconds.
  for (int32_t i = 1; i < count; ++i) {
    const bool last = i == count - 1;
    // Every delayed call is scheduled up front, and only the last one carries onComplete. If the
    // skill is destroyed meanwhile, the calls return at the flag and completion is not reported.
    engine::Tweens::DelayedCall(_delayPerRocket * static_cast<float>(i),
                                [this, alive = _alive, done = last ? onComplete : nullptr] {
                                  if (!*alive) return;
                                  SpawnProjectileAttack();
                                  if (done) done();
                                });
  }
  // A single rocket schedules no delayed call, so nothing else would report completion.
  if (count == 1 && onComplete) onComplete();
}

void JetpackOverheatSkill::SpawnProjectileAttack() {
  if (_source.IsDestroyed()) return;
  // The enemy list is fetched anew for each rocket, so the dead and the newly arrived are taken
  // into account as the burst goes on. With no enemy left the rocket is skipped, but the burst
  // still completes on time.
  TroopController* target = RandomEntry(_source, TroopHelper::GetEnemyTroops(_source));
  if (!target) return;
  // Drawn after the target; swapping the two draws would change both results for the same random
  // sequence.
  const bool crit = engine::ChanceHolds(_source.CombatRandom().Value(), _data.JetpackOverheatCritChance);
  // The muzzle is a reference that may be unset or gone; the troop's own position then serves.
  const engine::Vector3 from = _projectileSpawnTransform ? _projectileSpawnTransform->Position() : _source.Position();
  Shoot(_source, _projectilePrefab, from, target, 0, 0, _damagePerHit, crit ? 2.0f : 1.0f);
}

// Dates the last throw so that the first one is due ActiveCooldownStart seconds after
// construction.
SkillHammerThrow::SkillHammerThrow(TroopController& troop, VulcanComponent data, const engine::Prefab* hammer)
    : Skill(troop),
      _data(data),
      _hammerProjectilePrefab(hammer),
      _lastHammerThrowTime(engine::Time::time() + data.ActiveCooldownStart - data.ActiveCooldown) {}

SkillHammerThrow::SkillExecution SkillHammerThrow::GetSkillExecution() {
  return {[this](TroopController*) { return ExecutionCondition(); }, this};
}

bool SkillHammerThrow::ExecutionCondition() {
  const double now = engine::Time::time();
  // Limits how often the enemy list is searched. The time is stored even when the later tests
  // fail, so a second call within the interval returns false whatever the state, and a throw can
  // start up to about a quarter second after it falls due.
  if (now - _lastCheckTime < CheckInterval) return false;
  _lastCheckTime = now;
  if (now - _lastHammerThrowTime < _data.ActiveCooldown) return false;
  const auto& enemies = TroopHelper::GetEnemyTroops(_source);
  return std::any_of(enemies.begin(), enemies.end(), [](const TroopController* t) { return t->IsTargetable; });
}

void SkillHammerThrow::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  // Set before the target is picked, so the cooldown is spent even if no hammer can be launched.
  _lastHammerThrowTime = engine::Time::time();
  TroopController* target = RandomEntry(_source, TroopHelper::GetEnemyTroops(_source));
  // Damage is read at the throw, so stat changes since construction count.
  Shoot(_source, _hammerProjectilePrefab, _source.Position(), target, Wiggle, -1,
        DamageStat(_source) * _data.ActiveAbilityDamageMultiplier, 2);
  // Completes in the same call, without waiting for the hammer to land.
  if (onComplete) onComplete();
}

SkillFlubBlast::SkillFlubBlast(TroopController& troop, FlubberComponent data,
                               std::vector<engine::ParticleSystem*> effects, engine::AudioSource* sound)
    : Skill(troop),
      _attackHash(engine::Animator::StringToHash("Special1Trigger")),
      _data(data),
      _flubBlastSound(sound),
      _lastFlubBlastTime(engine::Time::time()) {
  for (engine::ParticleSystem* effect : effects) _flubBlastParticles.emplace_back(effect);
}

SkillFlubBlast::SkillExecution SkillFlubBlast::GetSkillExecution() {
  // The last blast is dated to construction, so the first one waits a full cooldown. The
  // comparison is strict: exactly FlubBlastCooldown seconds are not yet enough.
  return {[this](TroopController*) { return _data.FlubBlastCooldown < engine::Time::time() - _lastFlubBlastTime; },
          this};
}

void SkillFlubBlast::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  TroopAnimationController* animation = _source.AnimationController();
  // Without an animation there is no hit event, so the skill completes with no blast and leaves
  // its cooldown untouched.
  if (!animation) {
    if (onComplete) onComplete();
    return;
  }
  // Both waits are set before the trigger starts the clip, so its events find a listener.
  hit_ = animation->WaitForClipEvent(Clip, "AttackAnimationHit", [this] { OnAttackHit(); });
  completed_ = animation->WaitForClipEvent(Clip, "AttackAnimationCompleted", [this, onComplete = std::move(onComplete)] {
    // If the hit never came, its wait is dropped here so that it cannot answer a later clip.
    hit_.Reset();
    if (auto* movement = _source.MovementController()) movement->RemoveMovementBlocker(this);
    if (onComplete) onComplete();
  });
  animation->SetTrigger(_attackHash);
  if (auto* movement = _source.MovementController()) movement->AddMovementBlocker(this);
}

void SkillFlubBlast::OnAttackHit() {
  // The cooldown starts at the hit, so an attack that never reaches it spends nothing.
  _lastFlubBlastTime = engine::Time::time();
  // The figure multiplies directly and is not divided by 100: 1.5 on a base damage of 100 gives
  // 150.
  const double damage = DamageStat(_source) * _data.FlubBlastDamagePercentOfBaseDamage;
  if (_flubBlastSound) _flubBlastSound->Play();
  for (const auto& effect : _flubBlastParticles)
    if (effect) effect->Play();
  const float x = _source.Position().x, r = _data.FlubBlastRadius;
  // With the troop at x = 10 and a radius of 2, an enemy at 8 is hit and one at 12 is not.
  StrikeArea(_source, damage, _data.FlubBlastKnockback, [x, r](float at) { return at >= x - r && at < x + r; });
}

ValkyrieSaviorOfTheSlainAndToValhallaSkill::ValkyrieSaviorOfTheSlainAndToValhallaSkill(
    TroopController& troop, double /*power*/, engine::ParticleSystem* soulEffect, engine::ParticleSystem* explosionEffect)
    : Skill(troop),
      _baseDamage(DamageStat(troop)),
      _data(Figures<ValkyrieComponent>(troop, troop.ItemID())),
      _soulSpawnSystem(soulEffect),
      _soulExplodeSystem(explosionEffect) {
  // Both sides' deaths lead to the same handler, whatever its name suggests. Without a battle
  // there are no subscriptions and so no souls.
  if (ITroopBattle* battle = TroopBattle::Get()) {
    alliesKilled_ = battle->SubscribeKilled(true, [this](TroopController* dead) { OnTeammateKilled(dead); });
    enemiesKilled_ = battle->SubscribeKilled(false, [this](TroopController* dead) { OnTeammateKilled(dead); });
  }
}

void ValkyrieSaviorOfTheSlainAndToValhallaSkill::CleanUp() {
  // The callbacks hold a plain pointer to this skill, so they are released here.
  alliesKilled_.Reset();
  enemiesKilled_.Reset();
}

void ValkyrieSaviorOfTheSlainAndToValhallaSkill::OnTeammateKilled(TroopController* dead) {
  // The effect is part of the rule and not only decoration: without a soul particle system the
  // death is neither counted nor added to the damage.
  if (!GameStateManager::InCombat() || !dead || dead == &_source || _source.IsDestroyed() || !_soulSpawnSystem ||
      !_source.CombatController())
    return;
  ++_soulsCollected;
  // Only this skill grows with the souls: a broadcast through the skill
  // controller would also grow her melee, which takes damage changes too.
  ScaleDamage(1 + static_cast<double>(_data.DamageScalerPerSoul));
  // The system is moved to the dead troop first, so that the one particle is emitted there.
  _soulSpawnSystem->GetTransform().SetPosition(dead->Position());
  _soulSpawnSystem->Emit(1);
}

void ValkyrieSaviorOfTheSlainAndToValhallaSkill::ScaleDamage(double multiplier) {
  // The finite test is needed beside the sign test, because NaN <= 0 is false and NaN would
  // otherwise stay in the damage for good.
  if (!std::isfinite(multiplier) || multiplier <= 0) {
    engine::Log::Error("Refused a damage scale of " + std::to_string(multiplier) + " on " + _source.GetName());
    return;
  }
  _baseDamage = std::min(_baseDamage * multiplier, std::numeric_limits<double>::max());
}

void ValkyrieSaviorOfTheSlainAndToValhallaSkill::IncrementDamage(double amount) {
  _baseDamage = std::min(_baseDamage + amount, std::numeric_limits<double>::max());
}

// Replaces the growth gained from souls so far; later souls scale the new value.
void ValkyrieSaviorOfTheSlainAndToValhallaSkill::SetDamage(double amount) { _baseDamage = amount; }

ValkyrieSaviorOfTheSlainAndToValhallaSkill::SkillExecution ValkyrieSaviorOfTheSlainAndToValhallaSkill::GetSkillExecution() {
  // The threshold is a float, so a value of 4.5 would take five souls.
  return {[this](TroopController*) { return static_cast<float>(_soulsCollected) >= _data.TotalSoulsBeforeToValhalla; },
          this};
}

void ValkyrieSaviorOfTheSlainAndToValhallaSkill::Execute(TroopController& /*source*/,
                                                         std::function<void()> onComplete) {
  // Souls count twice, once in the grown base and once as a factor. With a base of 100, a scaler
  // of 0.1, a factor of 0.5 and 3 souls, the base has grown to 133.1 and the strike deals 133.1 x
  // 1.5 = 199.65.
  const double damage = std::min(
      _baseDamage * (static_cast<double>(_data.ToValhallaDamageMultiplierPercentOfDamagePerSoul) * _soulsCollected),
      std::numeric_limits<double>::max());
  // Cleared after the damage is worked out but before the strike, so deaths reported during the
  // strike count toward the next one. The growth of _baseDamage is kept.
  _soulsCollected = 0;
  const float x = _source.Position().x, r = _data.ToValhallaAOERangeRadius;
  StrikeArea(_source, damage, _data.ToValhallaKnockback, [x, r](float at) { return std::abs(x - at) <= r; });
  auto switchParts = [this](bool on) {
    if (auto* combat = _source.CombatController()) combat->SetEnabled(on);
    if (auto* movement = _source.MovementController()) movement->SetEnabled(on);
  };
  // Combat and movement are off during the leap, so that neither works against the tween; landing
  // turns them on again.
  switchParts(false);
  if (_soulExplodeSystem) _soulExplodeSystem->Play();
  engine::Vector3 goal = _source.Position();
  // With bounds of -10 and 10 an ally lands at -9 and an enemy at 9. Without a camera the troop
  // jumps on the spot.
  if (auto* camera = CameraManager2D::Instance()) goal.x = _source.IsAlly ? camera->GetLeftBound() + 1 : camera->GetRightBound() - 1;
  engine::DOJump(_source.GetTransform(), goal, 1, 1, JumpDuration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([switchParts, onComplete = std::move(onComplete)] {
        // The parts are switched on before completion is reported, so whatever follows finds the
        // troop able to act.
        switchParts(true);
        if (onComplete) onComplete();
      });
}
