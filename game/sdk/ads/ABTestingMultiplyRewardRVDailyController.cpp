/*
 * Compares the multiplied rewards taken today with the cap from the remote record and moves the
 * button and its reminder between two states, counting and locked. Start decides whether the
 * feature applies at all, then shows the count and either locks the button or listens for
 * completed videos. Each completed video is written to the save before the text and the cap are
 * worked out again, since both read the saved count. Once locked, _refreshText makes Update
 * rewrite the countdown.
 */
#include "game/sdk/ads/ABTestingMultiplyRewardRVDailyController.h"

#include <cstdio>

#include "engine/core/Exceptions.h"
#include "engine/text/Format.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/IGameplayImplementation.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/AdsRecords.h"
#include "game/core/localization/Localization.h"
#include "game/core/time/Realtime.h"
#include "game/data/CairnManager.h"
#include "game/data/SaveGameService.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/core/ads/AdsLogger.h"
#include "game/sdk/ads/RewardedADButtonController.h"

namespace {

// A missing service and a missing record both come back as null, so callers have one case to test.
// The pointer refers to the configuration's own record; nothing here owns it.
const ABTestingMultiplyRewardRVDaily* Record() {
  auto* remote = ContextLookup::Find<RemoteConfigService>();
  if (!remote) return nullptr;
  try {
    return &remote->GetRemoteConfiguration<ABTestingMultiplyRewardRVDaily>();
  } catch (const engine::KeyNotFound&) {
    return nullptr;
  }
}

RVValues* Values() {
  auto* saves = ContextLookup::Find<SaveGameService>();
  return saves ? &saves->Records().RvValues : nullptr;
}

// Without a save the count reads as 0, so a positive cap does not lock the button.
int32_t TakenToday() {
  const RVValues* values = Values();
  return values ? values->ABTestingMultiplyRewardRVDailyCount : 0;
}

}  // namespace

void ABTestingMultiplyRewardRVDailyController::Start() {
  _abTest = Record();
  if (!_abTest) {
    AdsLogger().LogError("Cannot find ABTestingMultiplyRewardRVDaily for " + GetGameObject().GetName());
    return;
  }
  if (!_abTest->Enable) {
    // A record that is switched off stops this component and hides the reminder but leaves the
    // game object active, whereas DisableFeature deactivates the object as well.
    SetEnabled(false);
    ShowReminder(false);
    return;
  }
  IGameplayImplementation* mode = GameplayModes::Current();
  if (IsLock() || !mode || !mode->IsMultipleRewardRVDailyActivated()) {
    DisableFeature();
    return;
  }
  // The reset comes before the two calls below because both read the count that it may change.
  if (auto* saves = ContextLookup::Find<SaveGameService>()) saves->ResetMultiplyRewardRVDailyCount();
  RefreshRVMultiplyCountText();
  ActualizeObjectDependingABTest();
}

void ABTestingMultiplyRewardRVDailyController::Update() {
  if (_refreshText) RefreshRVRemainingTimeText();
}

// With OverScene at 0, scene 0 is locked at levels 0 and 1 and open from level 2; scene 1 is open
// even at level 0. If either record is missing, the answer is not locked.
bool ABTestingMultiplyRewardRVDailyController::IsLock() const {
  const GameParams* params = CairnManager::Find<GameParams>();
  const GameVariables* variables = CairnManager::Find<GameVariables>();
  return params && variables && params->SceneOn + params->OverScene == 0 && variables->Level <= 1;
}

void ABTestingMultiplyRewardRVDailyController::DisableFeature() {
  SetEnabled(false);
  GetGameObject().SetActive(false);
  ShowReminder(false);
}

void ABTestingMultiplyRewardRVDailyController::ShowReminder(bool shown) {
  if (_rewardMultiplyReminderText) _rewardMultiplyReminderText->GetGameObject().SetActive(shown);
}

void ABTestingMultiplyRewardRVDailyController::RefreshRVMultiplyCountText() {
  if (!_rewardMultiplyReminderText || !_abTest) return;
  // The translation is the format string and the number left is its argument: a cap of 5 with 2
  // taken shows 3.
  _rewardMultiplyReminderText->SetText(
      engine::Strings::Format(Orvane::Distribution::Localization::GetTranslation(_rewardMultiplyLocalizationKey),
                              _abTest->MaxMultiplyRewardCount - TakenToday()));
}

void ABTestingMultiplyRewardRVDailyController::ActualizeObjectDependingABTest() {
  if (!_abTest || !_abTest->Enable) {
    ShowReminder(false);
    SetEnabled(false);
    return;
  }
  ShowReminder(true);
  // The subscription is made only below the cap, so a button that starts locked never reports
  // here.
  if (DisableObjectDependingABTest() || !_rewardButton) return;
  _completed = _rewardButton->OnRewardedADCompleted.Subscribe([this](bool completed) { OnRewardedADCompleted(completed); });
}

bool ABTestingMultiplyRewardRVDailyController::DisableObjectDependingABTest() {
  // Reaching the cap is enough: with a cap of 3, the third reward locks the button. The result
  // tells callers whether to skip or drop their subscription.
  if (!_abTest || TakenToday() < _abTest->MaxMultiplyRewardCount) return false;
  if (_canvasGroup) _canvasGroup->interactable = false;
  if (_unvalaibleState) _unvalaibleState->SetActive(true);
  // Written at once, so the count does not stay on screen until the next Update.
  RefreshRVRemainingTimeText();
  _refreshText = true;
  return true;
}

void ABTestingMultiplyRewardRVDailyController::RefreshRVRemainingTimeText() {
  const engine::DateTime now = Realtime::UtcNow();
  // Counts to 23:59:59 of the current UTC day: at 22:30:00 the text shows 01:29:59.
  const engine::TimeSpan left = now.Date() + engine::TimeSpan::FromSeconds(23 * 3600 + 59 * 60 + 59) - now;
  char time[32];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", static_cast<int32_t>(left.TotalHours()), left.Minutes(),
                left.Seconds());
  if (_rewardMultiplyReminderText)
    _rewardMultiplyReminderText->SetText(engine::Strings::Format(
        Orvane::Distribution::Localization::GetTranslation(_rewardMultiplyTimerLocalizationKey), std::string(time)));
}

void ABTestingMultiplyRewardRVDailyController::OnRewardedADCompleted(bool completed) {
  // A video not watched to the end multiplied nothing.
  if (!completed) return;
  if (RVValues* values = Values()) {
    values->IncrementMultiplyRewardRVDailyCount();
    values->SetLastMultiplyRewardTime(Realtime::UtcNow());
  }
  // The count is written first; at the cap, the call below replaces it with the countdown.
  RefreshRVMultiplyCountText();
  // The cap holds for this screen too, not only from its next opening.
  if (DisableObjectDependingABTest()) _completed.Reset();
}
