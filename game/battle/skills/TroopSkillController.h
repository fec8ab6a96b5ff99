#pragma once
// Holds a troop's hand-written skills in the order added, gives each its
// per-frame update, and broadcasts buffs to the skills that accept them.
#include <utility>
#include <vector>

#include "game/battle/skills/Skill.h"

class TroopSkillController {
 public:
  using Skill = Tallowmere::Gameplay::Skills::Skill;
  // One cleave receiver's cleave before a temporary change.
  struct SavedCleave {
    ISkillCleaveModificationReceiver* receiver;
    float range;
    int number;
  };

  void Update();
  void AddSkill(Skill* skill) { _skills.push_back(skill); }
  void Clear() { _skills.clear(); }
  const std::vector<Skill*>& Skills() const { return _skills; }

  void ActivateCleave(float range, int maxNum);
  std::vector<SavedCleave> SaveCleave() const;
  void RestoreCleave(const std::vector<SavedCleave>& saved);
  void SetKnockback(float value);
  void IncrementKnockback(float value);
  void SetCritChance01(float critChance);
  void ScaleDamage(double multiplier);
  void IncrementDamage(double value);
  void SetDamage(double value);

 private:
  template <class Receiver, class F>
  void ForEach(F&& f) const {
    for (Skill* s : _skills)
      if (auto* r = dynamic_cast<Receiver*>(s)) f(*r);
  }
  // The troop owns the skills; this holds them in update order.
  std::vector<Skill*> _skills;
};
