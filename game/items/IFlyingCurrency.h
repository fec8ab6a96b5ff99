#pragma once
// What items need of the main menu's flying-currency service: bursts of item
// icons from a screen position to their counter. The service implements this
// and is found in the game context; without one nothing flies.
#include <cstdint>

#include "engine/core/Math.h"
#include "game/items/ItemNames.h"
#include "game/items/RewardOptions.h"

class IFlyingCurrency {
 public:
  virtual ~IFlyingCurrency() = default;
  virtual void PrepareBurst(ItemNames id) = 0;
  virtual void BurstCurrency(int32_t amount, engine::Vector2 screenPosition, ItemNames id,
                             const RewardOptionList& options) = 0;
};
