#pragma once
// Two armies facing each other and a digest of the battle they fight, for the
// determinism test and the benchmarks.
#include <cstdint>
#include <cstring>

#include "tests/game/battle/troops/TroopTestSupport.h"

namespace troop_tests {

// `perSide` units a side: allies left of 0, enemies right of it, in rows
// across the walking band; every fifth unit a ranged one.
inline void SpawnArmies(TroopScene& scene, int perSide) {
  for (int i = 0; i < perSide; ++i) {
    float x = 1.0f + static_cast<float>(i % 20) * 0.35f;
    float y = -2.0f + static_cast<float>(i / 20) * 0.2f;
    bool ranged = i % 5 == 4;
    scene.Spawn(ranged ? "BoneArcher" : (i % 3 == 0 ? "Spartan" : "Caveman"), true, {-x, y, 0});
    scene.Spawn(ranged ? "Tribe" : (i % 3 == 0 ? "ZombieBrute" : "ZombieGrunt"), false, {x, y, 0});
  }
}

// FNV-1a over each frame's units: side, serial, position and health bits.
struct BattleDigest {
  uint64_t value = 1469598103934665603ull;
  void Mix(const void* data, size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
  }
  template <class T>
  void MixValue(T v) {
    Mix(&v, sizeof v);
  }
  void Add(const TestBattle& battle) {
    for (const auto* side : {&battle.allies, &battle.enemies}) {
      MixValue(side->size());
      for (TroopController* t : *side) {
        engine::Vector3 p = t->Position();
        MixValue(t->SpawnSerial());
        MixValue(p.x);
        MixValue(p.y);
        MixValue(t->HealthController()->Health);
      }
    }
    MixValue(battle.baseDamage);
  }
};

}  // namespace troop_tests
