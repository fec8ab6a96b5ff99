#pragma once
// What the summon screen tells analytics: summons paid for free or with a
// video, as their banner's token gained and spent at once. The analytics
// service implements it and is found in the game context; without one
// nothing is told.
#include <cstdint>
#include <string>

class ItemSO;

class ISummonAnalytics {
 public:
  virtual ~ISummonAnalytics() = default;
  virtual void FakeItemTransaction(const ItemSO* item, int32_t amount, const std::string& placement) = 0;
};
