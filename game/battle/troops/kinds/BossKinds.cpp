#include "game/battle/troops/kinds/BossKinds.h"

#include <memory>

#include "game/battle/skills/spawn/SpawnSkill.h"
#include "game/battle/skills/spawn/SummonSkills.h"
#include "game/battle/troops/TroopAssetRecords.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/items/balancing/EntityDataProvider.h"

namespace {

engine::Transform* ChildTransform(engine::GameObject& root, const char* name) {
  return &engine::GameObject::Create(name, &root.GetTransform())->GetTransform();
}

// The definitions a template names (resource paths); a missing one is left out (the library logs it).
std::vector<const ScriptableTroop*> Definitions(const std::vector<std::string>& paths) {
  std::vector<const ScriptableTroop*> all;
  for (const auto& path : paths)
    if (const ScriptableTroop* troop = TroopLibrary::Get(path)) all.push_back(troop);
  return all;
}

const ScriptableTroop* First(const std::vector<std::string>& paths) {
  auto all = Definitions(paths);
  return all.empty() ? nullptr : all.front();
}

// A kind's figures, or defaults when its balancing lacks them (the skill then does nothing useful, but the battle runs).
template <class Component>
Component Figures(const TroopController& troop, ItemNames item) {
  Component c;
  if (troop.Provider) troop.Provider->TryGet(item, c);
  return c;
}

}  // namespace

namespace BossKinds {

bool BuildParts(engine::GameObject& root, TroopController& troop, const TroopAssetRecords::TemplateRecord& t) {
  if (auto* cheese = dynamic_cast<TroopBigCheeseController*>(&troop)) {
    cheese->_ratTroop = First(t.Summons);
  } else if (auto* tower = dynamic_cast<TroopTowerOfSkullsController*>(&troop)) {
    tower->SpawnTransform = ChildTransform(root, "SpawnPoint");
    tower->_skeletons = Definitions(t.Summons);
    tower->_eliteSkeleton = t.Elite.empty() ? nullptr : TroopLibrary::Get(t.Elite);
    auto* looks = engine::GameObject::Create("Tower", &root.GetTransform())->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back(
        {TroopTowerOfSkullsController::LaunchTrigger, engine::AnimatorParameterType::Trigger});
    controller->states.push_back({"Idle", engine::AnimationClip{"Idle", 1, true, {}}});
    looks->SetController(std::move(controller));
    tower->Animator = looks;
  } else {
    return false;
  }
  return true;
}

}  // namespace BossKinds

std::vector<TroopController::SkillExecution> TroopBigCheeseController::GetSkillExecutions() {
  // The lure's pace is the Cheese gear's, whatever item this troop fights as.
  const auto cheese = Figures<BigCheeseComponent>(*this, ItemNames::GearBigCheese);
  return {MakeSkill<SpawnRatSkill>(*this, Power, _ratTroop, cheese.DelayPerRat).GetSkillExecution()};
}

std::vector<TroopController::SkillExecution> TroopNecroController::GetSkillExecutions() {
  return {MakeSkill<SummonSpawnRangedSkill>(*this, Power, _rangedSkillData).GetSkillExecution()};
}

void TroopTowerOfSkullsController::SpawnAnimation() {
  if (Animator) Animator->SetTrigger(LaunchTrigger);
}

std::vector<TroopController::SkillExecution> TroopTowerOfSkullsController::GetSkillExecutions() {
  auto& death = MakeSkill<AutoDeathSkill>(*this, Figures<AutoDeathComponent>(*this, ItemID()));
  const MalgrathSpawnSkillData data(Figures<MalgrathSpawnComponent>(*this, ItemID()), Power, _skeletons,
                                    _eliteSkeleton);
  auto& waves = MakeSkill<MalgrathSpawnSkill>(*this, data, SpawnTransform.Get());
  return {death.GetSkillExecution(), waves.GetSkillExecution()};
}
