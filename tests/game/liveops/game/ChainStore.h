#pragma once
// The store of the chained offers' tests: the test shop's products and the
// served chains' two store-paid steps, their deliveries resolved by the
// chains' purchases as the game's store resolves them.
#include <memory>
#include <string>

#include "engine/platform/Store.h"
#include "game/liveops/game/ChainedOfferPurchases.h"
#include "harness/StoreSession.h"

namespace chained_offer_test {

constexpr const char* kStep4 = "com.brassmoor.chain.s4";
constexpr const char* kStep5 = "com.brassmoor.chain.s5";

// A start of the store on the records in `folder`, with `resolver` made anew
// on the session's records before the store settles what it still holds.
inline std::unique_ptr<store_testing::StoreSession> StartChainStore(const std::string& folder,
                                                                    std::unique_ptr<ChainedOfferPurchases>& resolver) {
  engine::Store::Settings settings;
  settings.initFrames = 0;
  settings.products = store_testing::Products();
  settings.products.push_back({kStep4, "€1.99", true});
  settings.products.push_back({kStep5, "€4.99", true});
  return std::make_unique<store_testing::StoreSession>(folder, settings, [&resolver](store_testing::StoreSession& s) {
    resolver = std::make_unique<ChainedOfferPurchases>([&s] { return s.manager.get(); });
    s.purchases->SetProductResolver(resolver.get());
  });
}

}  // namespace chained_offer_test
