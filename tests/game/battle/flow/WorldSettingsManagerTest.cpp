/*
 * Checks how WorldSettingsManager turns game state, pause and player settings into engine-wide
 * values: the time scale, the mixer volumes, the stored preferences and the target frame rate. The
 * fixture creates a state manager and the settings, gives the settings a mixer and attaches them
 * to the state manager, so that a later SetGameState reaches the time scale. The frame rate test
 * builds the settings component anew for each case, because the rate is set when the component is
 * created.
 */
#include "game/battle/flow/WorldSettingsManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/io/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Screen.h"
#include "support/EngineTest.h"

namespace {

using State = GameStateManager::GameState;

class WorldSettingsManagerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    state = engine::GameObject::Create("State")->AddComponent<GameStateManager>();
    settings = engine::GameObject::Create("Settings")->AddComponent<WorldSettingsManager>();
    settings->_audioMixer = &mixer;
    settings->AttachToGameStateManager(*state);
  }
  engine::AudioMixer mixer;
  GameStateManager* state = nullptr;
  WorldSettingsManager* settings = nullptr;
};

TEST_F(WorldSettingsManagerTest, DoubleSpeedAppliesOnlyInCombat) {
  settings->SetTimescaleStatus(true);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  state->SetGameState(State::Combat);
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  state->SetGameState(State::Store);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // Switches the double speed off again, so the next Combat runs at 1.
  settings->TriggerDoubleTimescale();
  state->SetGameState(State::Combat);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(WorldSettingsManagerTest, PauseStopsTimeOutsideTheMenuAndIsAnnouncedOnce) {
  std::vector<bool> heard;
  auto sub = settings->PausedChanged.Subscribe([&](bool p) { heard.push_back(p); });
  settings->SetPause(true);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // Pregame keeps running
  settings->SetPause(false);
  state->SetGameState(State::Store);
  settings->SetPause(true);
  // A repeated pause is not announced: the five calls of SetPause in this test leave four entries
  // in `heard`.
  settings->SetPause(true);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  state->SetGameState(State::Combat);  // a state change while paused keeps the pause
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  settings->SetPause(false);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
}

TEST_F(WorldSettingsManagerTest, DebugOverrideRulesEveryStateUntilPaused) {
  WorldSettingsManager::DebugOverrideTimescale = true;
  settings->SetBaseTimeScaleSpeed(4);
  for (State s : {State::Store, State::Combat, State::Transition}) {
    state->SetGameState(s);
    // The override replaces the rule for each state, so Combat runs at 4 like the others.
    EXPECT_EQ(engine::Time::timeScale(), 4.0f);
  }
  settings->SetPause(true);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(WorldSettingsManagerTest, LevelsAreClampedStoredAndSentInDecibels) {
  float db = 1;
  settings->SetSFXVolumeLevel(0);
  // Level 0 has no finite value in decibels, so it is raised to 0.0001: 20 * log10(0.0001) = -80
  // dB. At the upper end 1.5 is cut to 1, which is 0 dB.
  EXPECT_FLOAT_EQ(WorldSettingsManager::SFXLevel, 0.0001f);
  ASSERT_TRUE(mixer.GetFloat("SfxVolume", db));
  EXPECT_NEAR(db, -80.0f, 1e-3f);
  settings->SetMusicVolumeLevel(1.5f);
  EXPECT_EQ(engine::Preferences::GetFloat("MusicLevel"), 1.0f);
  ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
  EXPECT_EQ(db, 0.0f);
  settings->SetHapticActivationStatus(false);
  // The default passed here is 1, so reading 0 proves that the value was stored.
  EXPECT_EQ(engine::Preferences::GetInt("HapticEnabled", 1), 0);
}

// Set once per process, from the screen: its refresh rate in whole hertz, at
// most 60. A rate the screen cannot give is logged and the game runs at 60.
TEST_F(WorldSettingsManagerTest, TheTargetFrameRateFollowsTheScreenUpTo60) {
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);  // the headless screen's 60 / 1
  struct Case {
    uint32_t numerator, denominator;
    int32_t fps;
    bool logged;
  };
  // The rate is cut to whole hertz: 59940 / 1000 = 59.94 gives 59. 1 / 2 comes to 0 hertz and a
  // denominator of 0 gives no rate, so both are logged and fall back to 60, while 120 and 144 are
  // capped without a log entry.
  for (const Case& c : {Case{30, 1, 30, false}, Case{60, 1, 60, false}, Case{120, 1, 60, false},
                        Case{144, 1, 60, false}, Case{59940, 1000, 59, false}, Case{60, 0, 60, true},
                        Case{0, 0, 60, true}, Case{1, 2, 60, true}}) {
    engine::Object::Destroy(&settings->GetGameObject());
    Frame();
    log.Clear();
    engine::Screen::SetRefreshRate({c.numerator, c.denominator});
    // Without clearing this static flag the new component would keep the rate of the case before.
    // The log is cleared above for the same reason, so that an error found belongs to this case.
    WorldSettingsManager::HasInitialized = false;
    settings = engine::GameObject::Create("Settings")->AddComponent<WorldSettingsManager>();
    EXPECT_EQ(engine::Time::targetFrameRate(), c.fps) << c.numerator << "/" << c.denominator;
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "refresh rate"), c.logged) << c.numerator << "/" << c.denominator;
  }
  engine::Object::Destroy(&settings->GetGameObject());
  Frame();
  engine::Screen::SetRefreshRate({30, 1});  // only the process's first initialisation counts
  engine::GameObject::Create("Settings")->AddComponent<WorldSettingsManager>();
  // The flag is still set from the last case, so the 30 Hz screen is not read and that case's 60
  // stays.
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

}  // namespace
