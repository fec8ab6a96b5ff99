/*
 * Holds each event as a function-local static, built on its first use, so a subscriber in another
 * file's static initialisation does not depend on initialisation order.
 */
#include "game/meta/progression/quests/QuestEvents.h"

namespace QuestEvents {

engine::Event<const std::vector<QuestSO*>&, double>& OnQuestUpdate() {
  static engine::Event<const std::vector<QuestSO*>&, double> event;
  return event;
}

engine::Event<const std::vector<QuestSO*>&>& OnQuestCompleted() {
  static engine::Event<const std::vector<QuestSO*>&> event;
  return event;
}

engine::Event<engine::Vector3, QuestSO*>& OnQuestClaimed() {
  static engine::Event<engine::Vector3, QuestSO*> event;
  return event;
}

}  // namespace QuestEvents
