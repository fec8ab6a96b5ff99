#pragma once
// A troop's data-driven AI: the skills designers composed in its definition,
// the parameter container they share, the on-hit actions store and the
// optional stop-movement condition. While no skill runs, each frame of combat
// starts the first skill in list order whose cooldown is up, whose condition
// holds and whose targeting finds something; only one skill of a troop runs
// at a time.
//
// The module is also the troop as actions and targeting see it (source,
// targeting source and scene view).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/troops/skillsystem/ActionsContainer.h"
#include "game/battle/troops/skillsystem/Skill.h"

class TroopController;

// The AI settings of a troop definition.
struct TroopAIModuleData {
  float Width = 0.5f;
  ConditionDataPtr StopMovementCondition;
  std::vector<SkillDataPtr> Skills;
};

class TroopAIModule final : public IActionSource, public ITargetingSource, public IActionSourceView {
 public:
  static constexpr float MovementBlockerPeriod = 0.1f;  // game seconds between stop-movement checks

  // The troop's stats module must exist already. Balancing values that do not
  // fill the skills' parameters leave the module without skills (logged once
  // per definition): the troop then fights as its kind does by hand.
  TroopAIModule(TroopController& troop, TroopAIModuleData data);
  ~TroopAIModule() override;

  TroopController& Troop() const { return _troop; }
  const ParametersContainer& ParametersOf() const { return *_parameters; }

  // IActionSource
  bool IsAlly() const override;
  int32_t SourceId() const override;
  // ITargetingSource
  float Width() const override { return _data.Width; }
  engine::Vector3 Position() const override;
  float GetKillPositionX() const override;
  // IActionSourceView
  engine::Transform* SourceTransform() const override;
  void SetAnimationTrigger(const std::string& trigger) override;
  TroopController* SourceTroop() const override { return &_troop; }
  IAttackAudioProvider* AttackAudio() const override;

  bool Debug_ShouldUse() const { return !_skills.empty(); }
  bool HasActiveSkill() const { return _activeSkill != nullptr; }
  void Update(float deltaTime);
  // Cancels the active skill; the module is free once its sequence has ended.
  void Interrupt();
  // Replaces the skills without refilling the container; a running skill runs on.
  void ForceUseSkills(const std::vector<SkillDataPtr>& skills);
  const std::vector<std::unique_ptr<Skills::Skill>>& Skills() const { return _skills; }

  ActionsContainer OnHitActions;

 private:
  void InitParameters();
  void InitSkills(const std::vector<SkillDataPtr>& skills);
  SkillReferences References();
  void RefreshActiveSkill();
  void RefreshMovementBlocker();
  void OnSkillComplete();

  TroopController& _troop;
  TroopAIModuleData _data;
  ConditionPtr _stopMovementCondition;
  std::vector<std::unique_ptr<Skills::Skill>> _skills;
  // Skills replaced while running, kept until their sequence has ended.
  std::vector<std::unique_ptr<Skills::Skill>> _retiredSkills;
  Skills::Skill* _activeSkill = nullptr;
  engine::Subscription _activeSkillCompleted;
  Parameters _parameters = std::make_shared<ParametersContainer>();
  double _lastMovementBlockerCheck = 0;
};
