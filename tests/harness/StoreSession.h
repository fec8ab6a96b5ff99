#pragma once
// One start of the game's purchase machinery without a scene: the player's
// records in a data folder, the currencies, the store stand-in, the grant path
// and the store-result channel, wired as the game wires them. Destroying it
// and building another on the same folder is a restart. Shared by the store
// tests and the purchase kill harness.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Store.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/sdk/StoreTransactionPlatform.h"
#include "game/shop/offers/IOfferService.h"
#include "game/shop/offers/OfferPackConfig.h"
#include "game/shop/purchase/IAPPurchaseHandler.h"
#include "game/shop/purchase/PurchaseService.h"
#include "harness/PlayerRecords.h"

namespace store_testing {

inline constexpr const char* kItems = R"({
  "NameToId": {"blue_coins": "BlueCoins", "diamonds": "Diamonds"},
  "Items": [
    {"$type": "CurrencySO", "Id": "BlueCoins", "SubType": "soft_currency", "SpriteIndex": 0},
    {"$type": "CurrencySO", "Id": "Diamonds", "SubType": "hard_currency", "SpriteIndex": 2},
    {"$type": "CurrencySO", "Id": "GreenCoins", "SubType": "soft_currency", "SpriteIndex": 1}
  ]})";

inline constexpr const char* kPurchases = R"({"Purchases": [
  {"Id": "gems_100", "IapProductId": "gems_100", "Type": "CONSUMABLE",
   "Rewards": [{"Item": "Diamonds", "Amount": 100}]},
  {"Id": "gems_100_first", "IapProductId": "gems_100_first", "Type": "CONSUMABLE",
   "Rewards": [{"Item": "Diamonds", "Amount": 100}], "FirstPurchaseBonus": true},
  {"Id": "coins_1000", "IapProductId": "coins_1000", "Type": "CONSUMABLE",
   "Rewards": [{"Item": "BlueCoins", "Amount": 1000}]},
  {"Id": "starter_pack", "IapProductId": "starter_pack", "Type": "NON_CONSUMABLE",
   "Rewards": [{"Item": "Diamonds", "Amount": 300}, {"Item": "BlueCoins", "Amount": 2000}]},
  {"Id": "summon_pack", "IapProductId": "summon_pack", "Type": "CONSUMABLE", "Offer": "SummonPack1"},
  {"Id": "gear_pack", "IapProductId": "gear_pack", "Type": "NON_CONSUMABLE", "Offer": "GearPack1"},
  {"Id": "rank_pyramid", "IapProductId": "rank_pyramid", "Type": "NON_CONSUMABLE", "Offer": "RANK_PYRAMID_1"}
]})";

// The offer packs the catalogue's offer products name: a consumable pack that
// pays its set at each purchase, and a three-day pack.
inline constexpr const char* kOfferPacks = R"({"Configs": {
  "SummonPack1": {"ProductKey": "summon_pack", "UnlockTabId": "Shop", "StockAmount": 0,
                  "Rewards": [[{"Item": "Diamonds", "Amount": 40}, {"Item": "BlueCoins", "Amount": 500}]]},
  "GearPack1": {"ProductKey": "gear_pack", "UnlockTabId": "Shop", "StockAmount": 3,
                "Rewards": [[{"Item": "Diamonds", "Amount": 10}], [{"Item": "Diamonds", "Amount": 20}],
                            [{"Item": "Diamonds", "Amount": 30}]]},
  "RANK_PYRAMID_1": {"ProductKey": "rank_pyramid", "UnlockTabId": "Shop", "StockAmount": 3,
                     "Rewards": [[{"Item": "BlueCoins", "Amount": 100}], [{"Item": "BlueCoins", "Amount": 200}],
                                 [{"Item": "BlueCoins", "Amount": 300}]]}
}})";

// The store's side; "ghost_pack" is sold by the store but unknown to the catalogue.
inline std::vector<engine::StoreProduct> Products() {
  return {{"gems_100", "$0.99", true},
          {"gems_100_first", "$0.99", true},
          {"coins_1000", "$1.99", true},
          {"starter_pack", "$4.99", false},
          {"summon_pack", "$2.99", true},
          {"gear_pack", "$9.99", false},
          {"rank_pyramid", "$4.99", false},
          {"ghost_pack", "$9.99", true}};
}

struct StoreSession : harness::EconomyRecords {
  static constexpr const char* kServerName = "store-session";

  std::unique_ptr<StoreTransactionPlatform> platform;
  std::unique_ptr<PurchaseService> purchases;
  std::unique_ptr<IAPPurchaseHandler> handler;
  OfferPackSO packs = OfferPackSO::FromText(kOfferPacks, "test packs");
  ABOfferPacks switches;
  std::unique_ptr<IOfferService> offers;

  // `store.statePath` empty: the store's file in the same folder. `beforeStart`
  // wires what the grant path needs before it settles what is left over.
  StoreSession(const std::string& folder, engine::Store::Settings store,
               const std::function<void(StoreSession&)>& beforeStart = {})
      : EconomyRecords(folder, kServerName, kItems) {
    platform = std::make_unique<StoreTransactionPlatform>();
    if (store.statePath.empty()) store.statePath = folder + "/store-state.json";
    if (store.products.empty()) store.products = Products();
    engine::Store::Configure(std::move(store));
    purchases = std::make_unique<PurchaseService>(
        PurchaseConfigSO::FromText(kPurchases), [this] { return manager.get(); },
        [this] { return &items->Reward(); });
    handler = std::make_unique<IAPPurchaseHandler>(*platform, *purchases);
    IOfferService::Sources sources;
    sources.data = [this] { return manager.get(); };
    sources.config = [this](OfferType type) -> const OfferPackConfig* {
      auto it = packs.Configs.find(type);
      return it == packs.Configs.end() ? nullptr : &it->second;
    };
    sources.catalogue = [this] { return &purchases->Catalogue(); };
    sources.switches = [this] { return &switches; };
    sources.rewards = [this] { return &items->Reward(); };
    offers = std::make_unique<IOfferService>(std::move(sources));
    purchases->SetOfferGrant(
        [this](const PurchaseDefinition& definition, RewardRandom&) { return offers->GrantPurchase(definition); });
    TransactionPlatform::Install(platform.get());
    if (beforeStart) beforeStart(*this);
    purchases->Start(*platform);
  }
  ~StoreSession() {
    TransactionPlatform::Install(nullptr);
    handler.reset();
    purchases.reset();
    offers.reset();
    platform.reset();
  }

  double Balance(ItemNames id) const { return currencies->GetAmount(id); }
  const IapReceiptsSave& Receipts() const { return *manager->GetData<IapReceiptsSave>(); }
};

}  // namespace store_testing
