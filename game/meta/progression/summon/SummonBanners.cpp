/*
 * Builds the banners a summon manager offers from a few rows of constants and one JSON gear table
 * per rarity. Author reads the gear tables once, splices their text into a larger reward table for
 * each banner, and then links the banners through their pity features. A single index, running
 * from common to legendary, ties together the file names, the loaded texts and the weights, so
 * those arrays must keep the same order. Manager wraps the work in a prefab that fills a fresh
 * manager from the item catalogue when it is built.
 */
#include "game/meta/progression/summon/SummonBanners.h"

#include <array>
#include <string>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/ItemService.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/items/transactions/Transactions.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/progression/summon/BannerFeatures.h"
#include "game/meta/progression/summon/SummonManager.h"

namespace {

constexpr std::array<const char*, 5> kRarityFiles{"Common", "Uncommon", "Rare", "Epic", "Legendary"};

struct BannerContent {
  const char* id;
  const char* nameKey;
  ItemNames token;
  // Gear-table weights, common to legendary, in percent of the roll.
  std::array<int, 5> weights;
  // Gem prices of one summon and of ten. On the epic banner ten singles cost 2500 gems, while the
  // x10 price is 2400.
  int x1Gems, x10Gems;
  // Hours between free summons; 0: none.
  int freeIntervalHours;
};

constexpr BannerContent kBasic{"basic_summon", "banner_name_basic", ItemNames::MysterySummonToken, {62, 29, 3, 0, 0},
                               120, 1100, 8};
constexpr BannerContent kEpic{"epic_summon", "banner_name_epic", ItemNames::SpecialSummonToken, {0, 56, 31, 10, 3},
                              250, 2400, 0};
constexpr BannerContent kLegendary{"legendary_summon", "banner_name_legendary", ItemNames::LegendarySummonToken,
                                   {0, 0, 0, 80, 20}, 500, 4800, 0};

// The shares the drop-rate popup shows: the tables are authored with
// weights alone.
void RefreshPercentages(RewardSO& table) {
  // The table's own shares come first, then those of each table its drops point to; the recursion
  // ends at drops without a table.
  table.RefreshPercentage();
  for (auto& drop : table.Drops)
    if (drop && drop->Table) RefreshPercentages(*drop->Table);
}

// The banner's roll: one drop per gear table, then the five GXP cards.
std::shared_ptr<RewardSO> BannerTable(const BannerContent& content, const std::array<std::string, 5>& gearTables,
                                      const ItemService& items) {
  std::string text = R"({"$type": "RewardSO", "Id": "GearDummy", "ToggleRandom": true, "Drops": [)";
  bool first = true;
  for (size_t i = 0; i < gearTables.size(); ++i) {
    // A rarity whose file could not be used has no text here and drops out together with its
    // weight; the other weights are not rescaled. A rarity of weight 0 with a loaded table still
    // gets its entry.
    if (gearTables[i].empty()) continue;
    // The gear table goes in as a nested JSON value, so each banner parses its own copy and a
    // weight changed on one banner leaves the others alone. Weights are scaled by 100: the epic
    // banner's 3 for legendary is written as 300.
    text += std::string(first ? "" : ",") + R"({"$type": "SimpleDrop", "Amount": 1, "Weight": )" +
            std::to_string(content.weights[i] * 100) + R"(, "Table": )" + gearTables[i] + "}";
    first = false;
  }
  for (ItemNames card : BannerSO::GxpRaritiesID)
    text += std::string(first ? "" : ",") + R"({"$type": "SimpleDrop", "Amount": 1, "Weight": 0, "Item": ")" +
            std::string(engine::json::EnumToString(card)) + "\"}";
  // A text that cannot be parsed yields a null table. The banner is still built with it, and
  // Summon then refuses to roll unless the caller supplies the results.
  std::shared_ptr<RewardSO> table(RewardSO::FromText(text + "]}", items));
  if (table) RefreshPercentages(*table);
  return table;
}

std::shared_ptr<BannerSO> Banner(const BannerContent& content, const std::array<std::string, 5>& gearTables,
                                 const ItemService& items) {
  auto banner = std::make_shared<BannerSO>();
  banner->ID = content.id;
  banner->_nameLocKey = content.nameKey;
  const CurrencySO& token = items.Get<CurrencySO>(content.token);
  const CurrencySO& gems = items.Get<CurrencySO>(ItemNames::Diamonds);
  // The banner keeps the address of the catalogue's token, so the catalogue has to outlive the
  // banner.
  banner->_token = &token;
  banner->BannerReward = BannerTable(content, gearTables, items);
  // The free action goes in before the paid ones, because the manager's free-summon check concerns
  // the first x1 action. The basic banner ends up with a free summon on an 8 hour interval keyed
  // "basic_summon:free", then 1 token, then 120 gems.
  if (content.freeIntervalHours > 0)
    banner->_summonX1Transactions.push_back(std::make_shared<AnchoredCooldownTransactionDecorator>(
        std::make_shared<FreeTransaction>(), std::string(content.id) + ":free", 7, content.freeIntervalHours));
  banner->_summonX1Transactions.push_back(std::make_shared<CurrencyTransaction>(token, 1));
  banner->_summonX1Transactions.push_back(std::make_shared<CurrencyTransaction>(gems, content.x1Gems));
  banner->_summonX10Transactions = {std::make_shared<CurrencyTransaction>(token, 10),
                                    std::make_shared<CurrencyTransaction>(gems, content.x10Gems)};
  return banner;
}

// Once `target` summons are made on the banner, `amount` summons on `paid` for free.
std::shared_ptr<AdditionalSummon> Pity(const std::string& id, int target, std::shared_ptr<BannerSO> paid) {
  auto pity = std::make_shared<AdditionalSummon>();
  pity->_id = id;
  pity->_targetAmount = target;
  pity->_banner = std::move(paid);
  pity->_rewardAmount = 1;
  pity->Metadata._titleLocKey = "guaranteedGear";
  return pity;
}

}  // namespace

namespace SummonBanners {

void Author(SummonManager& manager, const ItemService& items) {
  std::array<std::string, 5> gearTables;
  for (size_t i = 0; i < kRarityFiles.size(); ++i) {
    const std::string path = std::string("Features/Summon/6.0Drops") + kRarityFiles[i] + ".json";
    std::optional<std::string> text = engine::Resources::ReadText(path);
    std::unique_ptr<RewardSO> table = text ? RewardSO::FromText(*text, items) : nullptr;
    // Parsing here decides whether the rarity is usable at all. The parsed table serves the
    // manager's lookups by rarity, while the raw text is kept for the banner tables.
    if (!table) {
      engine::Log::Error("SummonBanners: the gear table " + path + " is missing or unreadable; its rarity is left out.");
      continue;
    }
    gearTables[i] = *text;
    manager._allDrops.push_back(std::shared_ptr<RewardSO>(std::move(table)));
  }
  // Built from the last banner to the first, since a pity shares ownership of the banner it pays
  // on: basic holds epic and epic holds legendary. Linking one back to an earlier banner would
  // close a cycle of shared pointers that is never freed.
  std::shared_ptr<BannerSO> legendary = Banner(kLegendary, gearTables, items);
  std::shared_ptr<BannerSO> epic = Banner(kEpic, gearTables, items);
  std::shared_ptr<BannerSO> basic = Banner(kBasic, gearTables, items);
  epic->_bannerLinkedFeatures.push_back(Pity("epic_pity", 100, legendary));
  auto bonus = std::make_shared<BonusSummonToken>();
  bonus->_id = "epic_bonus_token";
  bonus->_targetAmount = 30;
  bonus->_rewardToken = &items.Get(ItemNames::SpecialSummonToken);
  bonus->Metadata._titleLocKey = "getBonusSummon";
  epic->_bannerLinkedFeatures.push_back(std::move(bonus));
  basic->_bannerLinkedFeatures.push_back(Pity("basic_pity", 50, epic));
  // The basic banner must stay in front: the manager treats the first current banner as the main
  // one.
  manager._allBanners = {basic, epic, legendary};
  manager._currentBanners = manager._allBanners;
}

engine::Prefab Manager() {
  return engine::Prefab{.name = "SummonManager", .build = [](engine::GameObject& go) {
                          auto* manager = go.AddComponent<SummonManager>();
                          // Author makes new banner objects on each build, so tuning applied to
                          // one manager's banners does not carry over to another's.
                          if (const auto* items = ContextLookup::Find<ItemService>()) Author(*manager, *items);
                        }};
}

}  // namespace SummonBanners
