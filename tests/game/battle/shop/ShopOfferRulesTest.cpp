/*
 * Pins the shop's offer rules as plain functions. The tests hand in a battle snapshot or figures
 * together with the draw itself, so no random source takes part and the expected values can be
 * worked out by hand. The snapshot carries level, fight and health, while the pacing config
 * remembers the fight at which an offer was last shown.
 */
#include <gtest/gtest.h>

#include "game/battle/shop/ShopOfferRules.h"
#include "game/core/config/records/BoardRecords.h"

namespace {

using namespace ShopOfferRules;

TEST(ShopOfferRulesTest, RewardedOffersWaitForTheirFightLevelAndSpacing) {
  ABTestingGetBestGearRVConfig pacing;
  BattleSnapshot battle{.level = 5, .fightIndex = 0, .health = 100, .maxHealth = 100};
  // The draw of 0 wins the chance roll at fight 3 below, so these refusals come from the pacing
  // alone.
  for (int32_t fight = 0; fight < 3; ++fight) {
    battle.fightIndex = fight;
    EXPECT_FALSE(RollRewardedOffer(pacing, battle, 0)) << fight;  // minTurnToShow 3
  }
  battle.fightIndex = 3;
  EXPECT_TRUE(RollRewardedOffer(pacing, battle, 10));  // 10 % at full health, no damage
  EXPECT_FALSE(RollRewardedOffer(pacing, battle, 10.5f));
  // Recording fight 3 pushes the next offer to fight 6: 5 - 3 = 2 is still too close, 6 - 3 = 3 is
  // enough.
  pacing.UpdateLastShownPremiumGear(3);
  battle.fightIndex = 5;
  EXPECT_FALSE(RollRewardedOffer(pacing, battle, 0));
  battle.fightIndex = 6;
  EXPECT_TRUE(RollRewardedOffer(pacing, battle, 0));
  battle.level = 2;
  EXPECT_FALSE(RollRewardedOffer(pacing, battle, 0));  // minLevelToShow 3
}

TEST(ShopOfferRulesTest, AMostlyUnaffordablePremiumShopAlwaysGetsTheBestGearSlotOnceDue) {
  ABTestingGetBestGearRVConfig pacing;
  BattleSnapshot battle{.level = 5, .fightIndex = 3, .health = 100, .maxHealth = 100};
  // A draw of 100 loses the 10 % roll, so only the guarantee can give the slot. A last argument of
  // 1 still earns it, 2 does not, and a shop that is not premium gets nothing even at 0.
  EXPECT_TRUE(ShouldSpawnPremiumGear(pacing, battle, 100, true, 1));
  EXPECT_FALSE(ShouldSpawnPremiumGear(pacing, battle, 100, true, 2));
  EXPECT_FALSE(ShouldSpawnPremiumGear(pacing, battle, 100, false, 0));
  battle.fightIndex = 2;
  EXPECT_FALSE(ShouldSpawnPremiumGear(pacing, battle, 0, true, 0));
}

TEST(ShopOfferRulesTest, ChanceGrowsWithDamageAndLostHealth) {
  ABTestingGetAllGearsRVConfig pacing;
  // The results fit a base of 10, up to 60 for lost health and 5 per point of damage: 10 + 30 + 10
  // = 50.
  EXPECT_FLOAT_EQ(RewardedOfferChance(pacing, {.damageLastTurn = 2, .health = 50, .maxHealth = 100}), 50);
  EXPECT_FLOAT_EQ(RewardedOfferChance(pacing, {.health = 0, .maxHealth = 100}), 70);
  EXPECT_FLOAT_EQ(RewardedOfferChance(pacing, {.health = 0, .maxHealth = 0}), 10);  // no base yet: full health
}

TEST(ShopOfferRulesTest, RewardedIndexPrefersCoreGearsAndIsNoneForAnEmptyList) {
  ScriptableGear core, deck;
  // Fails the test when called: an empty list or a core gear must settle the index without using
  // up a draw.
  auto never = [](int32_t) -> int32_t {
    ADD_FAILURE() << "no draw expected";
    return 0;
  };
  EXPECT_EQ(RewardedIndex({}, {&core}, never), -1);
  EXPECT_EQ(RewardedIndex({Gear(deck, nullptr), std::nullopt, Gear(core, nullptr)}, {&core}, never), 2);
  EXPECT_EQ(RewardedIndex({Gear(deck, nullptr), Gear(deck, nullptr)}, {&core},
                          [](int32_t count) { return count - 1; }),
            1);
}

TEST(ShopOfferRulesTest, RarityDrawWalksTheRates) {
  // The running sums are 0, 0, 0.5, 0.8 and 1, so 0.7 passes 0.5 and stops at index 3. A draw of
  // exactly 0 lands on index 0 although its rate is 0.
  const std::vector<float> rates{0, 0, 0.5f, 0.3f, 0.2f};
  EXPECT_EQ(RarityForDraw(rates, 0.0f), 0);
  EXPECT_EQ(RarityForDraw(rates, 0.25f), 2);
  EXPECT_EQ(RarityForDraw(rates, 0.7f), 3);
  EXPECT_EQ(RarityForDraw(rates, 0.95f), 4);
  EXPECT_EQ(RarityForDraw(rates, 1.0f), 4);
  EXPECT_EQ(RarityForDraw({}, 0.5f), 0);
}

TEST(ShopOfferRulesTest, RerollIsFreeUntilTheFreeRerollsAreUsed) {
  EXPECT_EQ(PriceOfReroll(2, 10, "Free").cost, 0);
  EXPECT_EQ(PriceOfReroll(1, 10, "Free").label, "Free");
  EXPECT_EQ(PriceOfReroll(0, 10, "Free").cost, 10);
  EXPECT_EQ(PriceOfReroll(0, 10, "Free").label, "10<sprite=0>");
  // A price of 0 reads as free even with no free rerolls left.
  EXPECT_EQ(PriceOfReroll(0, 0, "Free").label, "Free");
}

}  // namespace
