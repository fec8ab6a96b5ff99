/*
 * Checks the registry that lets code call platform classes by name with variant arguments and
 * results. A test looks up a class, calls static methods through the handle and unpacks the result
 * with the type it expects. Lookups and calls that can't be served end in NativeException, and the
 * built-in ad plugin also keeps a record of its calls.
 */
#include "engine/platform/NativeBridge.h"

#include <gtest/gtest.h>

#include "engine/platform/AdNetworkPlugin.h"

#include "support/EngineTest.h"

namespace {

using namespace engine;

class NativeBridgeTest : public testing_support::EngineTest {};

TEST_F(NativeBridgeTest, AClassIsFoundByNameAndAnAbsentOneOrMethodThrows) {
  NativeBridge::RegisterClass("com.example.Echo", {{"echo", [](const std::vector<NativeBridge::Argument>& a) {
                                                      return NativeBridge::Result(std::get<std::string>(a.at(0)));
                                                    }}});
  auto echo = NativeBridge::FindClass("com.example.Echo");
  EXPECT_EQ(std::get<std::string>(echo->CallStatic("echo", {std::string("hi")})), "hi");
  EXPECT_THROW(echo->CallStatic("shout"), NativeBridge::NativeException);
  EXPECT_THROW(NativeBridge::FindClass("com.example.Missing"), NativeBridge::NativeException);
  // A handle outlives its class's removal; a new lookup does not find it.
  NativeBridge::RemoveClass("com.example.Echo");
  EXPECT_EQ(std::get<std::string>(echo->CallStatic("echo", {std::string("still")})), "still");
  EXPECT_THROW(NativeBridge::FindClass("com.example.Echo"), NativeBridge::NativeException);
}

TEST_F(NativeBridgeTest, TheAdNetworkPluginIsBuiltInAgainAfterAResetAndRecordsItsCalls) {
  // Taken out first, so that finding it afterwards proves the reset registered it again.
  NativeBridge::RemoveClass(AdNetworkPlugin::kClassName);
  ResetEngine();
  auto plugin = NativeBridge::FindClass(AdNetworkPlugin::kClassName);
  EXPECT_TRUE(std::get<bool>(plugin->CallStatic("isInitialized")));
  plugin->CallStatic("setTestMode", {true});
  plugin->CallStatic("setExtraParameters", {std::string(R"({"a":1})")});
  // An argument of the wrong type is reported as NativeException, the same type as for an absent
  // class or method.
  EXPECT_THROW(plugin->CallStatic("setTestMode", {std::string("yes")}), NativeBridge::NativeException);
  // Counts isInitialized, both setTestMode calls and setExtraParameters, so the rejected call is
  // recorded too.
  EXPECT_EQ(AdNetworkPlugin::Calls().size(), 4u);
  EXPECT_EQ(AdNetworkPlugin::Calls()[1].method, "setTestMode");
  EXPECT_EQ(AdNetworkPlugin::LastExtras(), R"({"a":1})");
  const std::string summary = std::get<std::string>(plugin->CallStatic("logSdkDebugInfo"));
  // Test mode is still true: the rejected call did not change it.
  EXPECT_NE(summary.find("testMode=true"), std::string::npos);
}

}  // namespace
