#pragma once
// Diamonds into coins at the player's level: a table of coins per gem by the
// flat level counter (clamped to the table). Coins out round half to even;
// the gems needed for an amount of coins round up, so the coins are always
// covered.
#include <functional>
#include <vector>

#include "game/items/currencies/CurrencyService.h"

struct GameParams;

class GemConverter final : public ICurrencyConverter {
 public:
  using LevelSource = std::function<int32_t()>;
  // `values` is the remote record's list; the record outlives the converter.
  GemConverter(ItemNames outCurrency, const std::vector<int32_t>& values, LevelSource level)
      : _out(outCurrency), _values(values), _level(std::move(level)) {}

  ItemNames InCurrency() const override { return ItemNames::Diamonds; }
  ItemNames OutCurrency() const override { return _out; }
  // A table without values converts nothing.
  bool IsAvailable() const override { return !_values.empty(); }
  double GetAmountOut(double gems) const override { return GetAmountOut(_level(), gems); }
  double GetAmountOut(int32_t level, double gems) const override;
  double GetAmountIn(double coins) const override { return GetAmountIn(_level(), coins); }
  double GetAmountIn(int32_t level, double coins) const override;

  // The saved `GameParams.AnalyticsTracking`; 0 without a record.
  static int32_t SessionLevel();

 private:
  double CoinsPerGem(int32_t level) const;

  ItemNames _out;
  const std::vector<int32_t>& _values;
  LevelSource _level;
};
