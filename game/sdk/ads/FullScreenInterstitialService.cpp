/*
 * Decides whether a trigger may show an interstitial and carries each accepted request to a single
 * answer. ShowInterstitialAsync goes through the gates, holds the input and then either leaves the
 * request with the pre-ad popup or plays the ad; both routes end in Answer, which calls the caller
 * back and frees the input. The saved record holds the passed gate and the popup's history, which
 * later requests read. PostInitializeAsync must have run first, since it creates the rules, and it
 * needs the launch date that InitializeAsync reads.
 */
#include "game/sdk/ads/FullScreenInterstitialService.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/core/Exceptions.h"
#include "engine/io/Preferences.h"
#include "engine/random/Random.h"
#include "engine/text/NumberFormat.h"
#include "game/ui/views/UIService.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/time/Realtime.h"
#include "game/data/CairnManager.h"
#include "game/data/records/AdsSave.h"
#include "game/data/records/ProgressRecords.h"
#include "game/shop/purchase/IAPProcessingPopup.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/kernel/ContextLookup.h"
#include "game/kernel/IInputBlocker.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/SdkAnalytics.h"
#include "game/sdk/ads/AdPopUps.h"
#include "game/core/ads/AdsLogger.h"

namespace {

constexpr const char* kTag = "FullScreenInterstitialService";

std::string Bool(bool value) { return value ? "True" : "False"; }

// Throws when the record is missing because the request path writes to it. AllConditionsSatisfied
// looks the record up itself and answers false instead, so a view can ask at any time.
FullScreenInterstitialSaveData& SaveData() {
  FullScreenInterstitialSaveData* save = CairnManager::Find<FullScreenInterstitialSaveData>();
  if (!save) throw engine::InvalidOperation("The interstitial record is not loaded.");
  return *save;
}

engine::Task<bool> FalseAfter(int32_t milliseconds) {
  co_await engine::Delay(milliseconds);
  co_return false;
}

}  // namespace

engine::Task<> FullScreenInterstitialService::InitializeAsync(IInitializeData*) {
  // Only the first call reads the date; a repeated initialisation keeps it.
  if (!_isInitialized) _firstAppLaunchDate = AnalyticsStorageHelper::GetFirstAppLaunchDate();
  _isInitialized = true;
  co_return;
}

engine::Task<> FullScreenInterstitialService::PostInitializeAsync() {
  _rules.emplace(RemoteConfigServiceExtension::GetRemoteConfiguration<FullScreenInterstitialRemoteConfig>());
  CalculateInstallAge();
  co_return;
}

void FullScreenInterstitialService::CalculateInstallAge() {
  // Without the date, InstallAgeHours keeps the value it had.
  if (!_firstAppLaunchDate) {
    AdsLogger().LogWarning("First app launch date not found, can't calculate install age", kTag);
    return;
  }
  InstallAgeHours = (Realtime::UtcNow() - *_firstAppLaunchDate).TotalHours();
}

// The stored indexes start at 0 and the rules count from 1: SceneOn 0, Level 4 and FightIndex 2
// become chapter 1, mission 5, wave 3. A missing record counts as index 0. Part hours are cut off,
// so 47.9 hours is 47.
FullScreenInterstitialContext FullScreenInterstitialService::ReadContext() const {
  const GameParams* params = CairnManager::Find<GameParams>();
  const GameVariables* variables = CairnManager::Find<GameVariables>();
  // A quest claim or the settings menu may ask outside a battle: wave 1 then.
  const GameProgressManager* progress = GameProgressManager::Instance();
  FullScreenInterstitialContext context;
  context.InstallAgeHours = static_cast<int32_t>(std::trunc(InstallAgeHours));
  context.Chapter = (params ? params->SceneOn : 0) + 1;
  context.Mission = (variables ? variables->Level : 0) + 1;
  context.Wave = (progress ? progress->FightIndex : 0) + 1;
  return context;
}

// The callback carries the outcome; the returned value is weaker, as true may only mean that the
// pre-ad popup opened and the answer is still to come. Refusals by the gates answer before any
// input is held, so they have nothing to release.
engine::Task<bool> FullScreenInterstitialService::ShowInterstitialAsync(std::string triggerId,
                                                                       std::function<void(bool)> onComplete,
                                                                       bool evaluateExcludedWaves) {
  if (!_rules) throw engine::InvalidOperation("The interstitial service is asked before its post-initialisation.");
  const FullScreenInterstitialRemoteConfig& config = _rules->Config();
  // Holds onComplete by reference, which works because the parameter lives in the coroutine's
  // frame and is moved away only in the last statement, after the last possible decline.
  auto decline = [&onComplete] {
    if (onComplete) onComplete(false);
    return false;
  };
  if (!config.Enabled) {
    AdsLogger().Log("Interstitials are disabled, skipping interstitial", kTag);
    co_return decline();
  }
  if (!OrvanePimentra::AreInterstitialDisplayConditionsMet()) {
    AdsLogger().Log("Interstitial conditions are not met, skipping", kTag);
    co_return decline();
  }
  // The age grows during a session, so it is worked out again for each request, and before
  // ReadContext, which copies it.
  CalculateInstallAge();
  const FullScreenInterstitialContext context = ReadContext();
  FullScreenInterstitialSaveData& save = SaveData();
  if (!_rules->IsTriggerOn(triggerId)) {
    AdsLogger().Log("Trigger " + triggerId + " is disabled, skipping interstitial", kTag);
    co_return decline();
  }
  // Either the conditions hold now or they held once before. A player who passed in chapter 2 and
  // replays chapter 1 still gets through, even if chapter 1 alone would fail.
  const bool passed = _rules->AreConditionsMet(context, evaluateExcludedWaves) || save.AllConditionsSatisfied;
  AdsLogger().Log("Chapter: " + std::to_string(context.Chapter) + " Mission: " + std::to_string(context.Mission) +
                      " Wave: " + std::to_string(context.Wave),
                  kTag);
  AdsLogger().Log("Grace period conditions: " + Bool(passed) + ", Trigger " + triggerId +
                      ", enabled: True , passed gate: " + Bool(save.AllConditionsSatisfied),
                  kTag);
  if (!passed) co_return decline();
  // The latch lets a request through the conditions, never through an excluded wave.
  if (evaluateExcludedWaves &&
      std::find(config.ExcludeWaves.begin(), config.ExcludeWaves.end(), context.Wave) != config.ExcludeWaves.end()) {
    AdsLogger().Log("Excluded wave " + std::to_string(context.Wave) + ", skipping interstitial", kTag);
    co_return decline();
  }
  AdsLogger().Log("All conditions satisfied, saving data", kTag);
  // Saved before any popup or ad, so the gate stays passed even if this request ends without an
  // ad. RemoveAdsOverlay reads the same flag for its tags.
  save.AllConditionsSatisfied = true;
  save.Save();

  // Ask this once per request: in the control group a yes is recorded as used and a second call
  // would say no. It also comes before the input is held, so a failure here leaves nothing
  // blocked.
  const bool preFs = ShouldShowPreFsPopUp();
  // From here on, each route has to reach Answer exactly once, as that is where the hold is given
  // back.
  HoldInput(triggerId);
  AdsLogger().Log("Should show pre-fs: " + Bool(preFs) +
                      " , (control group only: warning shown: " + Bool(save.IsWarningShown) +
                      ", if it's true, pre-fs is already shown, ignore it for now",
                  kTag);
  // A popup that fails to open leaves the request to the ad, which answers it.
  bool popupOpen = false;
  try {
    // onComplete is copied, not moved, because the ad below still needs it when the popup does not
    // open.
    popupOpen = preFs && co_await OpenPreFsPopUpAsync(triggerId, onComplete);
  } catch (const std::exception& error) {
    AdsLogger().LogException(error);
  }
  if (popupOpen) co_return true;
  AdsLogger().Log("Should show ad break pop-up: " + Bool(config.ShowAdBreakPopUp), kTag);
  co_return co_await PlayAdAsync(std::move(triggerId), std::move(onComplete), config.ShowAdBreakPopUp);
}

engine::Task<bool> FullScreenInterstitialService::OpenPreFsPopUpAsync(std::string triggerId,
                                                                     std::function<void(bool)> onComplete) {
  UIService* views = ContextLookup::Find<UIService>();
  if (!views) co_return false;
  FullScreenInterstitialSaveData& save = SaveData();
  // The time is saved before the popup is opened, so the cooldown runs from the attempt, even one
  // that fails.
  save.PreFsPopUpShownTime = Realtime::UtcNow();
  save.IsPreFsPopUpShown = true;
  save.Save();
  // The first of the popup's ways out answers the caller; a back dismissal
  // (or the popup destroyed with its scene) is a decline.
  auto answered = std::make_shared<bool>(false);
  // The copies of this function share one flag. std::exchange returns the old value, so the first
  // call gets true and later ones get false.
  auto once = [answered] { return !std::exchange(*answered, true); };
  auto data = std::make_shared<PreFsPopUp::PreFsPopUpViewData>();
  // The trigger and the callback are captured by value because this coroutine has finished by the
  // time a button is pressed. The service itself is captured by pointer and must still exist then.
  // No ad-break popup follows, hence the false.
  data->OnContinueWithAdsButtonClicked = [this, triggerId, onComplete, once] {
    if (once()) engine::Forget(PlayAdAsync(triggerId, onComplete, false));
  };
  data->OnRemoveAdsButtonClicked = [this, triggerId, onComplete, once] {
    if (once()) Answer(triggerId, onComplete, false);
  };
  data->OnDismissed = data->OnRemoveAdsButtonClicked;
  // Stays null when opening throws or yields nothing. The shared flag is then marked as used, so a
  // late dismissal from a half-opened popup cannot answer a request that has passed to the ad.
  BasePopUp* popup = nullptr;
  try {
    popup = co_await views->ShowPopUp<PreFsPopUp>(data);
  } catch (const std::exception& error) {
    AdsLogger().LogException(error);
  }
  // Without the popup the request goes on to the ad, as when none is due.
  if (!popup) *answered = true;
  co_return popup != nullptr;
}

engine::Task<bool> FullScreenInterstitialService::PlayAdAsync(std::string triggerId,
                                                             std::function<void(bool)> onComplete, bool adBreak) {
  // From here on every path answers once and frees the input, a failure
  // included: a held token would freeze the screen that asked.
  bool shown = false;
  // Stays empty when no ad break is wanted or its opening fails, and the hiding step below then
  // does nothing.
  engine::Ref<BasePopUp> adBreakPopUp;
  try {
    UIService* views = ContextLookup::Find<UIService>();
    if (adBreak && views) {
      engine::Task<BasePopUp*> opening = views->ShowPopUp<AdBreakPopUp>();
      co_await engine::Delay(static_cast<int32_t>(_rules->Config().DelayBeforeAdBreakPopUpIsShown));
      // Awaited before the ad is requested, so the popup is known by the time Answer has to hide
      // it.
      adBreakPopUp = co_await opening;
    }
    shown = co_await ShowInterstitialWithTimeoutAsync(triggerId);
  } catch (const std::exception& error) {
    AdsLogger().LogException(error);
    shown = false;
  }
  // The popup is hidden in the step before release, so the caller is told first, then the cover
  // goes, then the input returns.
  Answer(triggerId, onComplete, shown, [adBreakPopUp] {
    UIService* views = ContextLookup::Find<UIService>();
    if (adBreakPopUp && views) views->HidePopUp(adBreakPopUp->Id());
  });
  co_return shown;
}

void FullScreenInterstitialService::Answer(const std::string& triggerId, const std::function<void(bool)>& onComplete,
                                           bool shown, const std::function<void()>& beforeRelease) {
  // The input comes back even when the caller's callback fails.
  struct Release {
    FullScreenInterstitialService& service;
    const std::string& triggerId;
    const std::function<void()>& beforeRelease;
    // Runs when Answer is left, by return or by exception. The references it uses are to Answer's
    // own parameters, which outlive this local object.
    ~Release() {
      if (beforeRelease) beforeRelease();
      service.ReleaseInput(triggerId);
    }
  } release{*this, triggerId, beforeRelease};
  if (onComplete) onComplete(shown);
}

// Races the ad's answer against a timer. TrySetResult takes the first answer and ignores later
// ones, and an answer that arrives after the time-out changes nothing, because the caller has
// already been given false.
engine::Task<bool> FullScreenInterstitialService::ShowInterstitialWithTimeoutAsync(std::string triggerId) {
  engine::TaskCompletionSource<bool> answer;
  std::function<void(bool)> give = [answer](bool shown) mutable { answer.TrySetResult(shown); };
#ifdef BRASSMOOR_DEBUG_TOOLS
  if (engine::Preferences::GetInt(FullScreenInterstitialConstants::CHEAT_CALLBACK_FAIL, 0) == 1)
    engine::Forget(Cheat_ShowInterstitialInternalAsync(std::move(give)));
  else
#endif
    engine::Forget(ShowInterstitialInternalAsync(std::move(give)));
  // The order matters: index 0 must be the ad's answer, as the test below treats any other winner
  // as the time-out. The display delay runs inside the race, so it uses up part of the allowed
  // time.
  std::vector<engine::Task<bool>> race;
  race.push_back(answer.GetTask());
  race.push_back(FalseAfter(kInterstitialTimeoutMs));
  if (co_await engine::WhenAny(std::move(race)) == 0) co_return co_await answer.GetTask();
  AdsLogger().LogWarning("Interstitial timeout reached for " + triggerId + "! Forcing unblock.", kTag);
  engine::json::Json context = engine::json::Json::object();
  context["event"] = "interstitial_timeout";
  context["trigger"] = triggerId;
  OrvanePimentra::TrackCustomEventWithContext("fs_service", context, nullptr,
                                              std::vector{OrvanePimentra::AnalyticsProvider::FirebaseAnalytics});
  co_return false;
}

engine::Task<bool> FullScreenInterstitialService::ShowInterstitialInternalAsync(std::function<void(bool)> onComplete) {
  // The copy has to be made before the move below. Only one of the two callbacks is used in a run:
  // the SDK's when an ad is available, the other when none is.
  std::function<void(bool)> toSdk = onComplete;
  return ShowLoadedInterstitialAsync(std::move(onComplete), std::move(toSdk));
}

#ifdef BRASSMOOR_DEBUG_TOOLS
engine::Task<bool> FullScreenInterstitialService::Cheat_ShowInterstitialInternalAsync(
    std::function<void(bool)> onComplete) {
  // Lets through about half of the SDK's answers; when one is dropped, only the time-out ends the
  // request. The answer for an unavailable ad does not pass through here and still arrives.
  std::function<void(bool)> halfDropped = [onComplete](bool shown) {
    if (engine::Random::Value() >= 0.5f && onComplete) onComplete(shown);
  };
  return ShowLoadedInterstitialAsync(std::move(onComplete), std::move(halfDropped));
}
#endif

engine::Task<bool> FullScreenInterstitialService::ShowLoadedInterstitialAsync(std::function<void(bool)> onComplete,
                                                                              std::function<void(bool)> toSdk) {
  co_await engine::Delay(static_cast<int32_t>(_rules->Config().DelayBeforeInterstitialIsShown));
  // Checked after the delay, so the answer is current when the ad is shown. The returned value
  // says only that an ad was available; whether it was shown comes through toSdk.
  const bool available = OrvanePimentra::IsInterstitialAvailable(true);
  if (available) {
    AdsLogger().Log("All conditions met, interstitial available, trying to show interstitial", kTag);
    OrvanePimentra::ShowInterstitial(std::move(toSdk), false);
  } else if (onComplete) {
    onComplete(false);
  }
  co_return available;
}

bool FullScreenInterstitialService::ShouldShowPreFsPopUp() {
  FullScreenInterstitialSaveData& save = SaveData();
  const int32_t cooldown = _rules->Config().PreFsPopUpCooldown;
  // A cooldown of -1 marks the control group, which gets the popup a single time: the flag is
  // saved with the first yes, and later calls return false whatever time has passed.
  if (cooldown == -1) {
    AdsLogger().Log("Control group, pre-fs cooldown is -1, check if pre-fs is already seen :" +
                        Bool(save.IsWarningShown),
                    kTag);
    if (save.IsWarningShown) return false;
    save.IsWarningShown = true;
    save.Save();
    return true;
  }
  // MinValue stands for a popup that has not been shown yet, so no cooldown applies.
  if (save.PreFsPopUpShownTime == engine::DateTime::MinValue()) return true;
  const engine::TimeSpan elapsed = Realtime::UtcNow() - save.PreFsPopUpShownTime;
  AdsLogger().Log("PreFsPopUp cooldown: " + engine::Strings::ToString(elapsed.TotalSeconds()) + "sec / " +
                      std::to_string(cooldown / 1000) + "sec",
                  kTag);
  // The cooldown is in milliseconds. With 600000, a popup opened 9 minutes ago gives 540000 and is
  // not due; at 10 minutes it is.
  return elapsed.TotalMilliseconds() >= cooldown;
}

// Counts open requests per trigger, so overlapping ones share a single block. Two requests take
// the count from 0 to 2 and block once; the first release leaves 1 and the input stays held, the
// second reaches 0 and frees it.
void FullScreenInterstitialService::HoldInput(const std::string& triggerId) {
  if (_openRequests[triggerId]++ == 0) {
    if (IInputBlocker* input = InputBlocking::Current()) input->BlockAllInputs(triggerId);
  }
}

void FullScreenInterstitialService::ReleaseInput(const std::string& triggerId) {
  auto open = _openRequests.find(triggerId);
  // A release without a matching hold is ignored, so the count cannot go below zero.
  if (open == _openRequests.end()) return;
  if (--open->second > 0) return;
  // The entry is removed before unblocking, so a request started by the unblocking would count
  // from 0 and block again.
  _openRequests.erase(open);
  if (IInputBlocker* input = InputBlocking::Current()) input->UnblockAllInputs(triggerId);
}

namespace FullScreenInterstitialServiceExtensions {
FullScreenInterstitialService* GetFullScreenInterstitialService() {
  return ContextLookup::Find<FullScreenInterstitialService>();
}
}  // namespace FullScreenInterstitialServiceExtensions

bool FullScreenInterstitialService::AllConditionsSatisfied() const {
  const FullScreenInterstitialSaveData* save = CairnManager::Find<FullScreenInterstitialSaveData>();
  return save && save->AllConditionsSatisfied;
}

void FullScreenInterstitialService::OnRemoveAdsButtonClicked() {
  // One popup for however many presses: it closes itself at the purchase's outcome.
  if (_processingShown && *_processingShown) return;
  PopupBuilder<IAPProcessingPopup> popup = Popup::New<IAPProcessingPopup>();
  // No popup means no flag is set, so the next press tries again.
  if (!popup) return;
  // Each popup gets a flag of its own. Both closing and destruction clear it, and a late
  // destruction of an old popup cannot clear the flag of a newer one.
  _processingShown = std::make_shared<bool>(true);
  auto gone = [shown = _processingShown](IAPProcessingPopup*) { *shown = false; };
  popup.OnClose(gone).OnDestroy(gone);
}
