/*
 * Runs the YxoSdk bridge against the engine's ad network plugin and checks which plugin methods it
 * calls, in what order and with what arguments. StartSdk installs the bridge's adapter and then
 * configures the publisher SDK, whose ad start-up initializes the bridge. The plugin's calls
 * collect in one shared list, which CallTexts turns into comparable text. Other tests remove or
 * replace the plugin class in the native bridge, to show that failures end in the log and not in
 * the caller.
 */
#include "game/sdk/yxo/YxoSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Preferences.h"
#include "engine/platform/AdNetworkPlugin.h"
#include "engine/platform/PublisherSdk.h"
#include "support/EngineTest.h"

namespace {

using engine::AdNetworkPlugin::Calls;

// A call as text: "setHasUserConsent(true)", the extras record as "{...}".
std::vector<std::string> CallTexts() {
  std::vector<std::string> texts;
  for (const auto& call : Calls()) {
    std::string text = call.method + "(";
    for (size_t i = 0; i < call.arguments.size(); ++i) {
      if (i) text += ",";
      const auto& argument = call.arguments[i];
      // An argument that is not a bool must be a string, or std::get throws. The extras record is
      // shortened because its content varies from run to run.
      if (std::holds_alternative<bool>(argument))
        text += std::get<bool>(argument) ? "true" : "false";
      else
        text += call.method == "setExtraParameters" ? "{...}" : std::get<std::string>(argument);
    }
    texts.push_back(text + ")");
  }
  return texts;
}

class YxoSdkTest : public testing_support::EngineTest {
 protected:
  // The SDK starts its ads with the bridge's adapter, as the game does.
  void StartSdk(bool consent, bool doNotSellApplies) {
    YxoSdk::InstallMediationAdapter();
    engine::PublisherSdk::Settings settings;
    // Start-up is finished when Configure returns, so tests can read the calls without running
    // frames.
    settings.initFrames = 0;
    settings.result.AdsConsentGranted = consent;
    settings.doNotSellApplies = doNotSellApplies;
    settings.ads.interstitial.fill = settings.ads.rewarded.fill = false;
    engine::PublisherSdk::Configure(settings);
  }
};

TEST_F(YxoSdkTest, StartUpCallsThePluginInOrderWithTheStoredSwitches) {
  // Do-not-sell is sent as true only when it applies and consent was refused, as in the second
  // case. Stored debug 1 turns on verbose logging and adds the sampling call.
  struct Case {
    int32_t storedDebug;
    bool consent, doNotSellApplies;
    std::vector<std::string> calls;
  } cases[] = {
      {1, true, true,
       {"setExtraParameter(ads_enforcement,false)", "setHasUserConsent(true)", "setDoNotSell(false)",
        "setExtraParameters({...})", "setTestMode(false)", "setVerboseLogging(true)",
        "setExtraParameter(diagnostic_sampling_percentage,100)"}},
      {0, false, true,
       {"setExtraParameter(ads_enforcement,false)", "setHasUserConsent(false)", "setDoNotSell(true)",
        "setExtraParameters({...})", "setTestMode(false)", "setVerboseLogging(false)"}},
      // Only 1 is on.
      {2, false, false,
       {"setExtraParameter(ads_enforcement,false)", "setHasUserConsent(false)", "setDoNotSell(false)",
        "setExtraParameters({...})", "setTestMode(false)", "setVerboseLogging(false)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedDebug);
    // The reset empties the call list and the preferences, so each case is compared with its own
    // start-up only. It also drops the test clock, and the debug switch must be stored before
    // start-up reads it.
    engine::ResetEngine();
    engine::Time::SetClock(&clock);
    engine::Preferences::SetInt(YxoPreferences::DEBUG_MODE_KEY, c.storedDebug);
    StartSdk(c.consent, c.doNotSellApplies);
    EXPECT_EQ(CallTexts(), c.calls);
    EXPECT_TRUE(YxoSdk::IsSdkInitialized());
  }
}

TEST_F(YxoSdkTest, ASecondInitializeStartsNoSecondExtrasRecord) {
  StartSdk(true, false);
  YxoSdk::Initialize();
  size_t extras = 0;
  for (const auto& call : Calls()) extras += call.method == "setExtraParameters";
  EXPECT_EQ(extras, 1u);
}

TEST_F(YxoSdkTest, WithoutThePluginOneErrorIsLoggedAndEveryCallDoesNothing) {
  engine::NativeBridge::RemoveClass(engine::AdNetworkPlugin::kClassName);
  StartSdk(true, false);
  YxoSdk::SetTestAdsEnabled(true);
  EXPECT_FALSE(YxoSdk::IsSdkInitialized());
  EXPECT_EQ(YxoSdk::LogSdkDebugInfo(), std::nullopt);
  // Start-up and the three calls after it all meet the missing class, but it is reported once.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[YxoSdk]: java.lang.ClassNotFoundException"));
  EXPECT_TRUE(Calls().empty());
}

TEST_F(YxoSdkTest, AFailingPluginCallIsLoggedAndTheCallerGoesOn) {
  // This replacement class has a single method, and that one throws. Each failing call then logs
  // its own error and gives the caller a plain result, here false.
  engine::NativeBridge::RegisterClass(engine::AdNetworkPlugin::kClassName,
                                      {{"isInitialized", [](const auto&) -> engine::NativeBridge::Result {
                                          throw engine::NativeBridge::NativeException("plugin crashed");
                                        }}});
  EXPECT_FALSE(YxoSdk::IsSdkInitialized());
  YxoSdk::SetDoNotSell(true);  // a method the class lacks
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[YxoSdk]: plugin crashed"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[YxoSdk]: java.lang.NoSuchMethodError"));
}

TEST_F(YxoSdkTest, TheDebugSummaryAndTheSwitchesReachThePlugin) {
  YxoPreferences::SetTestAdsEnabled(true);
  EXPECT_EQ(engine::Preferences::GetInt("yxo_test_ads_enabled"), 1);
  EXPECT_TRUE(YxoPreferences::IsTestAdsEnabled());
  // The stored switch does not reach the plugin by itself; the caller passes it on.
  YxoSdk::SetTestAdsEnabled(YxoPreferences::IsTestAdsEnabled());
  auto summary = YxoSdk::LogSdkDebugInfo();
  ASSERT_TRUE(summary);
  EXPECT_NE(summary->find("testMode=true"), std::string::npos);
}

}  // namespace
