#pragma once
// The scene objects of the special ranged attacks: the barrage's falling
// arrows (looks only) and the Firefly's orb.
#include <cstdint>
#include <optional>
#include <set>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "game/items/balancing/BalancingComponents.h"

namespace engine {
struct Prefab;
}
class TroopController;

// Spreads arrows over the barrage's width when it starts: one at each end at
// once, then ceil(width x _numberArrowsPerDistance) more at even spacing
// (wiggled), each after a random delay of real time; it goes
// _delaySpawnTimeRange max + 2 s after it started.
class ArrowBarrageController : public engine::Behaviour {
 public:
  static constexpr float Lifetime = 2;  // real seconds past the last possible arrow
  const engine::Prefab* _rootArrowPrefab = nullptr;
  int32_t _numberArrowsPerDistance = 3;
  engine::Vector2 _yPositionRange{0, 0.3f};
  engine::Vector2 _delaySpawnTimeRange{0, 0.3f};
  float _spawnWiggle = 0.05f;

  // The archer's figures and the seed of the looks' own draws.
  void Initialize(const BoneArcherComponent& data, uint32_t seed);
  int32_t ArrowsSpawned() const { return arrowsSpawned_; }

 protected:
  void Start() override;

 private:
  void SpawnArrow(engine::Vector3 at);

  BoneArcherComponent _data;
  engine::SeededRandom random_;
  int32_t arrowsSpawned_ = 0;
};

// Flies OrbRange along x at _movementSpeed; every enemy whose x it passes
// (its radius ahead included) takes its damage once. At the end it shrinks
// away and sends a heal of heal x (initial + per hit x enemies hit) to a
// random hurt troop of its side, or a random live one when none is hurt.
class FireflyOrbProjectile : public engine::Behaviour {
 public:
  const engine::Prefab* _healingProjectile = nullptr;
  float _movementSpeed = 8;  // world units per second
  float _radius = 0.25f;
  float fadeDuration = 0.2f;  // game seconds

  void Initialize(const FireflyComponent& data, bool isAlly, double damage, double heal, bool shootFront,
                  uint32_t seed);
  size_t TroopsHit() const { return _hitTroops.size(); }
  double HealAmount() const;

 protected:
  void Update() override;

 private:
  void Arrive();
  void SendHeal();

  FireflyComponent _data;
  double _damage = 0, _heal = 0;
  bool _isAlly = false;
  bool _flying = false;
  // By instance id: a troop made later may take a dead one's address, and it is not the one hit.
  std::set<int32_t> _hitTroops;
  float _startingX = 0, _endX = 0;
  engine::SeededRandom random_;
};
