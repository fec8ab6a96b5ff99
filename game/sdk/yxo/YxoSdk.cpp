/*
 * Forwards the facade's calls to one lazily made bridge object, which turns them into static calls
 * on the plug-in's Java class. The mediation adapter is the way in: it sends the privacy choices
 * and then initialises the bridge. Initialising starts the token generator, which itself calls
 * back through the facade to send its extras, so both directions share the same instance.
 */
#include "game/sdk/yxo/YxoSdk.h"

#include <exception>

#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/platform/AdNetworkPlugin.h"
#include "engine/platform/PublisherSdk.h"
#include "game/sdk/yxo/YxoTokenGenerator.h"

namespace {

void LogFailure(const std::exception& error) {
  engine::Log::Error(std::string(YxoSdkBase::TAG) + ": " + error.what());
}

std::unique_ptr<IYxoSdk>& InstanceSlot() {
  static std::unique_ptr<IYxoSdk> instance;
  // The comma expression exists to give the static a value: its initialiser runs once, so the
  // reset hook is registered once however often the slot is read.
  static const bool hooked = (engine::AddResetHook([] { instance.reset(); }), true);
  (void)hooked;
  return instance;
}

std::unique_ptr<IYxoSdk> CreateInstance() { return std::make_unique<YxoSdkAndroid>(); }

}  // namespace

// The constructor and destructor are defined here because the header only forward-declares
// `YxoTokenGenerator`, and a `unique_ptr` needs the complete type to destroy it.
YxoSdkBase::YxoSdkBase() = default;
YxoSdkBase::~YxoSdkBase() = default;

void YxoSdkBase::Initialize() {
  if (_isInitialized) return;
  _isInitialized = true;
  try {
    _tokenGenerator = std::make_unique<YxoTokenGenerator>();
    // `Start` sends the first extras through the facade before the two switches below are applied.
    // It catches standard exceptions itself, so the switches are still applied after such a
    // failure.
    _tokenGenerator->Start();
    YxoSdk::SetTestAdsEnabled(YxoPreferences::IsTestAdsEnabled());
    YxoSdk::SetDebugModeEnabled(YxoPreferences::IsDebugModeEnabled());
  } catch (const std::exception& error) {
    LogFailure(error);
  }
}

YxoSdkAndroid::YxoSdkAndroid() {
  try {
    // If the lookup throws, the pointer stays null, and `Call` takes that as a plug-in that is
    // absent.
    YxoPluginClass = engine::NativeBridge::FindClass(engine::AdNetworkPlugin::kClassName);
  } catch (const std::exception& error) {
    LogFailure(error);
  }
}

// The plug-in calls in this class all pass through here, so standard exceptions from the bridge
// stop at this point. Setters ignore the result; the two queries have to handle `nullopt`.
std::optional<engine::NativeBridge::Result> YxoSdkAndroid::Call(
    const std::string& method, const std::vector<engine::NativeBridge::Argument>& arguments) {
  if (!YxoPluginClass) return std::nullopt;
  try {
    return YxoPluginClass->CallStatic(method, arguments);
  } catch (const std::exception& error) {
    LogFailure(error);
    return std::nullopt;
  }
}

bool YxoSdkAndroid::IsInitialized() {
  auto result = Call("isInitialized");
  // The type is checked before `std::get`, which would throw on a result of another type. Such a
  // result, like a failed call, counts as not initialised.
  return result && std::holds_alternative<bool>(*result) && std::get<bool>(*result);
}

void YxoSdkAndroid::SetHasUserConsent(bool hasUserConsent) { Call("setHasUserConsent", {hasUserConsent}); }
void YxoSdkAndroid::SetDoNotSell(bool doNotSell) { Call("setDoNotSell", {doNotSell}); }

void YxoSdkAndroid::SetDebugModeEnabled(bool enabled) {
  Call("setVerboseLogging", {enabled});
  // The sampling parameter is sent only when switching on; switching off sends just the logging
  // flag.
  if (enabled) SetExtraParameter("diagnostic_sampling_percentage", "100");
}

void YxoSdkAndroid::SetExtraParameter(const std::string& key, const std::string& value) {
  Call("setExtraParameter", {key, value});
}

void YxoSdkAndroid::SetExtraParameters(const std::string& json) { Call("setExtraParameters", {json}); }
void YxoSdkAndroid::SetTestAdsEnabled(bool enabled) { Call("setTestMode", {enabled}); }

std::optional<std::string> YxoSdkAndroid::LogSdkDebugInfo() {
  auto result = Call("logSdkDebugInfo");
  if (!result || !std::holds_alternative<std::string>(*result)) return std::nullopt;
  return std::get<std::string>(*result);
}

namespace YxoSdk {

IYxoSdk& Instance() {
  auto& instance = InstanceSlot();
  if (!instance) instance = CreateInstance();
  return *instance;
}

void Initialize() { Instance().Initialize(); }
bool IsSdkInitialized() { return Instance().IsInitialized(); }
void SetHasUserConsent(bool hasUserConsent) { Instance().SetHasUserConsent(hasUserConsent); }
void SetDoNotSell(bool doNotSell) { Instance().SetDoNotSell(doNotSell); }
void SetTestAdsEnabled(bool enabled) { Instance().SetTestAdsEnabled(enabled); }
void SetDebugModeEnabled(bool enabled) { Instance().SetDebugModeEnabled(enabled); }
void SetExtraParameter(const std::string& key, const std::string& value) { Instance().SetExtraParameter(key, value); }
void SetExtraParameters(const std::string& json) { Instance().SetExtraParameters(json); }
std::optional<std::string> LogSdkDebugInfo() { return Instance().LogSdkDebugInfo(); }

void InstallMediationAdapter() {
  // The order matters: consent and do-not-sell reach the plug-in before `Initialize` sends the
  // first extras. If the callback runs again the privacy values are sent afresh, while
  // `Initialize` returns at once.
  engine::PublisherSdk::SetMediationAdapter([](bool hasConsent, bool doNotSellApplies) {
    SetExtraParameter("ads_enforcement", "false");
    SetHasUserConsent(hasConsent);
    // Consent overrides the do-not-sell rules: when they apply, the flag is true without consent
    // and false with it. When they don't apply it is false either way.
    SetDoNotSell(doNotSellApplies && !hasConsent);
    Initialize();
  });
}

}  // namespace YxoSdk

namespace YxoPreferences {
bool GetBool(const std::string& key, bool defaultValue) {
  // The default is turned into 1 or 0 so that a missing key passes the same comparison as a stored
  // one. A stored 2 reads as false.
  return engine::Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void SetBool(const std::string& key, bool value) { engine::Preferences::SetInt(key, value ? 1 : 0); }
}  // namespace YxoPreferences
