// The SDK debugger: opening it makes the device a tester's, and the game's
// pages in it reach the ad network's plug-in and the live-ops client.
#ifdef BRASSMOOR_DEBUG_TOOLS
#include "game/debug/sdk/Debugger.h"

#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "engine/platform/AdNetworkPlugin.h"
#include "engine/platform/Clipboard.h"
#include "game/sdk/AccessProcess.h"
#include "game/sdk/yxo/YxoSdk.h"
#include "support/EngineTest.h"

namespace {

using Debugger::DebuggerCanvas;

class SdkDebuggerTest : public testing_support::EngineTest {};

TEST_F(SdkDebuggerTest, OpeningTheDebuggerMakesTheDeviceATestersForGood) {
  // A fresh start must not be trusted, or the checks after TryOpen would prove nothing.
  EXPECT_FALSE(AccessProcess::IsTrusted());
  Debugger::TryOpen();
  EXPECT_TRUE(DebuggerCanvas::Instance().IsOpen()) << "a build with the debug tools opens at once";
  EXPECT_TRUE(AccessProcess::IsTrusted() && AccessProcess::HasAccess());
  // Read from the preferences and not from AccessProcess, since only the stored values outlast the
  // process.
  EXPECT_EQ(engine::Preferences::GetInt("trustedUser", 0), 1) << "stored for later starts";
  EXPECT_EQ(engine::Preferences::GetInt("accessButton", 0), 1);
  std::vector<std::string> titles;
  for (const auto& page : DebuggerCanvas::Instance().Pages()) titles.push_back(page.screen.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Yxo Debugger", "OrvaneLive"}));
}

// The switches show what is stored, take effect in the plug-in at once and
// are read again each time the page shows.
TEST_F(SdkDebuggerTest, TheAdNetworkPageSwitchesThePluginAndKeepsTheSwitches) {
  // Stored before the page is shown, because the page takes its switches from the preferences when
  // it is built.
  YxoPreferences::SetDebugModeEnabled(true);
  Debugger::Screen* page = DebuggerCanvas::Instance().ShowPage("Yxo Debugger");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->Find("Yxo Initialized"));
  // The SDK's state is not fixed by this test, so the row is compared with what the SDK itself
  // reports.
  EXPECT_EQ(page->Find("Yxo Initialized")->value, YxoSdk::IsSdkInitialized() ? "Yes" : "No");
  EXPECT_FALSE(page->Find("Enable Test Ads")->isOn);
  EXPECT_TRUE(page->Find("Enable Debug Mode")->isOn);

  page->Switch("Enable Test Ads", true);
  EXPECT_TRUE(YxoPreferences::IsTestAdsEnabled());
  const auto& calls = engine::AdNetworkPlugin::Calls();
  ASSERT_FALSE(calls.empty());
  // Only the last call is checked, as the plug-in may have been called before the switch.
  EXPECT_EQ(calls.back().method, "setTestMode");
  ASSERT_EQ(calls.back().arguments.size(), 1u);
  EXPECT_TRUE(std::get<bool>(calls.back().arguments[0])) << "at once";
  // Changed behind the page's back. The page is asked for again and the pointer taken anew, since
  // showing it builds its widgets again; the count of six below shows that the old ones were not
  // kept beside the new.
  YxoPreferences::SetDebugModeEnabled(false);
  page = DebuggerCanvas::Instance().ShowPage("Yxo Debugger");
  EXPECT_TRUE(page->Find("Enable Test Ads")->isOn);
  EXPECT_FALSE(page->Find("Enable Debug Mode")->isOn) << "built again from the stored switches";
  EXPECT_EQ(page->Widgets().size(), 6u);

  page->Tap("Copy Debug Info");
  EXPECT_NE(engine::Clipboard::GetText().find("testMode=true"), std::string::npos) << engine::Clipboard::GetText();
}

TEST_F(SdkDebuggerTest, TheLiveOpsPageWaitsForTheClient) {
  Debugger::Screen* page = DebuggerCanvas::Instance().ShowPage("OrvaneLive");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->image, "orvanelivelogo");
  // This test never starts the client, so the page offers a disabled notice in place of the button
  // that opens the screen.
  auto* waiting = page->Find("!!! OrvaneLive hasn't been initialized");
  ASSERT_NE(waiting, nullptr);
  EXPECT_FALSE(waiting->Interactable());
  EXPECT_EQ(page->Find("Open OrvaneLive Debugger"), nullptr);
}

}  // namespace
#endif
