#include "game/sdk/ads/RvDailyChest.h"

#include "engine/text/Format.h"
#include "game/core/time/Realtime.h"
#include "game/core/time/Timer.h"
#include "game/kernel/ContextLookup.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/RvPlacementService.h"
#include "game/core/ads/AdsLogger.h"
#include "game/sdk/ads/RewardedGrantLedger.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/shop/dailychest/DailyChestUpgradeStatusView.h"

namespace {

constexpr const char* kTag = "RvDailyChest";
// The video shown and the placement counted, whatever placement the timer follows.
constexpr const char* kChipPlacement = RvPlacementService::PLACEMENT_CHEST_UPGRADE_CHIP_KEY;

RvPlacementService* EnabledPlacements() {
  RvPlacementService* service = RvPlacementServiceExtensions::GetRvPlacementService();
  return service && service->IsEnabled() ? service : nullptr;
}

// The coroutine holds the button by handle: the popup may close while the video plays.
engine::Task<> WatchAsync(engine::Ref<RvDailyChest> button, std::function<void(RvDailyChest&, bool)> done) {
  bool watched = false;
  if (RvPlacementService* service = RvPlacementServiceExtensions::GetRvPlacementService())
    // The video's count is committed with it.
    watched = co_await service->Rewarded().ShowAsync(kChipPlacement, {}, TransactionLocation::RvChestUpgradeChip,
                                                     kChipPlacement);
  if (button) done(*button, watched);
}

}  // namespace

void RvDailyChest::Start() {
  StatusView();
  if (_button) _click = _button->onClick.Subscribe([this] { OnButtonClicked(); });
}

void RvDailyChest::Update() {
  // Held while it runs: its completion drops it.
  if (std::shared_ptr<Timer> timer = _timer) timer->Update(Realtime::UtcNow());
}

DailyChestUpgradeStatusView* RvDailyChest::StatusView() {
  if (!_upgradeStatusView) _upgradeStatusView = GetGameObject().GetComponent<DailyChestUpgradeStatusView>();
  return _upgradeStatusView.Get();
}

void RvDailyChest::UpdateView(double chipAmount, bool enable, OnTransactionSucceed onTransactionSucceed) {
  RvPlacementService* service = EnabledPlacements();
  if (!service) return;
  _lastChipAmount = chipAmount;
  _onTransactionSucceed = std::move(onTransactionSucceed);
  DailyChestUpgradeStatusView* view = StatusView();
  const bool atMax = view && view->IsMaxEnabled();
  if (enable && !atMax && service->IsChestUpgradeChipRvAvailable()) {
    if (view) view->SetCanPurchase(false);
    if (_button) _button->GetGameObject().SetActive(true);
    return;
  }
  AdsLogger().Log(engine::Strings::Format("is max enabled: {0} chip amount: {1} placementCounter: {2}",
                                          atMax ? "True" : "False", chipAmount,
                                          service->GetPlacementCounter(kChipPlacement)),
                  kTag);
  if (chipAmount != 0 || atMax) return;
  if (_button) _button->GetGameObject().SetActive(false);
  if (_timer) return;  // one timer at a time: it already waits for the reopening
  const engine::DateTime next = service->GetNextClaimTime(_placementId);
  _timer = next > engine::DateTime::MinValue()
               ? std::make_shared<Timer>(next, _placementId, 1)
               : std::make_shared<Timer>(Realtime::UtcNow(),
                                         engine::TimeSpan::FromSeconds(service->GetCooldown(_placementId) + 1),
                                         _placementId, 1);
  _timer->OnComplete([this](Timer& timer) { OnTimerComplete(timer); });
}

void RvDailyChest::OnTimerComplete(Timer&) {
  _timer.reset();
  UpdateView(_lastChipAmount, true, _onTransactionSucceed);
}

void RvDailyChest::OnButtonClicked() {
  // One show at a time: a second press while the video plays would pay twice.
  if (_inFlight || !OrvanePimentra::IsRewardedVideoAvailable()) return;
  _inFlight = true;
  engine::Forget(WatchAsync(this, [](RvDailyChest& button, bool watched) {
    button._inFlight = false;
    if (watched) button.OnWatched();
  }));
}

void RvDailyChest::OnWatched() {
  AdsLogger().LogWarning(std::string("Rewarded video completed. ") + kChipPlacement, kTag);
  // The watched video makes this one attempt certain; the chance that was set
  // before (the configured one, or a tester's) holds again for the next.
  auto* chests = ContextLookup::Find<DailyChestService>();
  const float previous = chests ? chests->_forcedUpgradeRate : -1;
  if (chests) chests->SetOverrideUpgradeRate(1);
  if (_onTransactionSucceed) _onTransactionSucceed(true);
  if (chests) chests->SetOverrideUpgradeRate(previous);
  if (_button) _button->GetGameObject().SetActive(false);
}
