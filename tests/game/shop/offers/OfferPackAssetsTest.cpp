// The shipped offer packs against the shipped purchase catalogue: every pack
// is sold, granted as that pack, and can show each of its days.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/shop/offers/OfferPackConfig.h"
#include "support/EngineTest.h"

namespace {

// Joins shipped asset data by product id, and checks the pricing choice on sets built by hand. The
// first test walks each pack set and looks its product keys up in the purchase catalogue. The
// second runs OfferPackConfigService on a made-up set, so it does not depend on the assets.
class OfferPackAssetsTest : public testing_support::EngineTest {};

TEST_F(OfferPackAssetsTest, EveryShippedPackIsSoldAndGrantedAsItself) {
  engine::LogCapture log;
  const PurchaseConfigSO catalogue = PurchaseConfigSO::LoadAsset();
  for (const char* path : {OfferPackSO::kDefaultPath, OfferPackSO::kMysteryVariantPath, OfferPackSO::kUpgradeSystemPath}) {
    const OfferPackSO set = OfferPackSO::LoadAsset(path);
    EXPECT_EQ(set.Configs.size(), 17u) << path;
    for (const auto& [type, config] : set.Configs) {
      const PurchaseDefinition* product =
          PurchaseConfigSOExtensions::GetConfigFromIapProductId(catalogue, config.ProductKey);
      ASSERT_NE(product, nullptr) << path << " " << config.ProductKey;
      // The product must name the very type the pack is stored under, so that the purchase leads
      // back to the same pack.
      EXPECT_EQ(product->Offer, type) << config.ProductKey;
      EXPECT_FALSE(config.Rewards.empty()) << config.ProductKey;
      // A pack bought once needs stock for each of its sets: three sets need at least 3, and a
      // stock of 0 fails here.
      if (product->Type == PurchaseType::NON_CONSUMABLE)
        EXPECT_GE(config.StockAmount, static_cast<int32_t>(config.Rewards.size())) << config.ProductKey;
    }
  }
  for (const char* variant : {"com.brassmoor.pack.jiro.mediumprice", "com.brassmoor.pack.shade.highprice"})
    EXPECT_NE(PurchaseConfigSOExtensions::GetConfigFromIapProductId(catalogue, variant), nullptr) << variant;
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(OfferPackAssetsTest, ThePricingRecordPicksTheStarterPacksProducts) {
  // The flags have a fixed precedence: default wins over medium, medium over high, and with none
  // set the authored key stays.
  struct Case {
    bool defaultPricing, medium, high;
    const char* jiro;
  } cases[] = {{true, true, true, "com.brassmoor.pack.jiro"},
               {false, false, true, "com.brassmoor.pack.jiro.highprice"},
               {false, true, true, "com.brassmoor.pack.jiro.mediumprice"},
               {false, false, false, "authored"}};
  for (const Case& c : cases) {
    OfferPackSO set;
    set.Configs[OfferType::STARTER_JIRO].ProductKey = "authored";
    // One set fills all three places, so the result cannot hang on which set the service picks.
    OfferPackConfigService service(set, set, set);
    ABTestingStarterPackPricing pricing;
    pricing.DefaultPricing = c.defaultPricing;
    pricing.MediumPricing = c.medium;
    pricing.HighPricing = c.high;
    service.ResolveOfferPack(pricing);
    EXPECT_EQ(service.GetOfferConfig(OfferType::STARTER_JIRO)->ProductKey, c.jiro);
  }
}

}  // namespace
