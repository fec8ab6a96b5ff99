/*
 * Runs four area skills on a common rhythm: a condition offers the skill, Execute starts an
 * animation, and the strike or dash follows when that animation reaches its hit. Earthquake and
 * thunder take this cycle from BasicMeleeSkill and override its hit and completion steps. The
 * charge and the grab wait for clip events themselves and hold the troop with a movement blocker
 * keyed by the skill, which must be removed again at the end. Earthquake and thunder figures are
 * resolved separately, from the item's stored data or built-in values.
 */
#include "game/battle/skills/area/AreaStrikeSkills.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "game/items/balancing/EntityDataProvider.h"

namespace {

// A troop without a stats module deals 0 instead of failing, so its strikes still run and still
// pass on their knockback or stun.
double DamageStat(const TroopController& troop) {
  return troop.StatsModule ? troop.StatsModule->GetStatValue(StatNames::DAMAGE) : 0;
}

// The nearest enemy is strictly closer than `threshold` along x.
bool NearestWithin(TroopController& troop, float threshold) {
  // Only the one troop TryFindTarget returns is measured. The absolute value drops the sign, so it
  // does not matter on which side of the troop it stands.
  TroopController* nearest = troop.TryFindTarget(TroopController::TargetingStrategies::Nearest, false);
  return nearest && std::abs(nearest->Position().x - troop.Position().x) < threshold;
}

// A copy of `vfx` at `at` that goes after `lifetime`; none without a template.
void PlayEffect(const engine::Prefab* vfx, engine::Vector3 at, float lifetime) {
  if (!vfx) return;
  if (engine::GameObject* effect = engine::Instantiate(*vfx, at)) engine::Object::Destroy(effect, lifetime);
}

}  // namespace

namespace AreaStrikeFigures {

EarthquakeSkillData Earthquake(const TroopController& troop) {
  EarthquakeSkillData builtIn;
  builtIn.ActivationRangeThreshold = 4;
  builtIn.Cooldown = 5;
  builtIn.DamageMultiplier = 1;
  builtIn.Knockback = 4;
  builtIn.AoeSize = 1;
  builtIn.AoeSpeed = 6;
  builtIn.AoeDistance = 4;
  EarthquakeSkillData stored;
  // Stored figures replace the built-in ones as a whole; the two sets are never mixed field by
  // field.
  if (!troop.Provider || !troop.Provider->TryGet(troop.ItemID(), stored)) return builtIn;
  // The negated comparisons also refuse NaN, which fails every comparison. A speed of 0 must not
  // pass because the travel time is AoeDistance / AoeSpeed, while a distance or size of exactly 0
  // is accepted.
  if (!(stored.AoeSpeed > 0) || !(stored.AoeDistance >= 0) || !(stored.AoeSize >= 0)) {
    engine::Log::Error("The ground shock of item " + std::to_string(static_cast<int32_t>(troop.ItemID())) +
                       " does not travel (AoeSpeed " + std::to_string(stored.AoeSpeed) +
                       "); the built-in figures stand in.");
    return builtIn;
  }
  return stored;
}

ThunderSkillData Thunder(const TroopController& troop) {
  ThunderSkillData builtIn;
  builtIn.HealthPercentageThresholds = {80, 60, 40, 20};
  builtIn.ActivationRangeThreshold = 5;
  builtIn.Cooldown = 5;
  builtIn.DamageMultiplier = 1;
  builtIn.StunDuration = 2;
  builtIn.AoeSize = 9;
  ThunderSkillData stored;
  // The item's own figures win as a whole, threshold list included. With an empty list the thunder
  // never arms, since crossing a threshold is what sets the flag.
  if (!troop.Provider || !troop.Provider->TryGet(troop.ItemID(), stored)) return builtIn;
  return stored;
}

}  // namespace AreaStrikeFigures

EarthquakeSkill::EarthquakeSkill(TroopController& troop, double power, EarthquakeSkillData config,
                                 const engine::Prefab* vfx, engine::Transform* vfxSpawnPosition, float vfxLifetime)
    : BasicMeleeSkill(troop, power),
      _config(std::move(config)),
      _vfxPrefab(vfx),
      _vfxSpawnPosition(vfxSpawnPosition),
      _vfxLifetime(vfxLifetime) {
  // The hash goes into the field inherited from the melee base, so it has to be set before the
  // first StartAttack.
  _attackHash = engine::Animator::StringToHash("Special2Trigger");
}

// The shock's tween can still be running when the skill goes. It shares this flag and stops
// calling Shake once the flag is false.
EarthquakeSkill::~EarthquakeSkill() { *_alive = false; }

bool EarthquakeSkill::ExecutionCondition(TroopController* /*troop*/) {
  // Both tests must hold. The cheap cooldown test comes first, so no target search is made while
  // the skill is still cooling down.
  return engine::Time::time() - _lastAttackTime >= _config.Cooldown &&
         NearestWithin(_troopController, _config.ActivationRangeThreshold);
}

void EarthquakeSkill::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  // Forgets whom the last shock struck. Without this, an enemy hit by one earthquake would be
  // passed over by the next.
  _others.clear();
  StartAttack(std::move(onComplete));
}

void EarthquakeSkill::OnAttackHit() {
  if (_troopController.IsDestroyed()) return;
  // Damage is fixed here and captured by the tween, so a stat change during the travel does not
  // alter this shock.
  const double damage = DamageStat(_troopController) * _config.DamageMultiplier;
  const engine::Vector3 from = _vfxSpawnPosition ? _vfxSpawnPosition->Position() : _troopController.Position();
  engine::GameObject* shock = _vfxPrefab ? engine::Instantiate(*_vfxPrefab, from) : nullptr;
  // Without a prefab, or if no copy was made, a bare object takes its place: the tween needs a
  // transform to move, and the hits follow that transform.
  if (!shock) {
    shock = engine::GameObject::Create("Shock");
    shock->GetTransform().SetPosition(from);
  }
  // Turns speed into a tween duration. The built-in figures give 4 / 6, about 0.67 seconds.
  const float travel = _config.AoeDistance / _config.AoeSpeed;
  engine::Object::Destroy(shock, std::max(_vfxLifetime, 0.0f));
  engine::Vector3 goal = from;
  // Forward is +x for allies and -x for the other side.
  goal.x += _troopController.IsAlly ? _config.AoeDistance : -_config.AoeDistance;
  engine::Transform& moved = shock->GetTransform();
  // Strikes around the starting point at once, before the tween has made its first update.
  Shake(from.x, damage);
  // The linear ease keeps the shock at a constant AoeSpeed. The alive flag is captured by value as
  // a shared pointer, so it can be read even after the skill is gone, and it must be tested before
  // anything of the skill is touched.
  engine::DOMove(moved, goal, travel).SetEase(engine::Ease::Linear).OnUpdate([this, alive = _alive, &moved, damage] {
    if (*alive) Shake(moved.Position().x, damage);
  });
}

void EarthquakeSkill::Shake(float x, double damage) {
  if (_troopController.IsDestroyed()) return;
  const TroopHelper::Troops enemies = TroopHelper::GetEnemyTroops(_troopController);  // a hit may remove a troop
  for (TroopController* enemy : enemies) {
    // The reach is inclusive: with an AoeSize of 1 and the shock at x = 3, enemies from 2 to 4 are
    // hit.
    if (enemy->IsDead() || std::abs(enemy->Position().x - x) > _config.AoeSize) continue;
    // Shake runs on each update of the tween, so an enemy stays in reach over several calls. This
    // list is what limits it to one hit per shock.
    if (std::any_of(_others.begin(), _others.end(), [enemy](const auto& hit) { return hit.Get() == enemy; })) continue;
    _others.emplace_back(enemy);
    TroopCombatController::ApplyAttack(enemy, damage, false, 0, 0, 1, _config.Knockback, &_troopController, false,
                                       std::nullopt, nullptr);
  }
}

void EarthquakeSkill::OnComplete() {
  RemoveBlocker();
  BasicMeleeSkill::OnComplete();
}

ThunderSkill::ThunderSkill(TroopController& troop, double power, ThunderSkillData config, const engine::Prefab* vfx,
                           float vfxLifetime)
    : BasicMeleeSkill(troop, power), _config(std::move(config)), _vfx(vfx), _vfxLifetime(vfxLifetime) {
  _attackHash = engine::Animator::StringToHash("Special1Trigger");
  // Health changes are what arm the skill, so a troop without a health controller never uses it.
  // The callback holds a plain pointer to this skill; CleanUp ends the subscription.
  if (TroopHealthController* health = troop.HealthController())
    healthChanged_ = health->OnHealthChanged.Subscribe(
        [this](TroopHealthController* h, double value) { OnHealthChanged(value, h->MaxHealth); });
}

void ThunderSkill::OnHealthChanged(double health, double maxHealth) {
  // Keeps the percentage below from dividing by zero.
  if (maxHealth <= 0) return;
  const float p = static_cast<float>(health / maxHealth * 100);
  // Only a new low goes further, so healing and falling again above the old low changes nothing.
  if (!(p < _lowestPercentageReached)) return;
  // A threshold arms the skill when the old low lay above it and the new one lies below. With 80,
  // 60, 40 and 20, a fall from 90 to 55 percent crosses two thresholds but sets one flag, so it
  // yields one strike. Healing to 70 and falling to 58 arms nothing; a later fall to 39 crosses
  // 40.
  for (int32_t t : _config.HealthPercentageThresholds)
    if (_lowestPercentageReached > static_cast<float>(t) && p < static_cast<float>(t)) _canUseSkill = true;
  _lowestPercentageReached = p;
}

bool ThunderSkill::ExecutionCondition(TroopController* /*troop*/) {
  // Being armed does not expire: the flag waits until the cooldown has passed and an enemy is near
  // enough.
  return _canUseSkill && engine::Time::time() - _lastAttackTime >= _config.Cooldown &&
         NearestWithin(_troopController, _config.ActivationRangeThreshold);
}

void ThunderSkill::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  StartAttack(std::move(onComplete));
}

void ThunderSkill::OnAttackHit() {
  if (_troopController.IsDestroyed()) return;
  PlayEffect(_vfx, _troopController.Position(), _vfxLifetime);
  const double damage = DamageStat(_troopController) * _config.DamageMultiplier;
  const float x = _troopController.Position().x;
  const TroopHelper::Troops enemies = TroopHelper::GetEnemyTroops(_troopController);  // a hit may remove a troop
  for (TroopController* enemy : enemies) {
    // The area is centred on where the troop stood at the hit, and an enemy exactly AoeSize away
    // is still struck.
    if (enemy->IsDead() || std::abs(enemy->Position().x - x) > _config.AoeSize) continue;
    TroopCombatController::ApplyAttack(enemy, damage, false, 0, 0, 1, 0, &_troopController, false, std::nullopt,
                                       nullptr);
    // The hit may have destroyed the enemy, so that is tested again before the stun. A duration of
    // 0 or less means damage without a stun.
    if (_config.StunDuration > 0 && !enemy->IsDestroyed()) enemy->StunThis(_config.StunDuration);
  }
}

void ThunderSkill::OnComplete() {
  RemoveBlocker();
  // The flag drops at completion and not at the hit, so Armed() still returns true while the
  // attack plays.
  _canUseSkill = false;
  BasicMeleeSkill::OnComplete();
}

SkillTrampleSouls::SkillTrampleSouls(TroopController& troop, DeathKnightComponent data,
                                     engine::AnimationCurve motionCurve, GroundAOEEffect* groundEffect)
    : Skill(troop),
      _data(data),
      _motionCurve(std::move(motionCurve)),
      _groundAOEEffect(groundEffect),
      _specialAttackHash(engine::Animator::StringToHash("Special1")) {}

SkillTrampleSouls::SkillExecution SkillTrampleSouls::GetSkillExecution() {
  // Neither range nor cooldown matters here; the charge is on offer from the start until Execute
  // has run once.
  return {[this](TroopController*) { return !_hasTriggered; }, this};
}

void SkillTrampleSouls::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  TroopAnimationController* animation = _source.AnimationController();
  // Set before the animation check, so a troop without an animation controller also uses up its
  // one charge and completes immediately.
  _hasTriggered = true;
  if (!animation) {
    if (onComplete) onComplete();
    return;
  }
  _isExecuting = true;
  // The waits are in place before SetBool starts the clip, so its events find a listener.
  startMoving_ = animation->WaitForClipEvent(Clip, "AttackAnimationHit", [this] { StartMoving(); });
  completed_ = animation->WaitForClipEvent(Clip, "AttackAnimationCompleted", [this, onComplete = std::move(onComplete)] {
    Stop();
    if (onComplete) onComplete();
  });
  animation->SetBool(_specialAttackHash, true);
  if (auto* movement = _source.MovementController()) movement->AddMovementBlocker(this);
}

void SkillTrampleSouls::StartMoving() {
  engine::Vector3 destination = _source.Position();
  destination.x += _source.IsAlly ? _data.DashDistance : -_data.DashDistance;
  // The strip is switched on only when the dash begins, not during the wind-up, and Stop switches
  // it off.
  if (_groundAOEEffect) _groundAOEEffect->GetGameObject().SetActive(true);
  engine::Transform& moved = _source.GetTransform();
  _dashTween = engine::DOMove(moved, destination, _data.DashDuration);
  // An empty curve leaves the tween its default ease.
  if (!_motionCurve.Empty()) _dashTween.SetEase(_motionCurve);
  // The push is the way still to go, whichever side charges.
  _dashTween.OnUpdate([this, &moved, goal = destination.x] {
    // The push weakens along the way: with a DashDistance of 6 and 2 already covered, the
    // knockback is 4.
    if (_groundAOEEffect) _groundAOEEffect->SetKnockback(std::abs(goal - moved.Position().x));
  });
}

// Undoes what Execute and StartMoving set up, for a normal end and for a cancel alike. A cancel
// can come before the hit, so the pending waits are dropped too; otherwise a late hit event could
// start the dash afterwards. Killing the tween leaves the troop where it is.
void SkillTrampleSouls::Stop() {
  startMoving_.Reset();
  completed_.Reset();
  _dashTween.Kill();
  if (_groundAOEEffect) _groundAOEEffect->GetGameObject().SetActive(false);
  if (auto* animation = _source.AnimationController()) animation->SetBool(_specialAttackHash, false);
  if (auto* movement = _source.MovementController()) movement->RemoveMovementBlocker(this);
  _isExecuting = false;
}

void SkillTrampleSouls::Cancel() {
  // Does nothing unless a charge is running. _hasTriggered stays set, so a cancelled charge is not
  // offered again.
  if (_isExecuting) Stop();
}

TossSkill::TossSkill(TroopController& troop, TossComponent config) : Skill(troop), _config(config) {}

TossSkill::SkillExecution TossSkill::GetSkillExecution() {
  return {[this](TroopController*) {
            // _lastExecution starts at 0, so the first grab has to wait until the game time itself
            // reaches Cooldown.
            if (engine::Time::time() - _lastExecution < _config.Cooldown) return false;
            // The test has a side effect: it stores the target that Execute will use.
            _target = FindTarget();
            return static_cast<bool>(_target);
          },
          this};
}

TroopController* TossSkill::FindTarget() const {
  TroopController* nearest = _source.TryFindTarget(TroopController::TargetingStrategies::Nearest, false);
  if (!nearest || std::abs(nearest->Position().x - _source.Position().x) > _config.GrabDistance) return nullptr;
  return nearest;
}

void TossSkill::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  static const int32_t attack = engine::Animator::StringToHash(Clip);
  TroopController* target = _target.Get();
  // The stored target may have died or been destroyed since the condition held, so a new one is
  // sought before giving up.
  if (!target || target->IsDead()) _target = target = FindTarget();
  TroopAnimationController* animation = _source.AnimationController();
  // Leaves before the blocker is added and without touching _lastExecution, so a failed grab costs
  // no cooldown.
  if (!target || !animation) {
    if (onComplete) onComplete();
    return;
  }
  if (auto* movement = _source.MovementController()) movement->AddMovementBlocker(this);
  completed_ = animation->WaitForClipEvent(Clip, "AttackAnimationCompleted", [this, onComplete = std::move(onComplete)] {
    if (auto* movement = _source.MovementController()) movement->RemoveMovementBlocker(this);
    // With a Cooldown of 5, a grab begun at 10 and finished at 11.5 is ready again at 16.5.
    _lastExecution = engine::Time::time();
    _target = nullptr;
    if (onComplete) onComplete();
  });
  animation->SetTrigger(attack);
}
