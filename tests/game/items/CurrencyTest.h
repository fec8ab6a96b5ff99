#pragma once
// A test over the loaded player records with a context holding the
// notifications, recorded analytics and the currency service: what paying
// with a currency needs.
#include <gtest/gtest.h>

#include "game/core/CoreTestContext.h"
#include "game/core/events/NotificationService.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/ItemsTestSupport.h"
#include "game/items/currencies/CurrencyService.h"

namespace items_test {

class CurrencyTest : public data_testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    StartAndLoad();
    auto* context = engine::GameObject::Create("Context")->AddComponent<testing_support::CoreTestContext>();
    context->registerServices = [this](Services::ServiceLocator& registry) {
      registry.Add(std::make_unique<NotificationService>());
      registry.Add(std::make_unique<RecordingAnalytics>());
      auto service = std::make_unique<Items::CurrencyService>(
          catalogue.get(), [this]() -> CurrencySave* { return manager->GetData<CurrencySave>(); });
      currencies = service.get();
      registry.Add(std::move(service));
    };
    ASSERT_TRUE(RunUntil([&] { return context->Startup().Valid() && context->Startup().IsCompleted(); }));
  }

  std::unique_ptr<ItemService> catalogue = MakeCatalogue();
  Items::CurrencyService* currencies = nullptr;
};

}  // namespace items_test
