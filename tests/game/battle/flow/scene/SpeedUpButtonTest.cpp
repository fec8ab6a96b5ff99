// The battle's double-speed button: lit only in a fight, its looks following
// the double-speed switch that its presses toggle.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "game/battle/flow/WorldSettingsManager.h"
#include "game/battle/flow/scene/SpeedUpButtonActivationController.h"
#include "support/EngineTest.h"

using engine::GameObject;
using State = GameStateManager::GameState;

namespace {

// The double-speed flag is static and outlives the objects of a test, so the fixture clears it
// both before and after; left at true, it would carry a switched-on double speed into the next
// test.
class SpeedUpButtonTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    WorldSettingsManager::DoubleSpeedActive = false;
    state = GameObject::Create("State")->AddComponent<GameStateManager>();
    settings = GameObject::Create("Settings")->AddComponent<WorldSettingsManager>();
    settings->_audioMixer = &mixer;
    settings->AttachToGameStateManager(*state);
  }
  void TearDown() override {
    WorldSettingsManager::DoubleSpeedActive = false;
    EngineTest::TearDown();
  }
  // Builds the button on an inactive object, so that its roots, animator and Button are all
  // assigned before activation, and then runs a frame. A test that cares about the state the
  // button finds at its start must set that state before calling this.
  SpeedUpButtonActivationController* MakeButton() {
    GameObject* go = GameObject::Create("SpeedUp");
    go->SetActive(false);
    auto* button = go->AddComponent<SpeedUpButtonActivationController>();
    button->activeRoot = GameObject::Create("On", &go->GetTransform());
    button->inactiveRoot = GameObject::Create("Off", &go->GetTransform());
    button->anim = go->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"Active", engine::AnimatorParameterType::Bool}};
    controller->states = {{"Idle", {"idle", 1, true, {}}, 1}};
    button->anim->SetController(controller);
    button->_button = go->AddComponent<engine::Button>();
    go->SetActive(true);
    Frame();  // it starts
    return button;
  }
  static bool ShowsOn(SpeedUpButtonActivationController* button) {
    // Exactly one of the two roots may be active, so each look taken through this helper also
    // checks that they are not both shown or both hidden.
    EXPECT_NE(button->activeRoot->ActiveSelf(), button->inactiveRoot->ActiveSelf());
    return button->activeRoot->ActiveSelf();
  }

  engine::AudioMixer mixer;
  GameStateManager* state = nullptr;
  WorldSettingsManager* settings = nullptr;
};

TEST_F(SpeedUpButtonTest, TheButtonIsLitInAFightOnly) {
  state->SetGameState(State::Pregame);
  SpeedUpButtonActivationController* button = MakeButton();
  // Store comes both before and after Combat: the first shows that leaving Pregame is not enough
  // to light the button, the second that the light goes out again once the fight is over.
  for (auto [s, lit] : {std::pair{State::Pregame, false}, std::pair{State::Store, false},
                        std::pair{State::Combat, true}, std::pair{State::Store, false}}) {
    state->SetGameState(s);
    EXPECT_EQ(button->IsLit(), lit) << static_cast<int>(s);
  }
}

// No state change follows the creation of the button here, so it has to take its light from the
// state already in force.
TEST_F(SpeedUpButtonTest, AButtonCreatedDuringAFightIsLitAtOnce) {
  state->SetGameState(State::Combat);
  EXPECT_TRUE(MakeButton()->IsLit());
}

TEST_F(SpeedUpButtonTest, TwoPressesSwitchDoubleSpeedOnAndOffWithTheLooksFollowing) {
  state->SetGameState(State::Combat);
  SpeedUpButtonActivationController* button = MakeButton();
  EXPECT_FALSE(ShowsOn(button));
  button->_button->onClick.Invoke();
  EXPECT_TRUE(WorldSettingsManager::DoubleSpeedActive);
  EXPECT_TRUE(ShowsOn(button));
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  button->_button->onClick.Invoke();
  EXPECT_FALSE(WorldSettingsManager::DoubleSpeedActive);
  EXPECT_FALSE(ShowsOn(button));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
