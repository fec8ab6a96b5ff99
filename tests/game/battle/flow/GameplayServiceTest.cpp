#include "game/battle/flow/GameplayService.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "game/battle/flow/Gameplay.h"
#include "support/EngineTest.h"

namespace {

class GameplayServiceTest : public testing_support::EngineTest {};

TEST_F(GameplayServiceTest, TheChapterModeIsCurrentAfterStartUpAndAfterEverySwitchBack) {
  {
    GameplayService service;
    engine::Task<> init = service.InitializeAsync(nullptr);
    ASSERT_TRUE(init.IsCompleted());
    EXPECT_TRUE(service.IsInitialized());
    IGameplayImplementation* chapter = service.GetCurrentGameplayImplementation();
    ASSERT_NE(chapter, nullptr);
    EXPECT_NE(dynamic_cast<DefaultGameplayImplementation*>(chapter), nullptr);
    service.SetGameplayImplementation(GameplayImplementationType::NotDefined);
    EXPECT_EQ(service.GetCurrentGameplayImplementation(), chapter);
    EXPECT_THROW(service.SetGameplayImplementation(GameplayImplementationType::Boss), engine::ArgumentException);
    EXPECT_EQ(service.GetCurrentGameplayImplementation(), chapter);
    GameplayModes::SetCurrent(nullptr);
    service.SetGameplayImplementation(GameplayImplementationType::Default);
    EXPECT_EQ(service.GetCurrentGameplayImplementation(), chapter);
  }
  EXPECT_EQ(GameplayModes::Current(), nullptr);  // a gone service leaves no dangling mode
}

}  // namespace
