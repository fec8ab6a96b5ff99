// A build without the debug tools, as players get it: stored tester keys
// open nothing, skip no rewarded video, and the booted game has neither the
// cheat overlay nor the debug console's options, and its main menu runs the
// tutorials.
#ifndef BRASSMOOR_DEBUG_TOOLS
#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "engine/platform/DebugConsole.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/sdk/AccessProcess.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/screens/UIManager.h"

namespace {

class ReleaseGate : public testing_support::BootedMenuTest {
 protected:
  // What a player could write into the preferences file.
  static void StoreTesterKeys() {
    engine::Preferences::SetInt("trustedUser", 1);
    engine::Preferences::SetInt("accessButton", 1);
    engine::Preferences::SetInt("CHEAT_ENABLE_RV", 1);
    engine::Preferences::SetInt("CHEAT_DISABLE_FTUE", 1);
  }
};

TEST_F(ReleaseGate, StoredTesterKeysOpenNothingAndSkipNoVideo) {
  StoreTesterKeys();
  EXPECT_FALSE(AccessProcess::IsTrusted());
  EXPECT_FALSE(AccessProcess::HasAccess());
  bool earned = false;
  OrvanePimentra::ShowRewardedVideo([&](bool watched) { earned = watched; }, "rotating_daily");
  EXPECT_FALSE(earned) << "no video is counted as watched without being shown";
}

TEST_F(ReleaseGate, TheBootedGameHasNoCheatOverlayNorDebugOptions) {
  ASSERT_NO_FATAL_FAILURE(BootIntoMenu(10, &ReleaseGate::StoreTesterKeys));
  ASSERT_NE(UIManager::Instance(), nullptr);
  EXPECT_FALSE(UIManager::Instance()->_cheatOverlay);
  EXPECT_TRUE(engine::DebugConsole::OptionContainers().empty());
  EXPECT_FALSE(engine::DebugConsole::IsInitialized());
}

// The main menu hands the tutorial engine its set although the tester's
// "Disable FTUE" key is stored.
TEST_F(ReleaseGate, TheMainMenuRunsTheTutorialsWithTheFtueKeyStored) {
  ASSERT_NO_FATAL_FAILURE(BootIntoMenu(10, &ReleaseGate::StoreTesterKeys));
  ASSERT_EQ(engine::Preferences::GetInt("CHEAT_DISABLE_FTUE", 0), 1);
  ASSERT_NE(TutorialSystem::Instance(), nullptr);
  EXPECT_EQ(TutorialSystem::FunnelName(), "ftue_default") << "the set handed to the engine";
}

}  // namespace
#endif
