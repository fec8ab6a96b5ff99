#pragma once
// The battle's analytics events, sent through the publisher SDK. Waves are
// reported 1-based, and every event carries the player's level (1-based) and
// the fields the current game mode adds.
#include <cstdint>

#include "game/items/ItemNames.h"

namespace GameAnalyticsService {

// Coins a gold gear paid beyond the fight's own: the fight's "game_finished"
// carries their total and the gears' kinds, in the order they first paid.
// Both start again at each wave's start.
void RegisterExtraCoinGenerated(int32_t coins, ItemNames from);

// "wave_start".
void StartWave(int32_t wave, bool isLastWave);
// "game_finished" with status "win"; the wave's mini-boss is reported once.
void WinWave(int32_t wave, bool isLastWave, bool wasMiniBoss, bool didDefeatMiniBoss);
// "game_finished" with status "fail"; counts one more given-up loss
// (GameParams::NumFails, saved).
void LoseWave(int32_t wave, bool isLastWave, bool wasMiniBoss);
// "mission_finish" with the deck's power and the chapter.
void OnMissionFinish(bool won);
// "shop_open", each time the shop screen is shown.
void OnIAPShopOpened();

}  // namespace GameAnalyticsService
