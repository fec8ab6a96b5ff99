#pragma once
// The hand-written skill contract. A troop kind builds its skills once, when
// the battle first reaches combat, and returns them as entries (a condition
// and a skill) in priority order. The troop runs at most one skill at a time:
// it starts the first entry whose condition holds and waits for the skill's
// completion callback.
#include <functional>
#include <memory>

class TroopController;

namespace Tallowmere::Gameplay::Skills {

class Skill {
 public:
  using SkillExecutionCondition = std::function<bool(TroopController*)>;
  struct SkillExecution {
    SkillExecutionCondition Condition;
    Skill* Skill = nullptr;
  };

  explicit Skill(TroopController& source) : _source(source) {}
  virtual ~Skill() = default;
  Skill(const Skill&) = delete;
  Skill& operator=(const Skill&) = delete;

  // Starts the skill; `onComplete` runs once when it is done.
  virtual void Execute(TroopController& source, std::function<void()> onComplete) = 0;
  virtual SkillExecution GetSkillExecution() = 0;
  virtual void Update() {}
  virtual void CleanUp() {}
  virtual void Cancel() {}

 protected:
  TroopController& _source;
  bool _canExecuteSkill = true;
};

using SkillPtr = std::unique_ptr<Skill>;

}  // namespace Tallowmere::Gameplay::Skills

// What skills accept from broadcasts (beast mode, power-ups, spells).
struct ISkillCleaveModificationReceiver {
  virtual ~ISkillCleaveModificationReceiver() = default;
  virtual void SetCleaveRangeValue(float value) = 0;
  virtual void SetCleaveNumber(int value) = 0;
  virtual void IncrementCleaveValue(float value) = 0;
  // The present cleave, so a temporary cleave can give the old one back.
  virtual float CleaveRange() const = 0;
  virtual int CleaveNumber() const = 0;
};
struct ISkillKnockbackModificationReceiver {
  virtual ~ISkillKnockbackModificationReceiver() = default;
  virtual void SetKnockbackValue(float value) = 0;
  virtual void IncrementKnockbackValue(float value) = 0;
};
struct ISkillCritChanceModificationReceiver {
  virtual ~ISkillCritChanceModificationReceiver() = default;
  virtual void SetCritChance01(float value) = 0;
};
struct ISkillDamageModificationReceiver {
  virtual ~ISkillDamageModificationReceiver() = default;
  virtual void ScaleDamage(double multiplier) = 0;
  virtual void IncrementDamage(double amount) = 0;
  virtual void SetDamage(double amount) = 0;
};
