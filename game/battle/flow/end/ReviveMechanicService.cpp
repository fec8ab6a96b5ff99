/*
 * Decides from the fail count, saved progress and remote config whether a revive is offered and
 * what it costs. The chapter rule remembers its last random draw, while the boss rule and the
 * price lookup keep no state.
 */
#include "game/battle/flow/end/ReviveMechanicService.h"

#include "engine/log/Log.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"

bool ReviveMechanicService::ReviveIsAvailable() {
  const GameProgressManager* progress = GameProgressManager::Instance();
  const int32_t failCount = progress ? progress->FailCount : 0;
  const uint64_t seed = BattleStreams::BattleSeed();
  // The seed is part of the key because the same fail count comes up again in the next battle,
  // which needs a draw of its own.
  if (!_lastDraw || _lastDraw->battleSeed != seed || _lastDraw->failCount != failCount)
    _lastDraw = Draw{seed, failCount, BattleStreams::Range(BattleStreams::Stream::Meta, 0, 1)};
  const GameParams* params = CairnManager::Find<GameParams>();
  const GameVariables* variables = CairnManager::Find<GameVariables>();
  const bool progressed = (params && params->SceneOn + params->OverScene != 0) || (variables && variables->Level > 1);
  const bool sinks = RemoteConfigOrDefaults<ABTesting_DiamondSinksAlternative>().Enable;
  // The switch overrides the chance but not the progress condition: a player on Level 1 with
  // SceneOn and OverScene at 0 gets no offer either way.
  return (_lastDraw->value < GameProgressManager::REVIVE_CHANCE_AVAILABILITY || sinks) && progressed;
}

bool ReviveMechanicService::ReviveIsAvailableInBossMode(const BossModeReviveConfig*& config) {
  config = nullptr;
  if (!RemoteConfigOrDefaults<ABTesting_BossModeImprovement>().NewBossReviveSystem) return false;
  // The pointer is set even for NO_REVIVE, so callers must go by the returned bool as well.
  config = &RemoteConfigOrDefaults<BossModeReviveConfig>();
  switch (config->ReviveOption) {
    case ReviveOption::NO_REVIVE:
      return false;
    case ReviveOption::REVIVE_RV:
    case ReviveOption::REVIVE_GEMS:
      return true;
  }
  engine::Log::Error("BossModeReviveConfig: unknown ReviveOption " +
                     std::to_string(static_cast<int32_t>(config->ReviveOption)) + "; no revive is offered.");
  return false;
}

namespace RevivePrices {
std::optional<int32_t> Of(const std::vector<int32_t>& prices, int32_t failCount) {
  // Without the first test, a count of 0 would pass the size test and index far outside the list.
  if (failCount < 1 || static_cast<size_t>(failCount) > prices.size()) return std::nullopt;
  return prices[static_cast<size_t>(failCount) - 1];
}
}  // namespace RevivePrices
