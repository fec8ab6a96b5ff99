/*
 * Brings up the whole session in one call, in a fixed order: data is loaded, the context starts
 * and registers the services, and the currency service becomes the claim processor, so claimed
 * currencies reach the saved balances.
 */
#pragma once
// A data session with a started game context that holds the remote configs,
// a catalogue, the currencies over the session's balances and the menu
// stand-in; a test adds the services of its own in `More`.
#include <functional>
#include <memory>
#include <string_view>

#include "game/core/CoreTestContext.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/ItemService.h"
#include "game/items/TestNavigation.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace items_test {

class CurrencyContextTest : public data_testing::DataTest {
 protected:
  using More = std::function<void(Services::ServiceLocator&, RemoteConfigService&)>;

  // Has to run before a test touches the pointers below, which are null until then.
  void StartContext(std::string_view catalogueText, const More& more = {}) {
    StartAndLoad();
    auto* context = engine::GameObject::Create("Context")->AddComponent<testing_support::CoreTestContext>();
    // The text is captured as a view and not copied, so it must stay alive until startup is over.
    // The wait below keeps that within this call.
    context->registerServices = [this, catalogueText, more](Services::ServiceLocator& registry) {
      auto configs = std::make_unique<RemoteConfigService>(1);
      // The plain pointer is taken first, because moving the owner into the registry empties it.
      remote = configs.get();
      registry.Add(std::move(configs));
      ItemCatalogueSetup::Register();
      auto items = std::make_unique<ItemService>(ItemServiceSO::FromText(catalogueText));
      catalogue = items.get();
      registry.Add(std::move(items));
      auto service =
          std::make_unique<Items::CurrencyService>(catalogue, [this] { return manager->GetData<CurrencySave>(); });
      currencies = service.get();
      registry.Add(std::move(service));
      auto menu = std::make_unique<TestNavigation>();
      navigation = menu.get();
      registry.Add(std::move(menu));
      // Runs last, so a test's own services can use everything registered above.
      if (more) more(registry, *remote);
    };
    // Startup() may not be valid yet in the first frames, so that is checked before asking for
    // completion.
    ASSERT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
    // Possible only now, since both pointers are set during startup.
    catalogue->Reward().RegisterClaimProcessor(*currencies);
  }

  // The registry owns these objects; the fixture only points at them.
  RemoteConfigService* remote = nullptr;
  ItemService* catalogue = nullptr;
  Items::CurrencyService* currencies = nullptr;
  TestNavigation* navigation = nullptr;
};

}  // namespace items_test
