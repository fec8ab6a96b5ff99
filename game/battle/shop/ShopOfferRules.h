#pragma once
// The decisions of the in-battle shop that need no scene: the chance of a
// rewarded offer (best-gear slot or collect-all deal), which slot becomes the
// rewarded one, the rarity draw of the best gear, and the reroll price.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/meta/collection/Gear.h"

struct RewardedShopOfferPacing;

namespace ShopOfferRules {

// What the battle knows when the shop opens.
struct BattleSnapshot {
  int32_t level = 0;  // the player's level counter
  int32_t fightIndex = 0;
  float damageLastTurn = 0;
  float health = 0;
  float maxHealth = 0;
};

// Percent: the base chance, more per point of damage taken last fight and
// more the lower the base health (single precision, as shown to designers).
float RewardedOfferChance(const RewardedShopOfferPacing& pacing, const BattleSnapshot& battle);
// The pacing test, then a draw in [0, 100] at or below the chance (a chance of 0 never holds).
bool RollRewardedOffer(const RewardedShopOfferPacing& pacing, const BattleSnapshot& battle, float draw);
// The best-gear slot: the roll, and a premium shop whose offers are mostly
// out of reach (fewer than 2 affordable) gets one whenever the pacing allows.
bool ShouldSpawnPremiumGear(const RewardedShopOfferPacing& pacing, const BattleSnapshot& battle, float draw,
                            bool isPremiumShop, int32_t affordableOffers);

// The rewarded slot of an offer list: the first offer of a core definition,
// else `randomIndex(count)`; -1 for an empty list (nothing to mark).
int32_t RewardedIndex(const std::vector<std::optional<Gear>>& offers,
                      const std::vector<const ScriptableGear*>& coreDefinitions,
                      const std::function<int32_t(int32_t)>& randomIndex);

// The rarity order a draw v in [0, 1] lands on: the rates are walked in
// order, each taking its share of v; the last rarity takes what is left.
int32_t RarityForDraw(const std::vector<float>& ratesByRarity, float v);

// The reroll's price and label: free (the "l_free" text) while free rerolls
// remain or when the price is 0, else the price with the inline coin sprite.
struct RerollPrice {
  int32_t cost = 0;
  std::string label;
};
RerollPrice PriceOfReroll(int32_t freeRerolls, int32_t rerollCost, const std::string& freeText);

}  // namespace ShopOfferRules
