#pragma once
// What the battle tells analytics: the board as set up, the coins and mining
// of its gears, each fight's start and end, and the end of the level with the
// rewards collected. The analytics service implements it and is found in the
// game context; without one (a headless battle) nothing is told.
#include <cstdint>
#include <vector>

#include "game/data/records/ItemNames.h"

class GearPeg;
struct PendingReward;

class IBattleAnalytics {
 public:
  virtual ~IBattleAnalytics() = default;
  // A stone gear was mined once more in the current fight.
  virtual void CountPickaxeCycle() = 0;
  virtual void RegisterStaticGears(const std::vector<GearPeg*>& pegs) = 0;
  virtual void RegisterExtraCoinGenerated(int32_t coins, ItemNames from) = 0;
  virtual void StartWave(int32_t wave, bool isLastWave) = 0;
  virtual void WinWave(int32_t wave, bool isLastWave, bool wasMiniBoss, bool didDefeatMiniBoss) = 0;
  virtual void LoseWave(int32_t wave, bool isLastWave, bool wasMiniBoss) = 0;
  virtual void OnMissionFinish(bool status) = 0;
  virtual void EndMissionRewardClaimed(const std::vector<PendingReward>& rewards) = 0;
};
