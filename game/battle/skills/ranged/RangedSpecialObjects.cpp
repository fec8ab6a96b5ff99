/*
 * Runs the two scene objects that ranged attacks leave behind, each moved on by the engine once it
 * exists. The barrage lays out all its arrows in Start and only shows them; it deals no damage.
 * The orb waits for Initialize, then Update flies it and damages the enemies it passes, Arrive
 * shrinks it, and SendHeal turns the number of enemies hit into a heal. Each object draws from its
 * own seeded generator.
 */
#include "game/battle/skills/ranged/RangedSpecialObjects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/troops/ProjectileController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopHelper.h"

void ArrowBarrageController::Initialize(const BoneArcherComponent& data, uint32_t seed) {
  _data = data;
  random_.InitState(seed);
}

void ArrowBarrageController::Start() {
  const engine::Vector3 at = GetTransform().Position();
  const engine::Vector3 left{at.x - _data.UltimateRadius, at.y, at.z};
  const engine::Vector3 right{at.x + _data.UltimateRadius, at.y, at.z};
  SpawnArrow(left);
  SpawnArrow(right);
  // With a radius of 2 and 3 arrows per unit, the width of 4 gives 12 arrows between the two end
  // ones. A radius of 0 gives none.
  const auto count = static_cast<int32_t>(std::ceil((right.x - left.x) * static_cast<float>(_numberArrowsPerDistance)));
  engine::Ref<ArrowBarrageController> self(this);
  for (int32_t i = 0; i < count; ++i) {
    // Dividing by count + 1 keeps the even positions off the ends, which already have arrows: 12
    // arrows sit at 1/13 to 12/13 before the wiggle. The clamp below stops the wiggle from pushing
    // one outside the barrage.
    const float t = static_cast<float>(i + 1) / static_cast<float>(count + 1) + random_.Range(-_spawnWiggle, _spawnWiggle);
    const float along = std::clamp(t, 0.0f, 1.0f);
    const float y = left.y + (right.y - left.y) * along + random_.Range(_yPositionRange.x, _yPositionRange.y);
    const engine::Vector3 arrow{left.x + (right.x - left.x) * along, y, y};
    engine::Tweens::DelayedCall(random_.Range(_delaySpawnTimeRange.x, _delaySpawnTimeRange.y), [self, arrow] {
      if (self) self->SpawnArrow(arrow);
    });
  }
  engine::Tweens::DelayedCall(_delaySpawnTimeRange.y + Lifetime, [self] {
    if (self) engine::Object::Destroy(&self->GetGameObject());
  });
}

void ArrowBarrageController::SpawnArrow(engine::Vector3 at) {
  // Counted before the prefab check, so the total also grows when there is nothing to show.
  ++arrowsSpawned_;
  if (!_rootArrowPrefab) return;
  if (engine::GameObject* arrow = engine::Instantiate(*_rootArrowPrefab, &GetTransform())) {
    arrow->GetTransform().SetPosition(at);
    arrow->SetActive(true);
  }
}

// Reads the start from the current position, so the orb must be placed before this call. Until
// _flying is set at the end, Update does nothing.
void FireflyOrbProjectile::Initialize(const FireflyComponent& data, bool isAlly, double damage, double heal,
                                      bool shootFront, uint32_t seed) {
  _data = data;
  _isAlly = isAlly;
  _damage = damage;
  _heal = heal;
  random_.InitState(seed);
  _startingX = GetTransform().Position().x;
  // An ally's front is +x, an enemy's -x.
  const float direction = (shootFront == isAlly) ? 1.0f : -1.0f;
  // An enemy's orb fired to its front from x = 3 with a range of 5 ends at -2.
  _endX = _startingX + direction * data.OrbRange;
  engine::Vector3 scale = GetTransform().LocalScale();
  scale.x = direction < 0 ? -std::abs(scale.x) : std::abs(scale.x);
  GetTransform().SetLocalScale(scale);
  _flying = true;
}

// With a heal of 100, an initial multiplier of 0.5 and 0.1 per hit, three enemies hit give 80.
double FireflyOrbProjectile::HealAmount() const {
  return _heal * (_data.OrbInitialHealMultiplier + _data.OrbHitHealMultiplier * static_cast<double>(_hitTroops.size()));
}

void FireflyOrbProjectile::Update() {
  if (!_flying) return;
  engine::Vector3 at = GetTransform().Position();
  const float step = _movementSpeed * engine::Time::deltaTime();
  const float direction = _endX >= _startingX ? 1.0f : -1.0f;
  // Stopping exactly on _endX is what lets the equality test at the end of Update detect the
  // arrival.
  at.x = direction > 0 ? std::min(at.x + step, _endX) : std::max(at.x - step, _endX);
  GetTransform().SetPosition(at);
  // The band runs from the start to the orb's leading edge, so a long frame skips nobody. From 0
  // to 3 with a radius of 0.25 it is 0 to 3.25.
  const float lo = std::min(_startingX, at.x + direction * _radius);
  const float hi = std::max(_startingX, at.x + direction * _radius);
  const TroopHelper::Troops enemies = TroopHelper::GetEnemyTroops(_isAlly);  // a hit may remove a troop
  for (TroopController* troop : enemies) {
    const float x = troop->Position().x;
    // The insert comes last, so a troop out of the band is not marked as hit.
    if (x < lo || x > hi || !_hitTroops.insert(troop->GetInstanceID()).second) continue;
    TroopCombatController::ApplyAttack(troop, _damage, false, 0, 0, 1, 0, nullptr, false, std::nullopt, nullptr);
  }
  if (at.x == _endX) Arrive();
}

void FireflyOrbProjectile::Arrive() {
  _flying = false;
  engine::Ref<FireflyOrbProjectile> self(this);
  engine::DOScale(GetTransform(), engine::Vector3{0, 0, 0}, fadeDuration).OnComplete([self] {
    if (!self) return;
    self->SendHeal();
    engine::Object::Destroy(&self->GetGameObject());
  });
}

void FireflyOrbProjectile::SendHeal() {
  std::vector<TroopController*> live, hurt;
  for (TroopController* troop : TroopHelper::GetAllyTroops(_isAlly)) {
    if (troop->IsDestroyed() || troop->IsDead()) continue;
    live.push_back(troop);
    if (troop->HealthController()->IsHurt()) hurt.push_back(troop);
  }
  const std::vector<TroopController*>& pool = hurt.empty() ? live : hurt;
  if (pool.empty() || !_healingProjectile) return;
  TroopController* target = pool[static_cast<size_t>(random_.Range(0, static_cast<int32_t>(pool.size())))];
  ProjectileController* heal = ProjectileController::Spawn(*_healingProjectile, GetTransform().Position());
  if (!heal) return;
  // Worked out now and captured by value, because the orb is destroyed while the heal may still be
  // in flight.
  const double amount = HealAmount();
  heal->Launch(target, 0, [amount](TroopController* hit) {
    if (hit && hit->HealthController()) hit->HealthController()->HealThis(amount, true);
  }, &random_);
}
