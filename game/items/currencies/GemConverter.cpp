/*
 * Converts between gems and coins using a per-level rate table.
 */
#include "game/items/currencies/GemConverter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"

int32_t GemConverter::SessionLevel() {
  GameParams* params = CairnManager::Find<GameParams>();
  return params ? params->AnalyticsTracking : 0;
}

// With three values, level 7 uses the last and level -1 the first.
double GemConverter::CoinsPerGem(int32_t level) const {
  if (_values.empty()) return 0;
  return _values[static_cast<size_t>(std::clamp(level, 0, static_cast<int32_t>(_values.size()) - 1))];
}

// At 5 coins per gem, 0.5 gems make 2.5, which rounds to 2.
double GemConverter::GetAmountOut(int32_t level, double gems) const {
  return engine::Mathf::RoundHalfEven(CoinsPerGem(level) * gems);
}

// The floor of 1 prevents division by zero. At rate 30, 100 coins cost 4 gems.
double GemConverter::GetAmountIn(int32_t level, double coins) const {
  return std::ceil(coins / std::max(CoinsPerGem(level), 1.0));
}
