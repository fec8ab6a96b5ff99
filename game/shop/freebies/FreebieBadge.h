#pragma once
// Whether a shop gift waits for the player, for the shop tab's badge: read
// from the gifts' saved countdowns, so it holds from the first menu on,
// before the shop screen was ever shown. The badge hears of a change at every
// claim and at the end of each running countdown. The context makes one
// once its services have started, before the menu is built.
#include <vector>

#include "game/ui/screens/ITabBadgeSource.h"

class FreebieBadge final : public ITabBadgeSource {
 public:
  FreebieBadge();
  ~FreebieBadge() override;
  FreebieBadge(const FreebieBadge&) = delete;
  FreebieBadge& operator=(const FreebieBadge&) = delete;

  // A currency gift without its countdown, or the rotating one offered and not waiting.
  bool HasSomethingWaiting() const override;
  engine::Event<>& WaitingChanged() override { return _changed; }

 private:
  void WatchCountdowns();

  engine::Event<> _changed;
  engine::Subscription _claimed;
  std::vector<engine::Subscription> _countdowns;
};
