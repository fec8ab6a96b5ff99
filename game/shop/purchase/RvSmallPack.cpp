#include "game/shop/purchase/RvSmallPack.h"

#include <algorithm>

#include "game/core/ads/AdsLogger.h"
#include "game/core/ads/SdkAds.h"
#include "game/core/time/Realtime.h"
#include "game/core/time/Timer.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/rewarded/RewardedGrantLedger.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/shop/purchase/PurchaseButton.h"

namespace {

constexpr const char* kTag = "RvSmallPack";
constexpr int32_t kMostFlyingIcons = 25;

RvPlacementService* EnabledPlacements() {
  RvPlacementService* service = RvPlacementServiceExtensions::GetRvPlacementService();
  return service && service->IsEnabled() ? service : nullptr;
}

// What the pack grants, as the video's reward: only a pack of one item in one
// amount can be given for a video.
const ClaimReward* PackReward(const PurchaseButton* pack) {
  const TransactionSO* product = pack ? pack->Settings().get() : nullptr;
  return product ? dynamic_cast<const ClaimReward*>(product->Result.get()) : nullptr;
}

// The coroutine holds the option by handle: the shop may close while the video plays.
engine::Task<> WatchAsync(engine::Ref<RvSmallPack> option, std::string placement, RewardedIntent::Item reward,
                          TransactionLocation location, std::function<void(RvSmallPack&, bool)> done) {
  bool watched = false;
  if (RvPlacementService* service = RvPlacementServiceExtensions::GetRvPlacementService())
    // The pack and the placement's count are committed with the video.
    watched = co_await service->Rewarded().ShowAsync(placement, {reward}, location, placement);
  if (option) done(*option, watched);
}

}  // namespace

void RvSmallPack::OnEnable() {
  // Recorded at the first enabling only: a later one may find them hidden by
  // the offer, and restoring that would hide the price for good.
  if (_initialActiveStates.empty())
    for (const auto& object : _objectsToHide) _initialActiveStates.push_back(object && object->ActiveSelf());
  Refresh();
}

void RvSmallPack::Update() {
  // Held while it runs: its completion drops it.
  if (std::shared_ptr<Timer> timer = _timer) timer->Update(Realtime::UtcNow());
}

void RvSmallPack::EnableChildren(bool enabled) {
  engine::Transform& self = GetTransform();
  for (int32_t i = 0; i < self.ChildCount(); ++i) self.GetChild(i)->GetGameObject().SetActive(enabled);
}

void RvSmallPack::RestoreHidden() {
  for (size_t i = 0; i < _objectsToHide.size() && i < _initialActiveStates.size(); ++i)
    if (_objectsToHide[i]) _objectsToHide[i]->SetActive(_initialActiveStates[i]);
}

void RvSmallPack::Refresh() {
  RvPlacementService* service = EnabledPlacements();
  engine::GameObject* counter = _rvCounterText ? &_rvCounterText->GetGameObject() : nullptr;
  engine::Transform* counterParent = counter ? counter->GetTransform().Parent() : nullptr;
  if (service && PackReward(_parentPurchaseButton.Get()) && service->IsIAPRvAvailable(_placementId)) {
    _offered = true;
    EnableChildren(true);
    if (_button) {
      // The press plays the video; the pack's own purchase waits.
      _button->onClick.Clear();
      _click = _button->onClick.Subscribe([this] { OnButtonClicked(); });
    }
    if (counterParent) counterParent->GetGameObject().SetActive(true);
    if (_rvCounterText) _rvCounterText->SetText(std::to_string(service->GetPlacementCounter(_placementId)));
    for (const auto& object : _objectsToHide)
      if (object) object->SetActive(false);
    return;
  }
  if (!PackReward(_parentPurchaseButton.Get()))
    AdsLogger().LogError("The pack of " + _placementId + " grants no single item: no video is offered for it.", kTag);
  if (_offered) {
    // Back to selling: the pack's button buys again.
    _click.Reset();
    if (_button) _button->onClick.Clear();
    if (_parentPurchaseButton) _parentPurchaseButton->SetButtonListener();
  }
  _offered = false;
  if (counterParent) counterParent->GetGameObject().SetActive(false);
  RestoreHidden();
  EnableChildren(false);
  if (!service || _timer) return;  // one timer at a time: it already waits for the reopening
  const engine::DateTime next = service->GetNextClaimTime(_placementId);
  _timer = next > engine::DateTime::MinValue()
               ? std::make_shared<Timer>(next, _placementId, 1)
               : std::make_shared<Timer>(Realtime::UtcNow(),
                                         engine::TimeSpan::FromSeconds(service->GetCooldown(_placementId)),
                                         _placementId, 1);
  _timer->OnComplete([this](Timer& timer) { OnTimerComplete(timer); });
}

void RvSmallPack::OnTimerComplete(Timer&) {
  _timer.reset();
  Refresh();
}

void RvSmallPack::OnButtonClicked() {
  // One show at a time: a second press while the video plays would pay twice.
  if (_inFlight) return;
  const ClaimReward* reward = PackReward(_parentPurchaseButton.Get());
  if (!reward || !OrvanePimentra::IsRewardedVideoAvailable()) {
    AdsLogger().LogWarning("Rewarded video is not available.", kTag);
    return;
  }
  _inFlight = true;
  engine::Forget(WatchAsync(this, _placementId, RewardedIntent::Item{reward->Reward().Id, double(reward->Amount())},
                            _parentPurchaseButton->TransactionLocation, [](RvSmallPack& option, bool watched) {
                              option._inFlight = false;
                              if (watched) option.OnWatched();
                            }));
}

void RvSmallPack::OnWatched() {
  AdsLogger().LogWarning("Rewarded video completed. " + _placementId, kTag);
  // Granted and counted with the video; here the pack's items only fly home.
  if (const ClaimReward* reward = PackReward(_parentPurchaseButton.Get()))
    if (const auto* currency = dynamic_cast<const CurrencySO*>(&reward->Reward())) {
      const engine::Vector3 from = GetTransform().Position();
      currency->Animate(std::min(reward->Amount(), kMostFlyingIcons), engine::Vector2{from.x, from.y});
    }
  RvPlacementService* service = EnabledPlacements();
  if (service && service->IsIAPRvAvailable(_placementId)) {
    if (_rvCounterText) _rvCounterText->SetText(std::to_string(service->GetPlacementCounter(_placementId)));
    return;
  }
  Refresh();
}
