/*
 * Answers each pick condition from live game state at the moment a quest is considered. A service
 * that cannot be found fails its condition, except the skill tree, which then counts as having no
 * locked skills.
 */
#include "game/meta/progression/quests/QuestConditions.h"

#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/meta/progression/quests/IBossQuestProgress.h"
#include "game/meta/progression/quests/QuestSO.h"
#include "game/meta/progression/skilltree/SkillTreeManager.h"

bool CheckForAvailableSkillsCount::CheckCondition(const QuestSO& quest) const {
  const SkillTreeManager* tree = SkillTreeManager::Instance();
  const int32_t locked = tree ? tree->GetLockedSkillsCount() : 0;
  // With 3 skills locked and a progress of 2, a _skillsCount of 5 passes and 6 fails.
  return locked + quest.GetProgression() >= _skillsCount;
}

bool CheckForFeatureUnlock::CheckCondition(const QuestSO&) const {
  const auto* locks = ContextLookup::Find<FeatureUnlockerService>();
  return locks && locks->IsUnlocked(_featureId);
}

bool CheckIfAllBossAreDefeated::CheckCondition(const QuestSO&) const {
  const auto* bosses = ContextLookup::Find<IBossQuestProgress>();
  return bosses && bosses->IsAnyBossDefeated();
}

bool CheckIfBossIsAvailable::CheckCondition(const QuestSO& quest) const {
  const auto* bosses = ContextLookup::Find<IBossQuestProgress>();
  // Progress 7 on a goal of 5 gives 2, progress 3 gives -2, and a quest with another GoalID gives
  // 0.
  const int32_t beyond = quest.GoalID == "bossLevel" ? quest.GetProgression() - quest.GoalAmount : 0;
  return bosses && bosses->IsAnyBossAvailable(beyond);
}

bool CheckIfNewUpgradeSystem::CheckCondition(const QuestSO&) const {
  return !RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate;
}
