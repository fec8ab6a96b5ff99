/*
 * Decides the shop's offers from its arguments alone: random draws come in from the caller, so the
 * same input gives the same answer. ShouldSpawnPremiumGear builds on RollRewardedOffer, which in
 * turn compares the draw with RewardedOfferChance.
 */
#include "game/battle/shop/ShopOfferRules.h"

#include <algorithm>

#include "engine/random/Random.h"
#include "game/core/config/records/BoardRecords.h"

namespace ShopOfferRules {

float RewardedOfferChance(const RewardedShopOfferPacing& pacing, const BattleSnapshot& battle) {
  // A maximum of 0 counts as full health and avoids the division. With 25 of 100 left the share is
  // 0.25, so 0.75 of lowHPFactor is added.
  const float healthShare = battle.maxHealth > 0 ? battle.health / battle.maxHealth : 1.0f;
  return pacing.baselinePercentChance + pacing.troopsGotPastFactor * battle.damageLastTurn +
         pacing.lowHPFactor * (1.0f - healthShare);
}

bool RollRewardedOffer(const RewardedShopOfferPacing& pacing, const BattleSnapshot& battle, float draw) {
  if (!pacing.IsDue(battle.level, battle.fightIndex)) return false;
  return engine::ChanceHolds(draw, RewardedOfferChance(pacing, battle));
}

bool ShouldSpawnPremiumGear(const RewardedShopOfferPacing& pacing, const BattleSnapshot& battle, float draw,
                            bool isPremiumShop, int32_t affordableOffers) {
  if (RollRewardedOffer(pacing, battle, draw)) return true;
  // The pacing is asked again because a failed roll does not tell whether the pacing or the draw
  // refused.
  return isPremiumShop && affordableOffers < 2 && pacing.IsDue(battle.level, battle.fightIndex);
}

int32_t RewardedIndex(const std::vector<std::optional<Gear>>& offers,
                      const std::vector<const ScriptableGear*>& coreDefinitions,
                      const std::function<int32_t(int32_t)>& randomIndex) {
  if (offers.empty()) return -1;
  for (size_t i = 0; i < offers.size(); ++i) {
    if (offers[i] &&
        std::find(coreDefinitions.begin(), coreDefinitions.end(), offers[i]->GearSettings) != coreDefinitions.end())
      return static_cast<int32_t>(i);
  }
  // This pick may land on an empty slot; only the search above skips those.
  return randomIndex(static_cast<int32_t>(offers.size()));
}

// With rates 0.7, 0.2, 0.1 and v = 0.8, the first rate leaves about 0.1, which is within 0.2, so
// the result is 1. An empty list gives 0.
int32_t RarityForDraw(const std::vector<float>& ratesByRarity, float v) {
  int32_t rarity = 0;
  const int32_t last = static_cast<int32_t>(ratesByRarity.size()) - 1;
  while (rarity < last && v > ratesByRarity[rarity]) {
    v -= ratesByRarity[rarity];
    ++rarity;
  }
  return rarity;
}

RerollPrice PriceOfReroll(int32_t freeRerolls, int32_t rerollCost, const std::string& freeText) {
  if (freeRerolls >= 1) return {0, freeText};
  return {rerollCost, rerollCost == 0 ? freeText : std::to_string(rerollCost) + "<sprite=0>"};
}

}  // namespace ShopOfferRules
