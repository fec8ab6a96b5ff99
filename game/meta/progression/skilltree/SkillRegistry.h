#pragma once
// The skill registry: despite its name, `SingleLoad::CurrencyService` only
// maps each SkillID to its definition. It owns the definitions for the
// process's life, so the skill tree and the battle share one value per skill.
#include <map>
#include <vector>

#include "game/kernel/Interfaces.h"
#include "game/meta/progression/skilltree/ScriptableSkill.h"

namespace SingleLoad {

class CurrencyService final : public Interfaces::IService {
 public:
  explicit CurrencyService(std::vector<std::unique_ptr<ScriptableSkill>> allSkills) : AllSkills(std::move(allSkills)) {}

  std::string Name() const override { return "CurrencyService"; }
  bool IsInitialized() const override { return _isInitialized; }
  // Builds the map once. A second definition of one id is logged and
  // ignored: the first one stays, so the battle still finds a value.
  engine::Task<> InitializeAsync(IInitializeData* data) override;

  // Null for an id without a definition (the battle then reads 0).
  ScriptableSkill* Get(ScriptableSkill::SkillID id) const;
  // The skill's value, 0 without a definition.
  double ValueOf(ScriptableSkill::SkillID id) const;

  std::vector<std::unique_ptr<ScriptableSkill>> AllSkills;

 private:
  std::map<ScriptableSkill::SkillID, ScriptableSkill*> SkillIDDictionary;
  bool _isInitialized = false;
};

}  // namespace SingleLoad

namespace CurrencyServiceExtension {
// The context's registry; null without a context or before it is registered.
SingleLoad::CurrencyService* GetCurrencyService();
}  // namespace CurrencyServiceExtension
