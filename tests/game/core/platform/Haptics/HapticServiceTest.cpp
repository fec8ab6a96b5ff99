/*
 * Drives the static HapticService and reads the outcome back from what HapticsLibrary recorded:
 * the presets played and the number of stops. A test either lets the first Play choose the player
 * or installs a DefaultHapticPlayer itself, then plays intensities. Player and enabled flag are
 * static, so the fixture resets the engine around every test.
 */
#include "game/core/platform/Haptics/HapticService.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/loop/Player.h"
#include "game/core/platform/Haptics/DefaultHapticPlayer.h"
#include "game/core/platform/Haptics/DisabledHapticPlayer.h"

namespace {

using HapticsLibrary::Preset;

class HapticServiceTest : public ::testing::Test {
 protected:
  // One test leaves the service disabled and the next expects it to play, so within one process
  // neither may see the other's state.
  void SetUp() override { engine::ResetEngine(); }
  void TearDown() override { engine::ResetEngine(); }
};

TEST_F(HapticServiceTest, TheFirstPlayInstallsTheDisabledPlayerEvenWhenDisabled) {
  HapticService::SetEnabled(false);
  HapticService::Play(HapticIntensity::Success);
  EXPECT_NE(dynamic_cast<DisabledHapticPlayer*>(HapticService::Player()), nullptr);
  EXPECT_FALSE(HapticsLibrary::OutputEnabled());
  // Enabling again does not swap the player. The first Play already installed the disabled one, so
  // this second Play still records nothing.
  HapticService::SetEnabled(true);
  HapticService::Play(HapticIntensity::Success);
  EXPECT_TRUE(HapticsLibrary::Recorded().played.empty());
}

TEST_F(HapticServiceTest, TheDefaultPlayerMapsEveryIntensity) {
  HapticService::SetPlayer(std::make_unique<DefaultHapticPlayer>(DefaultHapticPlayer::AdEvents{}));
  // The values are cast in order, so the expected list also pins the enum's numbering: 0 gives
  // LightImpact and 7 gives Failure. The next value, 8, is out of range and throws.
  for (int i = 0; i <= 7; ++i) HapticService::Play(static_cast<HapticIntensity>(i));
  EXPECT_EQ(HapticsLibrary::Recorded().played,
            (std::vector<Preset>{Preset::LightImpact, Preset::SoftImpact, Preset::MediumImpact, Preset::HeavyImpact,
                                 Preset::Selection, Preset::Success, Preset::Warning, Preset::Failure}));
  EXPECT_THROW(HapticService::Play(static_cast<HapticIntensity>(8)), engine::ArgumentOutOfRange);
  HapticService::SetEnabled(false);
  HapticService::Play(HapticIntensity::Strong);
  // Still the 8 entries of the loop: neither the throwing call nor the disabled one was recorded.
  EXPECT_EQ(HapticsLibrary::Recorded().played.size(), 8u);
}

TEST_F(HapticServiceTest, AnAdStopsHapticsUntilItCloses) {
  engine::Event<> interstitialShown, rewardedShown, interstitialClosed, rewardedRewarded;
  // The player receives pointers to these local events, so it must let go of them before they
  // leave scope. The OnLoad call at the end does that.
  HapticService::SetPlayer(std::make_unique<DefaultHapticPlayer>(
      DefaultHapticPlayer::AdEvents{&interstitialShown, &rewardedShown, &interstitialClosed, &rewardedRewarded}));
  interstitialShown.Invoke();
  EXPECT_EQ(HapticsLibrary::Recorded().stops, 1);
  HapticService::Play(HapticIntensity::Success);
  EXPECT_TRUE(HapticsLibrary::Recorded().played.empty());
  interstitialClosed.Invoke();
  HapticService::Play(HapticIntensity::Success);
  EXPECT_EQ(HapticsLibrary::Recorded().played, std::vector<Preset>{Preset::Success});
  HapticService::OnLoad();  // disposes: the subscriptions go
  EXPECT_TRUE(interstitialShown.Empty());
  EXPECT_EQ(HapticService::Player(), nullptr);
}

}  // namespace
