/*
 * Maps a won battle's boss flag to a quest subtype; a flag of the wrong type is logged and counts
 * as 0 instead of throwing to the caller.
 */
#include "game/battle/flow/IGameplayImplementation.h"

#include "engine/log/Log.h"
#include "engine/text/TextHash.h"
#include "game/core/events/NotificationEventData.h"

int32_t IGameplayImplementation::GetAddQuestGoalProgressSubType(const NotificationEventData& data) {
  try {
    if (data.GetValue<bool>("isBossLevel")) return engine::TextHash("bossLevel");
  } catch (const engine::InvalidCast&) {
    engine::Log::Error("A won battle's payload holds \"isBossLevel\" as no bool; the quest counts no boss win.");
  }
  return 0;
}
