/*
 * Offers a rotating reward for a watched video and then waits out a cooldown. Refresh, run at each
 * enabling and after a cooldown, reads the offer into _item and _amount, sets the look and wires
 * the button, which the base class does in Start and this class does not. OnPressed starts
 * ClaimAsync, which shows the video, starts the countdown and draws the next reward. The base
 * class's timer handling then leads to OnTimerComplete and back to Refresh.
 */
#include "game/shop/freebies/RandomFreebieController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/items/IFlyingCurrency.h"
#include "game/items/ItemService.h"
#include "game/items/NumberExtension.h"
#include "game/kernel/ContextLookup.h"
#include "game/kernel/Logger.h"
#include "game/core/ads/SdkAds.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/core/time/TimerManager.h"
#include "game/items/rewarded/RewardedGrantLedger.h"
#include "game/data/tutorial/TutorialHelpers.h"
#include "game/ui/screens/UIManager.h"

namespace {

constexpr const char* kTag = "RandomFreebieController";

Interfaces::ILogger& Logger() {
  static EngineLogger logger;
  return logger;
}

}  // namespace

const std::set<std::string>* RandomFreebieController::ExcludedRewards() {
  // Static, because callers get a pointer to it; a null result leaves nothing out.
  static const std::set<std::string> bossGem{"BossGem"};
  return TutorialHelpers::IsTutorialCompleted(TutorialId::DailyChest) ? nullptr : &bossGem;
}

void RandomFreebieController::Refresh() {
  RvPlacementService* placements = ContextLookup::Find<RvPlacementService>();
  RvPlacementService::RewardMap rewards;
  if (!placements || !placements->IsEnabled() || !placements->IsRotatingDailyAvailable(rewards, ExcludedRewards()) ||
      rewards.empty()) {
    GetGameObject().SetActive(false);
    return;
  }
  // The map is not empty here, so both fields get set; with several entries the last one visited
  // stays.
  for (const auto& [item, amount] : rewards) {
    Logger().Log("Reward: " + std::string(engine::json::EnumToString(item)) + " | Amount: " + std::to_string(amount),
                 kTag);
    _item = item;
    _amount = amount;
  }
  const ItemService* items = ContextLookup::Find<ItemService>();
  if (items && items->Contains(_item) && _rewardIcon) _rewardIcon->sprite = items->Get(_item).OfferIcon();
  if (displayRewardValueText) displayRewardValueText->SetText("+" + NumberExtension::Format(_amount, 1));
  std::shared_ptr<Timer> running;
  const bool waiting = Timer::TryGet(TIMER_TAG, running);
  if (_uiAnimation) _uiAnimation->SetEnabled(!waiting);
  if (waiting) Listen(running);
  SetTimerActiveState(waiting);
  WireClaim();
}

void RandomFreebieController::OnPressed() {
  if (Claimed() || _showing || !OrvanePimentra::IsRewardedVideoAvailable()) return;
  // Blocks a second press while the video is open, since Claimed turns true no sooner than the
  // countdown starts.
  _showing = true;
  StartCoroutine(ClaimAsync());
}

engine::Task<> RandomFreebieController::ClaimAsync() {
  RvPlacementService* placements = ContextLookup::Find<RvPlacementService>();
  if (!placements) {
    _showing = false;
    co_return;
  }
  // Copied before the wait: Refresh can change both fields while the video is open, and the burst
  // must match what was paid.
  const ItemNames item = _item;
  const int32_t amount = _amount;
  // The ledger pays the reward and counts the placement in one commit.
  const bool earned = co_await placements->Rewarded().ShowAsync(
      kPlacement, {RewardedIntent::Item{item, static_cast<double>(amount)}}, TransactionLocation::Freebies, kPlacement);
  _showing = false;
  if (!earned) co_return;
  Logger().LogWarning(std::string("Rewarded video completed. ") + kPlacement, kTag);
  if (auto* flying = ContextLookup::Find<IFlyingCurrency>()) {
    const engine::Vector3 centre = UIManager::ScreenCenter();
    // The cap limits the icons, not the payment: an amount of 100 is paid in full with 25 icons,
    // an amount of 3 with 3.
    flying->BurstCurrency(std::min(amount, kMaxBurst), {centre.x, centre.y}, item, {});
  }
  StartCountdown(TIMER_TAG, placements->GetCooldown(kPlacement));
  if (_uiAnimation) _uiAnimation->SetEnabled(false);
  if (anim) anim->SetTrigger(kUnlockTrigger);
  placements->SetNextRandomRotatingReward(ExcludedRewards());
  if (auto* bus = NotificationEventExtensions::GetNotificationService()) bus->Notify(NotificationMeta::FreebieClaimed);
}

void RandomFreebieController::OnTimerComplete() {
  // Removed before Refresh, which looks up the tag again and would take a timer still found for a
  // running cooldown.
  if (TimerManager* timers = ContextLookup::Find<TimerManager>(); timers && timer) timers->RemoveTimer(*timer);
  Refresh();
  Logger().Log("Timer completed, removing timer", kTag);
}
