/*
 * Checks the order in which a ModeManager initializes, enters and exits its modes. The test modes
 * append their lifecycle calls to one shared trace, which the fixture points at its own vector
 * before the scene is built. Tests therefore compare whole call sequences, and the active flags
 * beside them.
 */
#include "game/app/modes/ModeManager.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Must be set before StartPlayer, because the initial mode already writes through it while the
// scene is created.
std::vector<std::string>* trace = nullptr;

class Recorded : public Mode {
 public:
  virtual std::string Label() const = 0;

 protected:
  void Initialize() override { trace->push_back("initialize " + Label()); }
  void OnEnterInternal() override { trace->push_back("enter " + Label()); }
  void OnExitInternal() override { trace->push_back("exit " + Label()); }
};
class Menu final : public Recorded {
 public:
  std::string Label() const override { return "menu"; }
};
class Battle final : public Recorded {
 public:
  std::string Label() const override { return "battle"; }
};
class Elsewhere final : public Recorded {
 public:
  std::string Label() const override { return "elsewhere"; }
};

class ModeManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    trace = &calls;
    SceneManager::SetBuildList({{"Main", [this] {
                                   GameObject* root = GameObject::Create("Modes");
                                   menu = GameObject::Create("Menu", &root->GetTransform())->AddComponent<Menu>();
                                   battle = GameObject::Create("Battle", &root->GetTransform())->AddComponent<Battle>();
                                   manager = root->AddComponent<ModeManager>();
                                   // Both modes are handed over, but battle stays uninitialized
                                   // until the first change to it.
                                   manager->SetModes({menu, battle}, menu);
                                 }}});
    StartPlayer();
  }
  void TearDown() override {
    trace = nullptr;
    EngineTest::TearDown();
  }
  std::vector<std::string> calls;
  Menu* menu = nullptr;
  Battle* battle = nullptr;
  ModeManager* manager = nullptr;
};

TEST_F(ModeManagerTest, TheInitialModeIsEnteredAtCreationAndModesInitialiseOnce) {
  EXPECT_EQ(calls, (std::vector<std::string>{"initialize menu", "enter menu"}));
  EXPECT_TRUE(menu->IsActive);
  // The old mode exits before the new one is initialized, and the return to menu adds no second
  // "initialize menu".
  menu->ChangeMode<Battle>();
  battle->ChangeMode<Menu>();
  EXPECT_EQ(calls, (std::vector<std::string>{"initialize menu", "enter menu", "exit menu", "initialize battle",
                                             "enter battle", "exit battle", "enter menu"}));
  EXPECT_EQ(manager->CheatCurrentMode(), menu);
  EXPECT_FALSE(battle->IsActive);
}

TEST_F(ModeManagerTest, AnUnknownModeClassExitsTheCurrentModeAndIsLogged) {
  calls.clear();
  // No object carries an Elsewhere, so the search by type fails after menu has already exited.
  // CheatCurrentMode still returns menu, although its IsActive is false.
  manager->ChangeMode(typeid(Elsewhere));
  EXPECT_EQ(calls, (std::vector<std::string>{"exit menu"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Mode of type Elsewhere not found."));
  EXPECT_FALSE(menu->IsActive);
  EXPECT_EQ(manager->CheatCurrentMode(), menu);
}

}  // namespace
