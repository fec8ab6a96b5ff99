/*
 * Maps each skill id to the definition held in AllSkills, so lookups work only once
 * InitializeAsync has run; before that Get gives null and ValueOf gives 0. GetCurrencyService
 * finds the registered instance through the game context.
 */
#include "game/meta/progression/skilltree/SkillRegistry.h"

#include "engine/log/Log.h"
#include "game/kernel/BaseGameContext.h"

namespace SingleLoad {

engine::Task<> CurrencyService::InitializeAsync(IInitializeData*) {
  if (_isInitialized) co_return;
  for (const std::unique_ptr<ScriptableSkill>& skill : AllSkills) {
    // emplace leaves an existing key alone, which is what keeps the first definition. The map
    // holds plain pointers into AllSkills, so those definitions must stay alive.
    if (!SkillIDDictionary.emplace(skill->ThisSkillID(), skill.get()).second)
      engine::Log::Error("CurrencyService: a second definition of the skill " + skill->ID() + " is ignored.");
  }
  _isInitialized = true;
}

ScriptableSkill* CurrencyService::Get(ScriptableSkill::SkillID id) const {
  auto it = SkillIDDictionary.find(id);
  return it == SkillIDDictionary.end() ? nullptr : it->second;
}

double CurrencyService::ValueOf(ScriptableSkill::SkillID id) const {
  const ScriptableSkill* skill = Get(id);
  return skill ? skill->Value() : 0;
}

}  // namespace SingleLoad

namespace CurrencyServiceExtension {
SingleLoad::CurrencyService* GetCurrencyService() {
  BaseGameContext* context = BaseGameContext::Instance();
  return context ? context->Registry().FindService<SingleLoad::CurrencyService>() : nullptr;
}
}  // namespace CurrencyServiceExtension
