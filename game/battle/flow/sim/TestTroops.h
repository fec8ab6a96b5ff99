#pragma once
// A small stand-in for the real troop kinds, for headless battles and tests:
// it walks towards the other side, hits its target when in reach on a
// cooldown, and an enemy that reaches the player's edge hurts the base. Like a
// real troop it keeps its target (the nearest opponent when chosen) until the
// target can no longer be hit or 1.5 s have passed. All of it runs in the
// fixed step, so a battle depends only on its seed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/battle/flow/ScriptableLevel.h"
#include "game/battle/troops/ScriptableTroop.h"

class TroopController;

class TestTroopBrain final : public engine::Behaviour {
 public:
  float speed = 1.5f;       // world units per second
  float reach = 0.8f;       // along x
  float cooldown = 1.0f;    // seconds between hits
  double damage = 4;        // per hit
  bool stationary = false;  // structures and bosses hold their place

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  static constexpr float kRetargetSeconds = 1.5f;
  // The target while it can be hit; null otherwise.
  TroopController* Target();

  TroopController* troop_ = nullptr;  // on the same object: lives exactly as long
  engine::Ref<TroopController> target_;
  float sinceHit_ = 0;
  float sinceTargeted_ = 0;
};

// The test troop definitions by id: TestGrunt, TestRanger, TestBrute,
// TestStructure, TestBoss, TestMiniBoss and TestAlly.
class TestTroopBook {
 public:
  TestTroopBook();
  const ScriptableTroop* Find(const std::string& id) const;
  TroopResolver Resolver() const;

 private:
  std::vector<std::unique_ptr<ScriptableTroop>> troops_;
};
