#pragma once
// One permanent stat of the player that the skill tree raises. The value is
// not saved: the skill tree rebuilds it from the bought nodes at every start,
// and the battle reads it (or follows ValueChanged) when a fight begins.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Event.h"

class ScriptableSkill {
 public:
  enum class SkillID : int32_t {
    CharacterHealth = 0,
    Coins = 1,
    Damage = 2,
    Dodge = 3,
    FIRSTGEARSET = 4,
    FreeReroll = 5,
    Income = 6,
    Luck = 7,
    PlayerHealth = 8,
  };

  ScriptableSkill(SkillID id, std::string textId, bool tracked = false)
      : _thisSkillID(id), _id(std::move(textId)), _isTracked(tracked), analyticsTrackingID(_id) {}

  // Raised with the new value on every set, increment or reset.
  engine::Event<double> ValueChanged;

  SkillID ThisSkillID() const { return _thisSkillID; }
  const std::string& ID() const { return _id; }
  bool IsTracked() const { return _isTracked; }
  const std::string& AnalyticsTrackingID() const { return analyticsTrackingID; }
  double Value() const { return _value; }
  // The icon and its optional background, by sprite name.
  const std::string& Sprite() const { return _sprite; }
  const std::string& IconBackground() const { return _iconBackground; }

  void SetValue(double value);
  void IncrementValue(double increment);
  void ResetSkill() { SetValue(0); }

  // The game's nine skills, one per SkillID, in id order.
  static std::vector<std::unique_ptr<ScriptableSkill>> DefaultSkills();

 private:
  SkillID _thisSkillID;
  std::string _id;
  bool _isTracked;
  std::string analyticsTrackingID;
  std::string _sprite = "Icons/Skills/" + _id;
  std::string _iconBackground;
  double _value = 0;
};
