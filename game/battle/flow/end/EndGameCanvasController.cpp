/*
 * Runs the end-of-battle screens: an animated progress bar, cards for the pending rewards and a
 * single way out through ContinueOnce. The shared controller merges the pending rewards into a
 * list of its own and draws one card per known item. The win screen adds unlocked-feature views
 * and a rewarded ad that multiplies the rewards, redraws the cards and then collects. Cards belong
 * to the reward view provider and go back to it, while feature views are instantiated here and
 * destroyed on close.
 */
#include "game/battle/flow/end/EndGameCanvasController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/end/RewardMechanicHelpers.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSources.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/views/IFeatureViews.h"
#include "game/items/views/RewardViewProvider.h"
#include "game/kernel/ContextLookup.h"
#include "game/core/ads/IAdPlacements.h"
#include "game/battle/flow/IBattleAnalytics.h"

namespace {

// Equal item and rarity make one entry, in order of first appearance.
std::vector<PendingReward> Merge(const std::vector<PendingReward>& pending) {
  std::vector<PendingReward> merged;
  merged.reserve(pending.size());
  for (const PendingReward& entry : pending) {
    // Entries of 10 and 5 with the same item and rarity become one of 15; the same item at another
    // rarity stays separate. Location is set to 0 because one merged entry can stand for several
    // sources.
    auto same = std::find_if(merged.begin(), merged.end(), [&](const PendingReward& m) {
      return m.Id == entry.Id && m.Rarity == entry.Rarity;
    });
    if (same != merged.end()) same->Amount += entry.Amount;
    else merged.push_back({.Id = entry.Id, .Rarity = entry.Rarity, .Amount = entry.Amount, .Location = 0});
  }
  return merged;
}

}  // namespace

void EndGameCanvasController::Awake() {
  for (const auto& button : _collectClicks)
    if (button) _clicks.push_back(button->onClick.Subscribe([this] { OnCollectPressed(); }));
}

void EndGameCanvasController::SetProgress(float progress) {
  // A tween still running from an earlier call would go on writing to the slider, so it is stopped
  // before the bar returns to zero.
  _progressTween.Kill();
  if (slider) slider->SetValue(0);
  if (progressText) progressText->SetText("0%");
  const float target = std::clamp(progress, 0.0f, 1.0f);
  // The callbacks hold this checked reference instead of a bare this, as they run on later frames
  // when the controller may be gone.
  engine::Ref<EndGameCanvasController> self = this;
  // Linear: "speed-based at 0.4 of the bar per second" is a constant speed.
  _progressTween = engine::Tweens::To<float>([self] { return self && self->slider ? self->slider->Value() : 0.0f; },
                                             [self](float value) {
                                               if (self && self->slider) self->slider->SetValue(value);
                                             },
                                             target, kProgressSpeed)
                       .SetSpeedBased()
                       .SetEase(engine::Ease::Linear)
                       .SetDelay(kProgressDelay)
                       .SetLink(&GetGameObject())
                       .OnUpdate([self] {
                         if (!self || !self->progressText || !self->slider) return;
                         // The label follows the slider's current value, not the target. Halves go
                         // to the even number: 0.125 shows 12% and 0.375 shows 38%.
                         const auto percent = static_cast<int32_t>(engine::Mathf::RoundHalfEven(self->slider->Value() * 100.0));
                         self->progressText->SetText(std::to_string(percent) + "%");
                       })
                       .OnComplete([self] {
                         if (self && self->characterMovementAnimator)
                           self->characterMovementAnimator->SetBool("Alive", false);
                       });
}

// Adds cards without clearing earlier ones, so a repeat call needs ReleaseAll first.
void EndGameCanvasController::RefreshRewards() {
  SetEnableNoRewardsGraphics(false);
  ItemService* items = ContextLookup::Find<ItemService>();
  _pendingRewards = items ? Merge(items->Reward().GetPendingRewards()) : std::vector<PendingReward>{};
  // A missing item service also ends up here with an empty list, so the player still gets a
  // continue button before the method returns below.
  if (_pendingRewards.empty()) {
    SetEnableNoRewardsGraphics(true);
    DisableAllCollectButtons();
    EnableContinueButton();
  }
  if (!items) return;
  const auto* chests = ContextLookup::Find<IDailyChestRewards>();
  const bool chestPending = chests && chests->HasPendingRewards();
  RewardViewProvider& provider = items->RewardViews();
  for (const PendingReward& reward : _pendingRewards) {
    const auto id = static_cast<ItemNames>(reward.Id);
    if (!items->Contains(id)) continue;  // an unknown id is dropped when claimed, so it is not shown
    const ItemSO& item = items->Get(id);
    RewardOptionList options;
    // A negative rarity means the reward has none, and the view is requested without that option.
    if (reward.Rarity >= 0) options.push_back(RarityOption{items->GetRarity(reward.Rarity)});
    RewardView* view = provider.GetView(item, options, _rewardsContainer.Get());
    if (!view) continue;
    // The multiplayable mark needs both a pending chest reward and an item that allows it.
    view->SetAmountWithFormatting(reward.Amount).SetSize(_rewardSize).SetMultiplayableActive(chestPending &&
                                                                                           item.Multiplayable);
    _views.emplace_back(view);
  }
}

void EndGameCanvasController::DoubleRewards() {
  // Acts on the reward system's own list; _pendingRewards is a merged copy and keeps the old
  // amounts until RefreshRewards runs.
  if (ItemService* items = ContextLookup::Find<ItemService>())
    items->Reward().MultiplyPendingRewards(1, TransactionLocation::RVMultiplyEarnings);
}

void EndGameCanvasController::OnCollectPressed() { ContinueOnce(); }

void EndGameCanvasController::ContinueOnce() {
  // The flag is set before closing, so a second press, or a call arriving from within Close or the
  // callback, cannot continue twice.
  if (std::exchange(_continued, true)) return;
  Close();
  if (_onContinue) _onContinue();
}

void EndGameCanvasController::SetEnableNoRewardsGraphics(bool enable) {
  // Without the no-rewards graphics the reward text is left alone too; when both exist, exactly
  // one is switched on.
  if (!_noRewardsGraphics) return;
  _noRewardsGraphics->SetActive(enable);
  if (_rewardText) _rewardText->SetActive(!enable);
}

void EndGameCanvasController::DisableAllCollectButtons() {
  for (const auto& button : _collectButtons)
    if (button) button->SetActive(false);
}

void EndGameCanvasController::EnableContinueButton() {
  if (_continueButton) _continueButton->SetActive(true);
}

void EndGameCanvasController::ReleaseAll() {
  ItemService* items = ContextLookup::Find<ItemService>();
  for (const auto& view : _views)
    if (view && items) items->RewardViews().Release(view.Get());
  _views.clear();
}

// ---- WinGameCanvasController

void WinGameCanvasController::Awake() {
  EndGameCanvasController::Awake();
  // The click handler cannot wait for the ad, so the task is started and left to finish by itself.
  if (_collectX2Click) _x2Click = _collectX2Click->onClick.Subscribe([this] { engine::Forget(WatchX2Async()); });
}

void WinGameCanvasController::OnOpen() {
  RefreshRewards();
  const bool rewardsActive = RewardMechanicHelpers::RewardsAreActive();
  if (rewardedADParent) rewardedADParent->SetActive(rewardsActive);
  if (notRewardedADParent) notRewardedADParent->SetActive(!rewardsActive);
  UpdateCollectX2ButtonState();
  const GameParams* params = CairnManager::Find<GameParams>();
  const GameVariables* variables = CairnManager::Find<GameVariables>();
  const auto* features = ContextLookup::Find<IFeatureViews>();
  // AnalyticsTracking doubles as the level passed to the feature lookup; below 2, or while Level
  // is 0, no feature views are added.
  if (!params || !variables || !features || params->AnalyticsTracking < 2 || variables->Level == 0) return;
  for (const engine::Prefab* view : features->GetUnlockedFeatureViewsPrefabsAtLevel(params->AnalyticsTracking)) {
    engine::GameObject* made = view ? engine::Instantiate(*view, _rewardsContainer.Get()) : nullptr;
    if (!made) continue;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&made->GetTransform())) rect->SetSizeDelta(_rewardSize);
    _additionalViews.emplace_back(made);
  }
}

void WinGameCanvasController::UpdateCollectX2ButtonState() {
  IGameplayImplementation* mode = GameplayModes::Current();
  if (_collectX2Button) _collectX2Button->SetActive(mode && mode->IsCollectX2Activated());
}

engine::Task<> WinGameCanvasController::WatchX2Async() {
  IGameplayImplementation* mode = GameplayModes::Current();
  // The mode's id is appended to the placement name; without a mode the name is just "CollectX2".
  const std::string placement = "CollectX2" + (mode ? mode->GetRewardedAdButtonId() : std::string());
  engine::Ref<WinGameCanvasController> self = this;
  const bool watched = co_await AdPlacements::ShowRewardedAsync(placement);
  // The screen may be destroyed or closed while the ad plays, so both are checked before the
  // rewards are touched.
  if (watched && self && self->IsOpen()) self->OnMultiplyCompleted();
}

// The order matters: the amounts are multiplied first, then the old cards are released and the
// list is read again, so that collecting comes after the refresh.
void WinGameCanvasController::OnMultiplyCompleted() {
  DoubleRewards();
  // The doubled amounts replace the cards shown, rather than joining them.
  ReleaseAll();
  RefreshRewards();
  if (NotificationService* bus = NotificationEventExtensions::GetNotificationService())
    bus->Notify(NotificationMeta::RVWatched, {});
  OnCollectPressed();
}

void WinGameCanvasController::OnCollectPressed() {
  // Reported before the base call, which closes the screen and hands control to the continue
  // callback.
  if (IBattleAnalytics* analytics = ContextLookup::Find<IBattleAnalytics>())
    analytics->EndMissionRewardClaimed(PendingRewards());
  EndGameCanvasController::OnCollectPressed();
}

void WinGameCanvasController::OnClose() {
  EndGameCanvasController::OnClose();
  DestroyAdditionalViews();
}

// The references are checked because a view may already have been destroyed along with its
// container.
void WinGameCanvasController::DestroyAdditionalViews() {
  for (const auto& view : _additionalViews)
    if (view) engine::Object::Destroy(view.Get());
  _additionalViews.clear();
}
