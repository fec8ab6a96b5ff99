#pragma once
// Whether a shop gift waits for the player, for the shop tab's badge: read
// from the gifts' saved countdowns, so it holds from the first menu on,
// before the shop screen was ever shown. The badge hears of a change at every
// claim and at the end of each running countdown.
#include <string>
#include <vector>

#include "game/kernel/Interfaces.h"
#include "game/meta/menu/screens/ITabBadgeSource.h"

class FreebieBadgeService final : public Interfaces::IService, public ITabBadgeSource {
 public:
  ~FreebieBadgeService() override;
  std::string Name() const override { return "FreebieBadgeService"; }
  bool IsInitialized() const override { return _initialized; }
  engine::Task<> InitializeAsync(IInitializeData* data) override;

  // A currency gift without its countdown, or the rotating one offered and not waiting.
  bool HasSomethingWaiting() const override;
  engine::Event<>& WaitingChanged() override { return _changed; }

 private:
  void WatchCountdowns();

  engine::Event<> _changed;
  engine::Subscription _claimed;
  std::vector<engine::Subscription> _countdowns;
  bool _initialized = false;
};
