/*
 * Holds a skill's value, tells listeners about each change, and builds the game's set of skills.
 */
#include "game/meta/progression/skilltree/ScriptableSkill.h"

// The value is stored before the event goes out, so a listener that reads Value() sees the new
// one. Setting an equal value still raises the event.
void ScriptableSkill::SetValue(double value) {
  _value = value;
  ValueChanged.Invoke(_value);
}

void ScriptableSkill::IncrementValue(double increment) { SetValue(_value + increment); }

std::vector<std::unique_ptr<ScriptableSkill>> ScriptableSkill::DefaultSkills() {
  // The stats the battle reports in its analytics are the ones the tree raises.
  struct Kind {
    SkillID id;
    const char* textId;
    bool tracked;
  };
  // The text id also serves as analytics id and icon path: "Luck" gives "Icons/Skills/Luck", so
  // renaming one changes all three.
  const Kind kinds[] = {{SkillID::CharacterHealth, "CharacterHealth", true}, {SkillID::Coins, "Coins", false},
                        {SkillID::Damage, "Damage", true},       {SkillID::Dodge, "Dodge", true},
                        {SkillID::FIRSTGEARSET, "FIRSTGEARSET", false}, {SkillID::FreeReroll, "FreeReroll", false},
                        {SkillID::Income, "Income", true},       {SkillID::Luck, "Luck", true},
                        {SkillID::PlayerHealth, "PlayerHealth", true}};
  std::vector<std::unique_ptr<ScriptableSkill>> skills;
  for (const Kind& kind : kinds) skills.push_back(std::make_unique<ScriptableSkill>(kind.id, kind.textId, kind.tracked));
  return skills;
}
