#pragma once
// The battle's analytics events, sent through the publisher SDK. Waves are
// reported 1-based, and every event carries the player's level (1-based) and
// the fields the current game mode adds.
#include <cstdint>

namespace GameAnalyticsService {

// "wave_start".
void StartWave(int32_t wave, bool isLastWave);
// "game_finished" with status "win"; the wave's mini-boss is reported once.
void WinWave(int32_t wave, bool isLastWave, bool wasMiniBoss, bool didDefeatMiniBoss);
// "game_finished" with status "fail"; counts one more given-up loss
// (GameParams::NumFails, saved).
void LoseWave(int32_t wave, bool isLastWave, bool wasMiniBoss);
// "mission_finish" with the deck's power and the chapter.
void OnMissionFinish(bool won);

}  // namespace GameAnalyticsService
