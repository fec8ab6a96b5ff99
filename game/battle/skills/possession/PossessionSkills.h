#pragma once
// Skills that turn opposing troops to their caster's side at the hit frame
// of the caster's "Attack" clip: the Cthulhu's, for a while (they return when
// its Duration is up, if the fight still runs), and the Dracula's, for good.
// Side changes go through TroopController::ChangeSide, which honours
// possession immunity and keeps the side lists (and so the win test) right.
#include <functional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/skills/Skill.h"
#include "game/items/balancing/SkillComponents.h"

class CthulhuPossessionSkill : public Tallowmere::Gameplay::Skills::Skill {
 public:
  CthulhuPossessionSkill(TroopController& troop, const CthulhuPossessionData& data);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void Update() override;

 private:
  bool InReach(const TroopController& troop) const;
  void OnHit();
  void OnComplete();
  engine::Task<> ReturnAfter(std::vector<engine::Ref<TroopController>> taken, bool casterSide);

  CthulhuPossessionData _data;
  std::function<void()> _onExecutionComplete;
  float _cooldown = 0;
  engine::Subscription _hit, _completed;
};

class DraculaPossessionSkill : public Tallowmere::Gameplay::Skills::Skill {
 public:
  DraculaPossessionSkill(TroopController& troop, const DraculaPossessionComponent& data);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void Update() override;
  // The nearest convertible opponent along x that is no healer, within Range (inclusive); the first wins a tie.
  TroopController* FindTarget() const;

 private:
  void OnHit();
  void OnComplete();

  DraculaPossessionComponent _data;
  std::function<void()> _onExecutionComplete;
  float _cooldown = 0;
  engine::Subscription _hit, _completed;
};
