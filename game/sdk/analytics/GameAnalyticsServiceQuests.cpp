// The quests' events: a quest completed or claimed, the quests of a new
// period, and the first unlock of the quests.
#include "game/meta/progression/quests/QuestGroup.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/analytics/GameAnalyticsService.h"

using engine::json::Json;

namespace {

// What the quest asks for: the action it names, or its goal type, with the
// entity or item it counts after an arrow.
std::string GoalText(const QuestSO& quest) {
  // An action goal is named by its target alone. Otherwise the type comes first: an entity goal of
  // type "Defeat" with the target "Slime" reads "Defeat->Slime", and a goal that is none of the
  // three is just its type.
  std::string text = quest.IsActionGoal() ? quest.GoalTarget : quest.GoalType;
  if (quest.IsEntityGoal() || quest.IsCollectableGoal()) text += "->" + quest.GoalTarget;
  return text;
}

// Shared by the completed and the claimed events, so both describe a quest with the same fields.
Json QuestData(const QuestSO& quest) {
  Json properties = Json::object();
  properties["name"] = quest.AssetName;
  properties["type"] = GoalText(quest);
  properties["targetGoal"] = quest.GoalAmount;
  properties["rewardAmount"] = quest.Reward;
  return properties;
}

// Picks an event name by period; a group type that is neither daily nor weekly gets `other`.
const char* ByGroup(QuestGroupType type, const char* daily, const char* weekly, const char* other) {
  switch (type) {
    case QuestGroupType::Daily: return daily;
    case QuestGroupType::Weekly: return weekly;
    default: return other;
  }
}

// A missing manager gives null just as an unknown quest does, so callers need one check and then
// send nothing.
const QuestSO* FindQuest(const std::string& questId) {
  QuestManager* manager = QuestManager::Instance();
  return manager ? manager->GetQuestById(questId) : nullptr;
}

}  // namespace

void GameAnalyticsService::QuestCompleted(const std::string& questId, QuestGroupType type) {
  const QuestSO* quest = FindQuest(questId);
  if (!quest) return;
  OrvanePimentra::TrackCustomEvent(ByGroup(type, "daily_quest_completed", "weekly_quest_completed", "quest_completed"),
                                   QuestData(*quest));
}

void GameAnalyticsService::QuestRewardClaimed(const std::string& questId) {
  const QuestSO* quest = FindQuest(questId);
  if (!quest) return;
  // Holds a plain default until the lookup below fills it, and is read only when that lookup
  // succeeds; a quest outside the groups is reported as "quest_claimed".
  QuestGroupType type{};
  // The manager needs no null check here, since `FindQuest` returns a quest only when the manager
  // exists.
  const bool pooled = QuestManager::Instance()->TryGetQuestGroupTypeById(questId, type);
  const char* name = pooled ? ByGroup(type, "daily_quest_claimed", "weekly_quest_claimed", "quest_claimed")
                            : "quest_claimed";
  OrvanePimentra::TrackCustomEvent(name, QuestData(*quest));
}

void GameAnalyticsService::QuestFeatureUnlocked() { OrvanePimentra::TrackCustomEvent("quest_journey_start", nullptr); }

void GameAnalyticsService::QuestInitialized(QuestGroup& group) {
  const bool weekly = group.GroupType == QuestGroupType::Weekly;
  // The weekly timer is checked before the active list and the remaining days are read below, so
  // keep this call first.
  if (weekly) group.CheckTimer();
  QuestManager* manager = QuestManager::Instance();
  const QuestGroupSO* list = manager ? manager->GetActiveQuestGroupNoRefresh(group.GroupType) : nullptr;
  if (!list) return;
  const char* name = ByGroup(group.GroupType, "daily_quest_initialized", "weekly_quest_initialized", "");
  // Sends one event per quest in the group rather than one for the whole group. Null entries are
  // skipped, and an empty list sends nothing.
  for (const QuestSO* quest : list->Quests) {
    if (!quest) continue;
    Json properties = Json::object();
    properties["name"] = quest->AssetName;
    // Only weekly quests carry the remaining days; the other events leave the property out.
    if (weekly) properties["remaining_days"] = group.GetRemainingTime().Days();
    OrvanePimentra::TrackCustomEvent(name, properties);
  }
}
