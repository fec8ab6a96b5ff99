#pragma once
// The player's diamonds as the board spends them (gem gears, and shop gears
// under the diamond-sink test), through the context's currency service.
// Without the service (headless runs) the balance is 0 and nothing is spent.
#include <cstdint>

#include "engine/event/Event.h"
#include "game/data/records/TransactionLocation.h"

namespace BoardDiamonds {

double Balance();
// Spends `amount` diamonds; false, spending nothing, when the balance is
// short or the amount is negative (an invalid price is never a payment).
bool TrySpend(int32_t amount, TransactionLocation location);
// Raised when a purchase was short of diamonds: the gem-pack popup opens on it.
engine::Event<>& OnGemShopRequested();

}  // namespace BoardDiamonds
