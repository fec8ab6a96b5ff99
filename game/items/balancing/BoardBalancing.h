#pragma once
// The balancing figures a board gear reads at creation, by its item id: from
// the game's gear data (`DataProvider`) once the game context has it
// initialised, else from the built-in player balancing document, read once
// (tests and headless runs have no game context).
#include "game/data/records/ItemNames.h"
#include "game/items/balancing/BalancingComponents.h"
#include "game/items/balancing/EntityDataProvider.h"

namespace BoardBalancing {

const EntityDataProvider& Source();

// The component of `id`; a missing one is logged once per id and type and
// gives the component's defaults (a spawner then has no burst limit).
GearComponent Gear(ItemNames id);
SpawnerComponent Spawner(ItemNames id);
GunComponent Gun(ItemNames id);
BuffComponent Buff(ItemNames id);
BrainComponent Brain(ItemNames id);
JuiceComponent Juice(ItemNames id);
MultiplierComponent Multiplier(ItemNames id);
CoinComponent Coin(ItemNames id);
DOTComponent DOT(ItemNames id);
SpeedBurstComponent SpeedBurst(ItemNames id);

}  // namespace BoardBalancing
