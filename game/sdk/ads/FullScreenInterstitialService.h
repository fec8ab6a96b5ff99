#pragma once
// The game's one door to interstitial ads. Each request names its trigger;
// the service tests, in a fixed order, whether an ad may be offered (the
// master switch, the SDK's pacing, the trigger's switch, the conditions gate
// with its saved latch, the excluded waves), then blocks input under the
// trigger id, asks the SDK for the ad and races its answer against a
// time-out. Every request answers its callback exactly once and leaves the
// input free when it ends, whatever fails on the way.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/time/DateTime.h"
#include "game/kernel/Interfaces.h"
#include "game/core/ads/FullScreenInterstitialRules.h"

class FullScreenInterstitialService final : public Interfaces::IService, public IPostInitialization {
 public:
  // The SDK's answer is awaited this long, the wait before the show included.
  static constexpr int32_t kInterstitialTimeoutMs = 3000;

  std::string Name() const override { return "FullScreenInterstitialService"; }
  bool IsInitialized() const override { return _isInitialized; }
  // Takes the first-launch date the SDK recorded, once per process.
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  // Reads the remote record and computes the install age.
  engine::Task<> PostInitializeAsync() override;

  // The request. The task is true when the ad was shown (or its pre-ad popup
  // opened), false otherwise; `onComplete` (may be empty) hears the ad's
  // outcome once. A request before post-initialisation fails.
  engine::Task<bool> ShowInterstitialAsync(std::string triggerId, std::function<void(bool)> onComplete,
                                           bool evaluateExcludedWaves);
  // The SDK's answer, or false with the time-out event when none came in time;
  // an answer after the time-out changes nothing.
  engine::Task<bool> ShowInterstitialWithTimeoutAsync(std::string triggerId);
  // Waits the record's delay, then shows the ad when one is loaded; false at
  // once (to `onComplete` too) when none is.
  engine::Task<bool> ShowInterstitialInternalAsync(std::function<void(bool)> onComplete);
#ifdef BRASSMOOR_DEBUG_TOOLS
  // The testers' variant: the same, except that the SDK's answer reaches
  // `onComplete` only on an even draw of the shared generator, so about half
  // the shown ads end by the time-out.
  engine::Task<bool> Cheat_ShowInterstitialInternalAsync(std::function<void(bool)> onComplete);
#endif
  // The pre-ad popup's cooldown over the saved record; the once-only cooldown
  // (-1) records its one grant.
  bool ShouldShowPreFsPopUp();
  // Hours since the first launch on the trusted clock; unchanged (with a
  // warning) when the SDK has no first-launch date.
  void CalculateInstallAge();
  double InstallAgeHours = 0;

  // True when the record is loaded and interstitials are switched on.
  bool IsEnabled() const { return _rules && _rules->Config().Enabled; }
  // Null until post-initialisation.
  const FullScreenInterstitialRules* Rules() const { return _rules ? &*_rules : nullptr; }
  // Whether a request has once passed the conditions gate (false before the
  // record is loaded).
  bool AllConditionsSatisfied() const;

  // The remove-ads buttons: the store purchase is started by the button's
  // purchase control, and the store's processing popup covers the screen
  // until that purchase concludes (granted, failed, cancelled or timed out).
  void OnRemoveAdsButtonClicked();

 private:
  // Requests under one trigger id may overlap: the input token is taken by the
  // first and released by the last, so one ending never frees another's input.
  void HoldInput(const std::string& triggerId);
  void ReleaseInput(const std::string& triggerId);
  // Opens the pre-ad popup whose buttons answer the request later; false
  // when no popup opened.
  engine::Task<bool> OpenPreFsPopUpAsync(std::string triggerId, std::function<void(bool)> onComplete);
  // The ad (after the ad-break popup's wait when asked), answered once.
  engine::Task<bool> PlayAdAsync(std::string triggerId, std::function<void(bool)> onComplete, bool adBreak);
  // Calls the caller's callback, then `beforeRelease`, then frees the input
  // held for the request, even when the callback throws.
  void Answer(const std::string& triggerId, const std::function<void(bool)>& onComplete, bool shown,
              const std::function<void()>& beforeRelease = {});
  FullScreenInterstitialContext ReadContext() const;
  // Waits the record's delay, then hands `toSdk` to the SDK when an ad is
  // loaded, or tells `onComplete` false at once when none is.
  engine::Task<bool> ShowLoadedInterstitialAsync(std::function<void(bool)> onComplete,
                                                 std::function<void(bool)> toSdk);

  bool _isInitialized = false;
  std::optional<engine::DateTime> _firstAppLaunchDate;
  std::optional<FullScreenInterstitialRules> _rules;
  std::map<std::string, int32_t> _openRequests;
  // Whether the remove-ads flow's processing popup is still up.
  std::shared_ptr<bool> _processingShown;
};

namespace FullScreenInterstitialServiceExtensions {
// The registered service; null without a context or without the service.
FullScreenInterstitialService* GetFullScreenInterstitialService();
}  // namespace FullScreenInterstitialServiceExtensions
