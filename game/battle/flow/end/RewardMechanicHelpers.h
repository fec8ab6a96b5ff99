#pragma once
// Whether the win popup shows its rewarded-video offers: only once the player
// has won a few levels.
namespace RewardMechanicHelpers {
bool RewardsAreActive();
}  // namespace RewardMechanicHelpers
