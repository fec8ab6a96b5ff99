/*
 * Counts the upgrade attempts made on a chest slot.
 */
#include "game/data/records/OfferRecords.h"

#include <algorithm>

namespace SlotSaveExtension {

int32_t GetNextChestUpgradeSlot(const SlotSave& slot) {
  const auto& statuses = slot.UpgradeStatuses;
  // {Fail, None, None} gives 1; without a None the result is the list's size.
  return static_cast<int32_t>(std::find(statuses.begin(), statuses.end(), ChestUpgradeStatus::None) - statuses.begin());
}

}  // namespace SlotSaveExtension
