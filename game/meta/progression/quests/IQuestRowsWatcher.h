#pragma once
// A part of the quest screen's object that follows the screen's rows (the
// rewarded videos that complete a quest at once): told each time the screen
// has filled its rows.
#include <vector>

class QuestItem;

class IQuestRowsWatcher {
 public:
  virtual ~IQuestRowsWatcher() = default;
  virtual void SetQuestItems(const std::vector<QuestItem*>& items) = 0;
};
