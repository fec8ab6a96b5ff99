#pragma once
// What the tutorials ask of the quests: whether quests wait to be claimed,
// and the event of quests completed (with the completed quests' ids).
#include <string>
#include <vector>

#include "engine/event/Event.h"

class IQuestPort {
 public:
  virtual ~IQuestPort() = default;
  virtual bool HasPendingQuestsToClaim() const = 0;
  virtual engine::Event<const std::vector<std::string>&>& OnQuestCompleted() = 0;
};
