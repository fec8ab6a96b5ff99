#pragma once
// Decides whether the fail popup offers a revive: the chapter-mode rule (a
// player past the first level, on half the losses or on every loss while the
// diamond-sinks switch is on) and the boss-mode rule (its remote record). The
// prices of the diamond revives, by the battle's death count, live here too.
//
// The chapter rule's draw is made once per death, from the battle's meta
// stream: reopening the popup, or asking twice, gives the same answer.
#include <cstdint>
#include <optional>

#include "game/core/config/records/BattleRecords.h"
#include "game/kernel/Interfaces.h"

class ReviveMechanicService final : public Interfaces::IService {
 public:
  std::string Name() const override { return "ReviveMechanicService"; }
  bool IsInitialized() const override { return _initialized; }
  engine::Task<> InitializeAsync(IInitializeData*) override {
    _initialized = true;
    co_return;
  }

  bool ReviveIsAvailable();
  // The boss revive record when the boss revive system is on (else null); the
  // answer is whether it offers a revive. An option outside the known ones
  // offers none (logged).
  bool ReviveIsAvailableInBossMode(const BossModeReviveConfig*& config);

 private:
  struct Draw {
    uint64_t battleSeed = 0;
    int32_t failCount = 0;
    float value = 0;
  };
  std::optional<Draw> _lastDraw;
  bool _initialized = false;
};

namespace RevivePrices {
// The price of death `failCount` (1 = the first): entry failCount - 1, none
// past the end or before the first death.
std::optional<int32_t> Of(const std::vector<int32_t>& prices, int32_t failCount);
}  // namespace RevivePrices
