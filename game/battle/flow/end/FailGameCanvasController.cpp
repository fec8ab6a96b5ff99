/*
 * Runs the fail popup from its opening to one of two exits. Opening rebuilds the rewards, wave
 * text, revive offer and hint from the state of the battle. A revive, paid by diamonds or by a
 * video, ends in Revive, which tells the battle and closes the popup; collecting goes through the
 * interstitial call to the base class's ContinueOnce. The ad waits are detached coroutines that
 * hold a reference to the popup and test it before use, since the popup may be gone when they
 * resume.
 */
#include "game/battle/flow/end/FailGameCanvasController.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/end/ReviveMechanicService.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/views/IFeatureViews.h"
#include "game/kernel/ContextLookup.h"
#include "game/core/ads/IAdPlacements.h"

namespace {

// Without a notification service the event is dropped, and the revive still goes through.
void Post(const NotificationEvent& event) {
  if (NotificationService* bus = NotificationEventExtensions::GetNotificationService()) bus->Notify(event, {});
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// The in-app shop's display lock: through the feature unlocker, else open
// from the first won level, as the locker is authored.
bool ShopDisplayUnlocked() {
  if (const auto* locks = ContextLookup::Find<IFeatureLocks>()) return locks->IsUnlocked("IAPShopDisplay");
  const GameParams* params = CairnManager::Find<GameParams>();
  return params && params->AnalyticsTracking >= 1;
}

}  // namespace

void FailGameCanvasController::Awake() {
  EndGameCanvasController::Awake();
  for (const auto& button : {_premiumReviveButton, _rvReviveButton})
    if (button) _videoClicks.push_back(button->onClick.Subscribe([this] { engine::Forget(WatchReviveAsync()); }));
}

void FailGameCanvasController::OnOpen() {
  // This override replaces the base class's OnOpen, so the rewards refresh has to be repeated
  // here.
  RefreshRewards();
  // CollectAsync turns raycasts off; a popup opened again needs them back on to take clicks.
  if (_canvasGroup) _canvasGroup->blocksRaycasts = true;
  RefreshWaveText();
  RefreshReviveButtons();
  RefreshFailHint();
  const GameParams* params = CairnManager::Find<GameParams>();
  SetActive(_gotoMenuRoot, params && params->SceneOn > 0);
}

void FailGameCanvasController::RefreshWaveText() {
  const GameProgressManager* progress = GameProgressManager::Instance();
  if (!waveText || !progress) return;
  // The fight reached, counted from 1 as the battle screen counts it.
  waveText->SetText(engine::Strings::Format(Orvane::Distribution::Localization::GetTranslation("l_wave"), progress->FightIndex + 1,
                                         static_cast<int32_t>(progress->AllFights.size())));
}

void FailGameCanvasController::RefreshReviveButtons() {
  IGameplayImplementation* mode = GameplayModes::Current();
  if (mode && mode->ShouldUseAlternativeRevive()) RefreshAlternativeRevive();
  else RefreshNormalModeRevive();
}

void FailGameCanvasController::HideAllRevives() {
  for (const auto* object :
       {&revivePremiumObject, &reviveRegularObject, &reviveDiamondObject, &reviveRVObject, &reviveBossDiamondObject})
    SetActive(*object, false);
}

void FailGameCanvasController::RefreshNormalModeRevive() {
  // Everything is hidden first, so an early return below leaves no offer from an earlier opening
  // on screen.
  HideAllRevives();
  auto* revives = ContextLookup::Find<ReviveMechanicService>();
  // ReviveIsAvailable is asked last because it may draw from the battle's random stream; while the
  // shop display is locked no draw is made.
  if (!ShopDisplayUnlocked() || !revives || !revives->ReviveIsAvailable()) return;
  if (RemoteConfigOrDefaults<ABTesting_DiamondSinksAlternative>().Enable) {
    SetActive(reviveDiamondObject, true);
    RefreshDependingAbTest();
    return;
  }
  SetActive(revivePremiumObject, true);
  _isPremiumRevive = true;
}

void FailGameCanvasController::RefreshDependingAbTest() {
  // No failure callback is passed: after a failed purchase the popup simply stays as it is.
  if (_abTestingDiamondSinksAlternativeReviveController)
    _abTestingDiamondSinksAlternativeReviveController->Initialize([this] { OnRevive(); }, nullptr);
}

void FailGameCanvasController::RefreshAlternativeRevive() {
  HideAllRevives();
  auto* revives = ContextLookup::Find<ReviveMechanicService>();
  const BossModeReviveConfig* config = nullptr;
  if (!revives || !revives->ReviveIsAvailableInBossMode(config) || !config) return;
  const GameProgressManager* progress = GameProgressManager::Instance();
  const bool firstDeath = progress && progress->FailCount == 1;
  // With REVIVE_GEMS and FirstReviveIsRVThenGems set, a FailCount of 1 shows the video offer,
  // while a FailCount of 2 falls through to the diamond button. REVIVE_RV shows the video at each
  // death.
  if (config->ReviveOption == ReviveOption::REVIVE_RV ||
      (config->ReviveOption == ReviveOption::REVIVE_GEMS && config->FirstReviveIsRVThenGems && firstDeath)) {
    SetActive(reviveRVObject, true);
    return;
  }
  SetActive(reviveBossDiamondObject, true);
  if (_reviveBossDiamondButton) _reviveBossDiamondButton->Initialize([this] { OnRevive(); }, nullptr);
}

void FailGameCanvasController::RefreshFailHint() {
  if (!_failHintText) return;
  IGameplayImplementation* mode = GameplayModes::Current();
  std::string hint;
  std::string parameter;
  const bool show = mode && mode->ShouldShowFailHints(hint, parameter);
  _failHintText->GetGameObject().SetActive(show);
  // The hint may carry a backslash and an n as two separate characters. Each such pair becomes one
  // real line break, so a hint of "a", the pair and "b" shrinks from four characters to three, and
  // the search resumes after the break.
  for (size_t at = hint.find("\\n"); at != std::string::npos; at = hint.find("\\n", at + 1)) hint.replace(at, 2, "\n");
  _failHintText->SetText(std::move(hint));
}

engine::Task<> FailGameCanvasController::WatchReviveAsync() {
  IGameplayImplementation* mode = GameplayModes::Current();
  // The premium revive adds a gear and coins: it is never free, it costs a video.
  const std::string placement = "Revive" + (mode ? mode->GetRewardedAdButtonId() : std::string());
  engine::Ref<FailGameCanvasController> self = this;
  // A video that isn't watched changes nothing: the popup stays open and its offers can be pressed
  // again.
  const bool watched = co_await AdPlacements::ShowRewardedAsync(placement);
  if (watched && self) self->OnReviveRV();
}

void FailGameCanvasController::OnRevive() { Revive(false); }
void FailGameCanvasController::OnReviveRV() { Revive(true); }

void FailGameCanvasController::Revive(bool watchedVideo) {
  // One revive per opening: a late second success must not restart the battle twice.
  if (!IsOpen()) return;
  if (_onRevive) _onRevive(_isPremiumRevive);
  Post(NotificationGameplay::Revive);
  if (watchedVideo) Post(NotificationMeta::RVWatched);
  // Closing comes last and is what makes the IsOpen test above turn away a later success.
  Close();
}

void FailGameCanvasController::OnCollectPressed() { engine::Forget(CollectAsync()); }

engine::Task<> FailGameCanvasController::CollectAsync() {
  // Clicks are blocked before the wait, so neither a revive nor a second collect can be pressed
  // while the interstitial is pending.
  if (_canvasGroup) _canvasGroup->blocksRaycasts = false;
  engine::Ref<FailGameCanvasController> self = this;
  try {
    // The callback ignores its bool, so leaving the battle doesn't depend on the result the ad
    // reports.
    co_await AdPlacements::ShowInterstitialAsync(
        kEndMatchTrigger,
        [self](bool) {
          if (self) self->ContinueOnce();
        },
        false);
  } catch (const std::exception& e) {
    // A failing interstitial never blocks the way back; the callback may have
    // run already, and the continue runs only once.
    if (self) self->ContinueOnce();
    engine::Log::Error(std::string("FailGameCanvasController: the interstitial failed: ") + e.what());
    if (BaseGameContext::Instance()) BaseGameContextExtensions::GetLogger().LogException(e);
  }
}
