/*
 * Boots a probe derived from BaseService beside the remote config service, to check that the base
 * supplies RemoteConfig before the probe's own initialisation, names the service after its class
 * and marks it initialised only on success.
 */
#include "game/kernel/BaseService.h"

#include <gtest/gtest.h>

#include "engine/platform/PublisherSdk.h"
#include "game/core/CoreTestContext.h"
#include "game/core/config/RemoteConfigService.h"

namespace {

// Copies RemoteConfig while its own initialisation runs, which proves that the base had filled it
// in by then and not merely afterwards.
class DifficultyProbe final : public BaseService<DifficultyProbe> {
 public:
  bool fail = false;
  int runs = 0;
  RemoteConfigService* seen = nullptr;

 protected:
  engine::Task<> InitializeInternalAsync() override {
    ++runs;
    seen = RemoteConfig;
    if (fail) throw std::runtime_error("broken");
    co_return;
  }
};

class BaseServiceTest : public testing_support::CoreServicesTest {};

TEST_F(BaseServiceTest, TakesTheRegistryThenRunsItsOwnInitialisation) {
  DifficultyProbe* probe = nullptr;
  CreateContext([&](Services::ServiceLocator& services) {
    services.Add(std::make_unique<RemoteConfigService>());
    auto owned = std::make_unique<DifficultyProbe>();
    probe = owned.get();
    services.Add(std::move(owned));
  });
  ASSERT_TRUE(Boot());
  EXPECT_TRUE(probe->IsInitialized());
  EXPECT_EQ(probe->seen, BaseGameContext::Get<RemoteConfigService>());
  EXPECT_EQ(probe->Name(), "DifficultyProbe");
  // No guard against a second call.
  auto again = probe->InitializeAsync(nullptr);
  EXPECT_EQ(probe->runs, 2);
}

// Boot still succeeds, because one failing service does not stop the context. The failed service
// stays registered and can be looked up, so callers have to check IsInitialized.
TEST_F(BaseServiceTest, AFailedInitialisationLeavesItUninitialisedAndIsReportedByName) {
  CreateContext([&](Services::ServiceLocator& services) {
    services.Add(std::make_unique<RemoteConfigService>());
    auto owned = std::make_unique<DifficultyProbe>();
    owned->fail = true;
    services.Add(std::move(owned));
  });
  ASSERT_TRUE(Boot());
  EXPECT_FALSE(BaseGameContext::Get<DifficultyProbe>()->IsInitialized());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Initialize service failed: DifficultyProbe"));
}

}  // namespace
