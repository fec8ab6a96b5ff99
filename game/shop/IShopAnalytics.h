#pragma once
// What the store tells analytics: the shop screen opening and a bought offer
// pack's day claimed. The analytics service implements it and is found in the
// game context; without one nothing is told.
#include <cstdint>
#include <string>

#include "game/data/records/TransactionLocation.h"

class IShopAnalytics {
 public:
  virtual ~IShopAnalytics() = default;
  // Each time the store screen opens.
  virtual void OnIAPShopOpened() = 0;
  // claimDay = earlier claims + 1; the delay is the whole days since the
  // purchase less the earlier claims.
  virtual void IAPClaimed(const std::string& productId, OfferType offerType, int32_t claimDay,
                          int32_t claimDayDelay) = 0;
};
