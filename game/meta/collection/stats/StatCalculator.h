#pragma once
// The display stats of a gear at a power, read from the gears' balancing
// data: what cards, previews and upgrade popups show. The battle does not use
// these numbers.
#include "game/core/stats/Stat.h"
#include "game/data/records/CollectionRecords.h"

namespace Gameplay::Stats::StatCalculator {
// The stats of the gear whose item id is the record's: only the id is read;
// level and rank act through `power`. A production requirement of 0 gives no
// spawn rate (it would be infinite).
StatsContainer GetStats(const GearSerializer& record, double power);
}  // namespace Gameplay::Stats::StatCalculator
