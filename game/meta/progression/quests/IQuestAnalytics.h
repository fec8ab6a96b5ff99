#pragma once
// What the quest system tells analytics. The analytics service implements it
// when it reports quests; without one nothing is told.
#include <string>

#include "game/meta/progression/quests/QuestSO.h"

class QuestGroup;

class IQuestAnalytics {
 public:
  virtual ~IQuestAnalytics() = default;
  virtual void QuestCompleted(const std::string& questId, QuestGroupType type) = 0;
  virtual void QuestRewardClaimed(const std::string& questId) = 0;
  virtual void QuestFeatureUnlocked() = 0;
  // A pool group whose period has just restarted, its new list in place.
  virtual void QuestInitialized(QuestGroup& group) = 0;

  // The context's analytics; null when it reports no quests.
  static IQuestAnalytics* Find();
};
