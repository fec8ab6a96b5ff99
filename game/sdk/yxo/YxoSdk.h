#pragma once
// The bridge to the publisher's own ad network, whose library is a native
// plug-in: privacy decisions, test and debug switches and free-form extra
// parameters go to the plug-in's static methods through the native bridge,
// and its initialisation starts the extras record (YxoTokenGenerator), which
// feeds the plug-in a summary of the player's ad history.
//
// Without the plug-in's class (the library left out) the lookup logs one
// error and every call does nothing: `IsSdkInitialized` is false and the
// debug summary none. A call the plug-in fails is logged with the "[YxoSdk]"
// tag and the caller goes on.
//
// The game never calls the bridge itself: the publisher SDK's mediation
// adapter initialises it while the SDK starts its ads (`InstallMediationAdapter`).
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/NativeBridge.h"

class YxoTokenGenerator;

class IYxoSdk {
 public:
  virtual ~IYxoSdk() = default;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() = 0;
  virtual void SetHasUserConsent(bool hasUserConsent) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;
  virtual void SetDebugModeEnabled(bool enabled) = 0;
  virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
  virtual void SetExtraParameters(const std::string& json) = 0;
  virtual void SetTestAdsEnabled(bool enabled) = 0;
  virtual std::optional<std::string> LogSdkDebugInfo() = 0;
};

class YxoSdkBase : public IYxoSdk {
 public:
  static constexpr const char* TAG = "[YxoSdk]";
  ~YxoSdkBase() override;
  // Once: starts the extras record, then applies the stored switches. Marked
  // done first, so a failed start is not tried again.
  void Initialize() override;

 protected:
  YxoSdkBase();

 private:
  bool _isInitialized = false;
  std::unique_ptr<YxoTokenGenerator> _tokenGenerator;
};

class YxoSdkAndroid final : public YxoSdkBase {
 public:
  // Looks the plug-in's class up once.
  YxoSdkAndroid();

  bool IsInitialized() override;
  void SetHasUserConsent(bool hasUserConsent) override;
  void SetDoNotSell(bool doNotSell) override;
  // With `enabled`, also asks for every diagnostic ("diagnostic_sampling_percentage" 100).
  void SetDebugModeEnabled(bool enabled) override;
  void SetExtraParameter(const std::string& key, const std::string& value) override;
  void SetExtraParameters(const std::string& json) override;
  void SetTestAdsEnabled(bool enabled) override;
  std::optional<std::string> LogSdkDebugInfo() override;

 private:
  // None without the class or when the call fails (logged).
  std::optional<engine::NativeBridge::Result> Call(const std::string& method,
                                                   const std::vector<engine::NativeBridge::Argument>& arguments = {});

  std::shared_ptr<const engine::NativeBridge::NativeClass> YxoPluginClass;
};

// The facade: every operation forwards to `Instance`.
namespace YxoSdk {
inline constexpr const char* PluginVersion = "1.0.2";
// Made on first use (an engine reset drops it, so each test starts afresh).
IYxoSdk& Instance();
void Initialize();
bool IsSdkInitialized();
void SetHasUserConsent(bool hasUserConsent);
void SetDoNotSell(bool doNotSell);
void SetTestAdsEnabled(bool enabled);
void SetDebugModeEnabled(bool enabled);
void SetExtraParameter(const std::string& key, const std::string& value);
void SetExtraParameters(const std::string& json);
std::optional<std::string> LogSdkDebugInfo();
// Lets the publisher SDK start the bridge when it starts its ads: the ads
// enforcement off, the consent, do-not-sell when its rules apply and consent
// is not given, then `Initialize`.
void InstallMediationAdapter();
}  // namespace YxoSdk

// The bridge's switches in the preferences store (1 = on, anything else off).
namespace YxoPreferences {
inline constexpr const char* TEST_ADS_KEY = "yxo_test_ads_enabled";
inline constexpr const char* DEBUG_MODE_KEY = "yxo_debug_mode_enabled";
bool GetBool(const std::string& key, bool defaultValue = false);
void SetBool(const std::string& key, bool value);
inline bool IsTestAdsEnabled() { return GetBool(TEST_ADS_KEY); }
inline void SetTestAdsEnabled(bool value) { SetBool(TEST_ADS_KEY, value); }
inline bool IsDebugModeEnabled() { return GetBool(DEBUG_MODE_KEY); }
inline void SetDebugModeEnabled(bool value) { SetBool(DEBUG_MODE_KEY, value); }
}  // namespace YxoPreferences
