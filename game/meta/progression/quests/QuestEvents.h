#pragma once
// The quest system's process-wide events. Subscribers keep the subscription
// as a member, so a destroyed listener leaves.
#include <vector>

#include "engine/core/Math.h"
#include "engine/event/Event.h"

class QuestSO;

namespace QuestEvents {
// Quests touched by a report (with its amount), by a claim, a roll-over or a re-pick (0).
engine::Event<const std::vector<QuestSO*>&, double>& OnQuestUpdate();
// The quests of a report that are complete and unclaimed.
engine::Event<const std::vector<QuestSO*>&>& OnQuestCompleted();
// A quest was claimed from that world position.
engine::Event<engine::Vector3, QuestSO*>& OnQuestClaimed();
}  // namespace QuestEvents
