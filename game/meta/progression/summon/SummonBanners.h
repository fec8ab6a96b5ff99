#pragma once
// The shipped summon banners, in the order of the summon tab: the basic
// banner (its pity pays a summon on the epic banner), the epic banner (its
// pity pays one on the legendary banner, and a bonus token fills beside it)
// and the legendary banner. Each rolls one of the per-rarity gear tables of
// "Features/Summon/6.0Drops<Rarity>.json" by the rarity weights, then the GXP
// cards (weight 0 until the tuning sets one); the remote tuning then changes
// prices, weights, targets and cooldowns at start-up.
#include "engine/core/Templates.h"

class ItemService;
class SummonManager;

namespace SummonBanners {

// Fills the manager's banners and its per-rarity gear tables; a missing or
// unreadable gear table is logged and its rarity left out.
void Author(SummonManager& manager, const ItemService& items);
// The summon manager with the shipped banners (none without a catalogue),
// authored before it wakes and applies the remote tuning.
engine::Prefab Manager();

}  // namespace SummonBanners
