/*
 * Pins the choice made by GemPackChoice::ClosestUpper, using plain structs as packs: the smallest
 * claim not below the target wins, and the earlier of two equal ones.
 */
#include "game/shop/purchase/GemPackChoice.h"

#include <gtest/gtest.h>

namespace {

struct Pack {
  std::optional<int32_t> claim;  // nothing: the pack's result is no claim
};

const Pack* Choose(const std::vector<const Pack*>& packs, double target) {
  return GemPackChoice::ClosestUpper(packs, target, [](const Pack& p) { return p.claim; });
}

TEST(GemPackChoiceTest, TheFirstSmallestPackThatCoversTheTargetWins) {
  Pack small{100}, firstBig{500}, secondBig{500}, notAClaim{std::nullopt}, huge{2147483647};
  std::vector<const Pack*> packs{&notAClaim, &small, &firstBig, &secondBig, &huge};
  EXPECT_EQ(Choose(packs, 120), &firstBig);
  EXPECT_EQ(Choose(packs, 100), &small);
  EXPECT_EQ(Choose(packs, 99.5), &small);
  // The pack of 2147483647 covers 501 and is still not chosen: the largest int32_t does not count
  // as a candidate.
  EXPECT_EQ(Choose(packs, 501), nullptr);
  EXPECT_EQ(Choose({&notAClaim}, 0), nullptr);
  EXPECT_EQ(Choose({}, 0), nullptr);
}

}  // namespace
