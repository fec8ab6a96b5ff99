#include "game/meta/progression/quests/QuestConditions.h"

#include "game/battle/flow/boss/BossModeService.h"
#include "game/battle/flow/boss/BossModeProgressionSubService.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/meta/progression/quests/QuestSO.h"
#include "game/meta/progression/skilltree/SkillTreeManager.h"

bool CheckForAvailableSkillsCount::CheckCondition(const QuestSO& quest) const {
  const SkillTreeManager* tree = SkillTreeManager::Instance();
  const int32_t locked = tree ? tree->GetLockedSkillsCount() : 0;
  return locked + quest.GetProgression() >= _skillsCount;
}

bool CheckForFeatureUnlock::CheckCondition(const QuestSO&) const {
  const auto* locks = ContextLookup::Find<FeatureUnlockerService>();
  return locks && locks->IsUnlocked(_featureId);
}

bool CheckIfAllBossAreDefeated::CheckCondition(const QuestSO&) const {
  const auto* bosses = ContextLookup::Find<BossModeService>();
  if (!bosses || !bosses->IsInitialized()) return false;
  const BossModeProgressionSubService& progression = bosses->ProgressionSubService();
  for (const BossMissionSO& mission : bosses->GetBossMissions())
    if (progression.IsMaxLevel(mission) && !progression.IsLock(mission)) return true;
  return false;
}

bool CheckIfBossIsAvailable::CheckCondition(const QuestSO& quest) const {
  const auto* bosses = ContextLookup::Find<BossModeService>();
  if (!bosses || !bosses->IsInitialized()) return false;
  const BossModeProgressionSubService& progression = bosses->ProgressionSubService();
  const int32_t beyond = quest.GoalID == "bossLevel" ? quest.GetProgression() - quest.GoalAmount : 0;
  for (const BossMissionSO& mission : bosses->GetBossMissions()) {
    const BossInfo* info = bosses->GetBossInfo(mission);
    if (info && progression.IsMaxLevel(mission) && !progression.IsLock(mission) &&
        progression.GetCurrentLevel(mission) <= info->NbLevelsPerHardcoreMode + beyond)
      return true;
  }
  return false;
}

bool CheckIfNewUpgradeSystem::CheckCondition(const QuestSO&) const {
  return !RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate;
}
