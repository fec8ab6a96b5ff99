/*
 * Reports one chest slot as a single "chest" custom event, with the slot's state, its next upgrade
 * slot and the time left gathered into one JSON object.
 */
#include "game/core/time/Timer.h"
#include "game/data/records/ItemNames.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/analytics/GameAnalyticsService.h"

void GameAnalyticsService::TrackChest(const Timer* resetTimer, int32_t slotIndex, const SlotSave& slot) {
  engine::json::Json properties = engine::json::Json::object();
  properties["level"] = slot.ChestLevel;
  properties["slot"] = slotIndex;
  properties["chest_id"] = std::string(engine::json::EnumToString(static_cast<ItemNames>(slot.ChestItemId)));
  properties["chest_upgrade"] = SlotSaveExtension::GetNextChestUpgradeSlot(slot);
  properties["chest_open"] = slot.Status == SlotStatus::Consumed ? 1 : 0;
  // Without a timer the event carries a zero time span, so the property is present either way.
  properties["time_remaining"] = resetTimer ? resetTimer->TimeLeft.ToString() : engine::TimeSpan{}.ToString();
  OrvanePimentra::TrackCustomEvent("chest", properties);
}
