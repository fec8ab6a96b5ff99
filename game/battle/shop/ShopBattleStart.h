#pragma once
// What the in-battle shop starts every battle from, apart from its scene: the
// rewarded offers' pacing and the loadout's deck pool. The battle mode resets
// them when it enters a battle.
namespace ShopBattleStart {
void Reset();
}  // namespace ShopBattleStart
