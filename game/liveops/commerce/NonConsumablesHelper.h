#pragma once
// Which offer items are owned for good: those that a store product of the
// configuration's non-consumable map grants. The live-ops client knows the
// map of the configuration in use and links its lookup here; until one is
// linked no item is non-consumable.
#include <functional>

#include "game/liveops/features/Reward.h"

namespace NonConsumablesHelper {

void LinkItemLookup(std::function<bool(const Offers::Item&)> isItemNonConsumable);
// False for no item.
bool IsItemNonConsumable(const Offers::Item* item);

}  // namespace NonConsumablesHelper
