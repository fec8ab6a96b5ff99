#pragma once
// A ranged attack: at the hit frame it fires NumberShotsPer projectiles, 0.1 s
// of game time apart, each carrying its share of the damage and one shared
// crit roll. After its ranged attacks run out (20 unless the kind says
// otherwise) it strikes in melee instead.
#include <limits>

#include "engine/event/Event.h"
#include "game/battle/skills/BasicSkill.h"
#include "game/battle/skills/RangedSkillData.h"

class IAttackAudioProvider;
class ProjectileController;

class BasicRangedSkill : public BasicSkill {
 public:
  static constexpr float ShotSpacing = 0.1f;  // game seconds between the shots of one volley
  static constexpr int32_t Unlimited = std::numeric_limits<int32_t>::max();

  BasicRangedSkill(TroopController& troop, double power, RangedSkillData data);

  engine::Event<TroopController*, double> OnCharacterAttacked;
  engine::Event<ProjectileController*> OnProjectileCreated;

  void Execute(TroopController& source, std::function<void()> onComplete) override;
  void OnRangedHit();
  void MeleeHit();
  void DelayShoot(double damage, bool isCrit);
  void TriggerCharacterAttacked(TroopController* troop, double damage) { OnCharacterAttacked.Invoke(troop, damage); }
  void SetNumberRangedAttacks(int32_t n) { _numberRangedAttacks = n; }
  bool IsRanged() const { return _isRanged; }

 protected:
  int32_t _numberRangedAttacks = 20;

 private:
  RangedSkillData _skillData;
  bool _isRanged = true;
  size_t _projectileIndex = 0;
  // The troop's hit sounds; null for a silent kind.
  IAttackAudioProvider* _attackAudioProvider;
  // Pending shots of a volley check this before firing for a destroyed troop.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

 public:
  ~BasicRangedSkill() override { *_alive = false; }
};
