// The live-ops service as a scene singleton: read before it is set up, then
// the first copy registered and a second one gone.
#include "game/liveops/game/OrvaneLiveService.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "support/EngineTest.h"

namespace {

class OrvaneLiveServiceTest : public testing_support::EngineTest {};

TEST_F(OrvaneLiveServiceTest, ReadingTheServiceBeforeItsAwakeWarnsAndAnswersNone) {
  EXPECT_EQ(OrvaneLiveService::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Accessing OrvaneLiveService before its Awake phase"));

  log.Clear();
  auto* service = engine::GameObject::Create("OrvaneLiveService")->AddComponent<OrvaneLiveService>();
  auto* second = engine::GameObject::Create("OrvaneLiveService (1)")->AddComponent<OrvaneLiveService>();
  EXPECT_EQ(OrvaneLiveService::Instance(), service);
  EXPECT_NE(OrvaneLiveService::Instance(), second);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Please make sure there is only one OrvaneLiveService in the scene."));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "before its Awake phase"));
}

}  // namespace
