#pragma once
// The default attack of most kinds: a swing whose hit frame strikes the
// target (and, with cleave, its neighbours) when it is still within reach.
#include "game/battle/skills/BasicSkill.h"

class IAttackAudioProvider;

class BasicMeleeSkill : public BasicSkill {
 public:
  static constexpr float CritMultiplier = 2;  // standard attacks crit for double, whatever the figures say

  BasicMeleeSkill(TroopController& troop, double power);

  void Execute(TroopController& source, std::function<void()> onComplete) override;
  virtual void StartAttack(std::function<void()> onComplete);
  virtual void OnAttackHit();
  virtual void ApplyAttack(TroopController& target);

 private:
  // The troop's hit sounds; null for a silent kind.
  IAttackAudioProvider* _attackAudioProvider;
};
