#pragma once
// The Cthulhu family's tick skills, about once a second whenever the caster
// is free: the mind lock drains the weakest opponent (shown by a brain above
// it) and the mind soothe shares a second of healing among hurt allies in
// proportion to how hurt they are. Each tick counts the time since the one
// before, but only fight time: the clock starts again when a fight starts, so
// the first tick after the shop does not deal or heal the whole pause.
#include <functional>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/battle/skills/Skill.h"

class TroopHealthController;
class TroopReferenceContainer;

// A brain that follows a locked troop, fading in on a new one and out when it
// is gone, with a copy of the troop's sprite over it and its plasma turned at it.
class MindLockDisplayController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> _brainGFX;
  engine::Ref<engine::Transform> _plasmaRoot;                 // its x axis points at the troop
  engine::Ref<engine::SpriteRenderer> _characterRenderer;  // the copy of the troop's sprite
  float _motionLerp = 8;
  engine::Vector3 _targetOffset{0, 0.6f, 0};
  engine::Vector3 _targetScale{1, 1, 1};
  float _fadeDuration = 0.2f;

  void SetSide(bool isAlly);
  void Initialize(TroopReferenceContainer* references, TroopHealthController* health);
  void Hide();
  bool Following() const { return _following; }

 protected:
  void Update() override;

 private:
  engine::Vector3 FollowPoint() const;
  void FadeOut();
  void ShowCharacter(bool shown);
  // The copy takes the sprite's place, turn and size in the world.
  void CopySprite(const engine::SpriteRenderer& sprite);

  engine::Vector3 _currentOffset{0, 0.6f, 0};
  bool _following = false;  // its troop may be gone since: the next update fades it out
  engine::Ref<TroopReferenceContainer> _attachedReferenceContainer;
  engine::Ref<TroopHealthController> _attachedTroopHealthController;
  engine::Tween _fadeTween;
};

class CthulhuMindLockSkill : public Tallowmere::Gameplay::Skills::Skill, public ISkillCritChanceModificationReceiver {
 public:
  static constexpr float _timeBetweenDamageTicks = 1;  // game seconds

  CthulhuMindLockSkill(TroopController& source, MindLockDisplayController* display);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void CleanUp() override;
  void SetCritChance01(float value) override { _critChance01 = value; }

 private:
  double _lastDamageTime;  // game seconds
  double _damagePerSecond;
  float _critChance01;
  engine::Ref<TroopController> _currentTarget;
  engine::Ref<MindLockDisplayController> _mindLockDisplayController;
  engine::Subscription _combatStarts;
};

class CthulhuMindSootheSkill : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr float _timeBetweenHeals = 1;  // game seconds

  explicit CthulhuMindSootheSkill(TroopController& source);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;

 private:
  double _lastHealTime;  // game seconds
  double _healPerSecond;
  engine::Subscription _combatStarts;
};
