/*
 * Compares a figure in the game parameters record with the progress manager's threshold; while the
 * record is missing, the answer is false.
 */
#include "game/battle/flow/end/RewardMechanicHelpers.h"

#include "game/battle/flow/GameProgressManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"

namespace RewardMechanicHelpers {
bool RewardsAreActive() {
  const GameParams* params = CairnManager::Find<GameParams>();
  return params && params->AnalyticsTracking >= GameProgressManager::REWARD_LEVEL_AVAILABILITY;
}
}  // namespace RewardMechanicHelpers
