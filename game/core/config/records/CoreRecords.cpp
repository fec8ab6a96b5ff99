/*
 * Maps blessings to their menu target ids and turns the configured free blessings into an ordered
 * set of those ids.
 */
#include "game/core/config/records/CoreRecords.h"

const std::map<BlessingType, std::string>& ABTestingFTUE::BlessingsTargetId() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::map<BlessingType, std::string> ids{{BlessingType::Speed, SPEED_TARGET_ID},
                                                       {BlessingType::Currency, CURRENCY_TARGET_ID},
                                                       {BlessingType::Health, HEALTH_TARGET_ID}};
  return ids;
}

tsl::ordered_set<std::string> ABTestingFTUE::ComputeFreeBlessingsId() const {
  tsl::ordered_set<std::string> ids;
  for (BlessingType blessing : FreeBlessings) {
    auto it = BlessingsTargetId().find(blessing);
    // A value without a map entry is skipped. Repeats keep their first place: Health, Speed,
    // Health yields the Health id, then the Speed id.
    if (it != BlessingsTargetId().end()) ids.insert(it->second);
  }
  return ids;
}
