#pragma once
// The troop's data-driven AI as far as troops need it: its width (the body
// used by range tests and targeting), whether its data lists skills, the
// on-hit actions store, and interruption.
//
// The runtime that executes data-driven skills is not built yet: a troop
// whose data lists skills logs that once and idles instead of fighting.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/skillsystem/ActionsContainer.h"

class TroopController;

// The unit as targeting sees it.
struct ITargetingSource {
  virtual ~ITargetingSource() = default;
  virtual float Width() const = 0;
  virtual engine::Vector3 Position() const = 0;
  virtual bool IsAlly() const = 0;
  virtual float GetKillPositionX() const = 0;
};

// The AI settings of a troop definition. Skills are named designer records;
// their bodies belong to the data-driven runtime.
struct TroopAIModuleData {
  float Width = 0.5f;
  std::vector<std::string> Skills;
};

class TroopAIModule final : public ITargetingSource {
 public:
  TroopAIModule(TroopController& troop, TroopAIModuleData data);

  float Width() const override { return _data.Width; }
  engine::Vector3 Position() const override;
  bool IsAlly() const override;
  float GetKillPositionX() const override;

  bool Debug_ShouldUse() const { return !_data.Skills.empty(); }
  bool HasActiveSkill() const { return false; }
  void Update(float deltaTime);
  void Interrupt() {}
  // Replaces the skills (an empty list leaves none: the troop fights by hand).
  void ForceUseSkills(std::vector<std::string> skills) { _data.Skills = std::move(skills); }

  ActionsContainer OnHitActions;

 private:
  TroopController& Troop;
  TroopAIModuleData _data;
  bool _reportedIdle = false;
};
