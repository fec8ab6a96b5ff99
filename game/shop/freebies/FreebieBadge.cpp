/*
 * Answers whether a shop gift can be taken by looking up the saved timers at the moment of asking,
 * so it stores no answer that could go stale. The constructor registers it as the shop tab's
 * source and subscribes to claims. Both a claim and the end of a watched countdown raise _changed,
 * which tells the tab to ask again.
 */
#include "game/shop/freebies/FreebieBadge.h"

#include <memory>

#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/time/Timer.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/shop/freebies/RandomFreebieController.h"

namespace {

// An entry added here needs a tag in CurrencyFreebieController::TimerTag, since the result goes
// straight to the timer lookup.
constexpr ItemNames kCurrencies[] = {ItemNames::Diamonds, ItemNames::BlueCoins, ItemNames::GreenCoins};

bool Running(const char* tag) {
  std::shared_ptr<Timer> timer;
  return Timer::TryGet(tag, timer);
}

}  // namespace

FreebieBadge::FreebieBadge() {
  ITabBadgeSource::Claim(TabBadge::Shop, *this);
  if (NotificationService* bus = NotificationEventExtensions::GetNotificationService())
    _claimed = bus->Subscribe(NotificationMeta::FreebieClaimed, [this](NotificationEventData) {
      // A claim starts a timer that the old subscriptions do not cover, so they are rebuilt before
      // listeners are told.
      WatchCountdowns();
      _changed.Invoke();
    });
  WatchCountdowns();
}

FreebieBadge::~FreebieBadge() { ITabBadgeSource::Release(TabBadge::Shop, *this); }

bool FreebieBadge::HasSomethingWaiting() const {
  for (ItemNames currency : kCurrencies)
    if (!Running(CurrencyFreebieController::TimerTag(currency))) return true;
  RvPlacementService* placements = ContextLookup::Find<RvPlacementService>();
  RvPlacementService::RewardMap offered;
  return placements && !Running(RandomFreebieController::TIMER_TAG) &&
         placements->IsRotatingDailyAvailable(offered, RandomFreebieController::ExcludedRewards()) && !offered.empty();
}

void FreebieBadge::WatchCountdowns() {
  // Cleared first, or a countdown still running would be subscribed twice and raise _changed twice
  // at its end.
  _countdowns.clear();
  auto watch = [this](const char* tag) {
    std::shared_ptr<Timer> running;
    if (Timer::TryGet(tag, running))
      _countdowns.push_back(running->onComplete.Subscribe([this](Timer&) { _changed.Invoke(); }));
  };
  for (ItemNames currency : kCurrencies) watch(CurrencyFreebieController::TimerTag(currency));
  watch(RandomFreebieController::TIMER_TAG);
}
