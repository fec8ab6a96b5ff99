/*
 * Claims the pending rewards, sums them per item and schedules one delayed burst for each sum,
 * then polls the flying-currency service until nothing is in flight or the deadline passes.
 */
#include "game/app/sequences/AnimateRewardsSequenceItem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/async/Waits.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/items/IFlyingCurrency.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/kernel/ContextLookup.h"
#include "game/ui/screens/UIManager.h"

engine::Task<> AnimateRewardsSequenceItem::StartAsync() {
  ItemService* items = ContextLookup::Find<ItemService>();
  if (!items) {
    IsSequenceFinished = true;
    co_return;
  }
  struct Group {
    std::shared_ptr<Items::Item> item;
    double amount = 0;
  };
  std::vector<Group> groups;
  for (const RewardData& reward : items->Reward().ClaimPendingRewards(false)) {
    if (!reward.Item) continue;
    // Rewards with the same item id are merged, so 10 and 30 of one item fly as a single burst for
    // 40.
    auto same = std::find_if(groups.begin(), groups.end(),
                             [&](const Group& g) { return g.item->Id() == reward.Item->Id(); });
    if (same != groups.end()) same->amount += reward.Amount;
    else groups.push_back({reward.Item, reward.Amount});
  }
  const engine::Vector3 centre = UIManager::ScreenCenter();
  for (size_t k = 0; k < groups.size(); ++k) {
    // Capped as a double before the cast, so a huge amount cannot overflow the integer: 40 gives
    // 25, 3 stays 3.
    const int32_t burst = static_cast<int32_t>(std::min(groups[k].amount, static_cast<double>(kMaxBurst)));
    engine::Tweens::DelayedCall(
        kBurstInterval * static_cast<float>(k),
        [item = groups[k].item, burst, centre] { item->Animate(burst, {centre.x, centre.y}, {}); }, true);
  }
  engine::CancellationToken token = CancellationTokenSource.Token();
  // Gives the first bursts time to start; polling at once could find nothing flying and end the
  // step early.
  co_await engine::Delay(kSettleMilliseconds, token);
  // The deadline starts after the settle delay, so the step lasts about 3.5 s at the longest.
  const double deadline = engine::Time::realtimeSinceStartup() + kMaxWaitMilliseconds / 1000.0;
  while (engine::Time::realtimeSinceStartup() < deadline) {
    const IFlyingCurrency* flying = ContextLookup::Find<IFlyingCurrency>();
    if (!flying || !flying->HasActiveAnimations()) break;
    co_await engine::Delay(16, token);
  }
  IsSequenceFinished = true;
}
