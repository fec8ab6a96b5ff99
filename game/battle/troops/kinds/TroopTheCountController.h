#pragma once
// The Count fights only with data-driven skills; on top of them he runs a
// summoning cycle of his own, in every battle state: each cooldown of game
// time he moves his effects root to where he stands and starts every step of
// the sequence at once. A step waits its delay, plays its effect and sound
// and, when it spawns, raises a troop of his side at his power where its
// effect stands. Steps still waiting when he is destroyed end unplayed.
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "game/battle/troops/TroopController.h"
#include "game/core/utilities/AudioSourceVariable.h"

class TroopTheCountController final : public TroopController {
 public:
  struct ParticleDelay {
    engine::Ref<engine::ParticleSystem> System;
    engine::Ref<AudioSourceVariable> Source;
    float Delay = 0;  // game seconds from the start of the sequence
    bool DoSpawn = false;
  };

  ItemNames ItemID() const override { return ItemNames::GearTheCount; }

  // Authored on the template.
  engine::Ref<engine::Transform> rootSystem;
  std::vector<ParticleDelay> allDelays;
  const ScriptableTroop* spawnObject = nullptr;

  // Game seconds until the next sequence.
  float SpecialAttackCooldown() const { return specialAttackCooldown; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void InitializeComponents() override;
  std::vector<SkillExecution> GetSkillExecutions() override;

 private:
  engine::Task<> PlayStep(ParticleDelay step);

  float specialAttackCooldown = 0;
  float _cooldown = 0;
  bool summons_ = false;
};
