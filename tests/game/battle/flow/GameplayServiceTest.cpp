#include "game/battle/flow/GameplayService.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "game/battle/flow/Gameplay.h"
#include "support/EngineTest.h"
#include "game/battle/flow/BattleFixtures.h"

namespace {

class GameplayServiceTest : public testing_support::EngineTest {};

// A boss mode that writes down when it is entered (with which arguments) and exited.
class RecordingMode final : public battle_test::FakeMode {
 public:
  std::vector<std::string>* log = nullptr;
  void OnGameplayImplementationEnter(const IGameplayImplementationArgs* args) override {
    log->push_back(args ? "enter with args" : "enter");
  }
  void OnGameplayImplementationExit() override { log->push_back("exit"); }
};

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
    // This game has no boss mode: asking for it fails and the chapter mode stays.
    EXPECT_THROW(service.SetGameplayImplementation(GameplayImplementationType::Boss), engine::ArgumentException);
    EXPECT_EQ(service.GetCurrentGameplayImplementation(), chapter);
    GameplayModes::SetCurrent(nullptr);
    service.SetGameplayImplementation(GameplayImplementationType::Default);
    EXPECT_EQ(service.GetCurrentGameplayImplementation(), chapter);
  }
  EXPECT_EQ(GameplayModes::Current(), nullptr);  // a gone service leaves no dangling mode
}

TEST_F(GameplayServiceTest, ASwitchExitsTheModeThenEntersTheNewOneWithItsArguments) {
  std::vector<std::string> log;
  RecordingMode* boss = nullptr;
  {
    GameplayService service([&] {
      auto mode = std::make_unique<RecordingMode>();
      mode->log = &log;
      boss = mode.get();
      return mode;
    });
    engine::Task<> init = service.InitializeAsync(nullptr);
    IGameplayImplementation* chapter = service.GetCurrentGameplayImplementation();
    const DefaultGameplayImplementationArgs args;

    service.SetGameplayImplementation(GameplayImplementationType::Boss, &args);
    EXPECT_EQ(service.GetCurrentGameplayImplementation(), boss);
    service.SetGameplayImplementation(GameplayImplementationType::NotDefined);  // exits and re-enters
    // Out of range: the exit has run, the boss mode stays current and is not entered again.
    EXPECT_THROW(service.SetGameplayImplementation(static_cast<GameplayImplementationType>(7)),
                 engine::ArgumentException);
    EXPECT_EQ(service.GetCurrentGameplayImplementation(), boss);
    service.SetGameplayImplementation(GameplayImplementationType::Default, &args);
    EXPECT_EQ(service.GetCurrentGameplayImplementation(), chapter);
    EXPECT_EQ(log, (std::vector<std::string>{"enter with args", "exit", "enter", "exit", "exit"}));
    service.SetGameplayImplementation(GameplayImplementationType::Boss);
  }
  EXPECT_EQ(GameplayModes::Current(), nullptr);  // the boss mode was current when the service went
}

}  // namespace
