/*
 * Pays coins when a gear's counter fills. Each gear reads its payout in Start, and DoSpawnAction
 * either pays or falls back to the base class's spawn. The stone switches from spawning to paying
 * once MineThis has used up its stages; the coffin pays from the start and moves through
 * allEvolutions as kills reach IncrementBodies, each stage setting a new requiredNumber.
 */
#include "game/battle/board/CoinGears.h"

#include <cmath>

#include "engine/log/Log.h"
#include "game/items/balancing/BoardBalancing.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/IBoardBattleContext.h"
#include "game/battle/flow/IBattleAnalytics.h"
#include "game/kernel/ContextLookup.h"

namespace CoinPayment {

void Pay(const GearController& gear, int32_t amount) {
  IBoardBattleContext* context = GearGridController::CurrentBattleContext();
  if (context) context->CollectCoins(gear.RestingPosition, amount, gear.gearName);
}

}  // namespace CoinPayment

void GearCoinController::Start() {
  GearSpellSpawnerController::Start();
  _payout = BoardBalancing::Coin(gearName).CoinPayout;
}

void GearStoneController::Awake() {
  GearSpellSpawnerController::Awake();
  numMineRemaining = breakStageCount;
}

void GearStoneController::Start() {
  GearSpellSpawnerController::Start();
  _payout = BoardBalancing::Coin(gearName).CoinPayout;
}

void GearStoneController::MineThis() {
  if (numMineRemaining < 1) return;
  ++mineTriggers;
  if (IBattleAnalytics* analytics = ContextLookup::Find<IBattleAnalytics>())
    analytics->CountPickaxeCycle();
  // With 3 stages the third hit brings the count to 0 and turns the stone to paying for good.
  if (--numMineRemaining == 0) hasEvolved = true;
}

void GearStoneController::DoSpawnAction() {
  if (hasEvolved)
    CoinPayment::Pay(*this, _payout);
  else
    GearSpellSpawnerController::DoSpawnAction();
}

void GearCoinCofinControlller::Awake() {
  GearSpellSpawnerController::Awake();
  baselineRequiredNumber = requiredNumber;
}

void GearCoinCofinControlller::Start() {
  GearSpellSpawnerController::Start();
  _payout = BoardBalancing::Coin(gearName).CoinPayout;
  if (allEvolutions.empty()) {
    // Without a stage the requirement stays the gear's own and no death counts.
    engine::Log::Error("Coin coffin " + GetGameObject().GetName() + " has no evolutions");
    return;
  }
  SetEvolution(allEvolutions.front());
  if (AtLastEvolution()) return;
  if (IBoardBattleContext* context = GearGridController::CurrentBattleContext())
    killSubscriptions = context->SubscribeCharacterKilled([this] { IncrementBodies(); });
}

void GearCoinCofinControlller::SetEvolution(const Evolution& evolution) {
  // Points into allEvolutions, and the last stage is recognised by its address, so the vector must
  // not be resized after Start.
  currentEvolution = &evolution;
  // Scaled from the baseline taken in Awake, so stage factors do not compound: a baseline of 10 at
  // 0.75 gives 7.5, rounded up to 8.
  requiredNumber = std::ceil(baselineRequiredNumber * evolution.ProductionMultiplier);
  if (AtLastEvolution()) killSubscriptions.clear();
}

void GearCoinCofinControlller::IncrementBodies() {
  // The null check must come first: AtLastEvolution takes the back of allEvolutions, which is
  // undefined on an empty list.
  if (!currentEvolution || AtLastEvolution()) return;
  // Deaths are never reset: every threshold counts from the gear's start.
  if (++currentBodies < currentEvolution->TotalNumberOfBodies) return;
  SetEvolution(allEvolutions[static_cast<size_t>(++evolutionOn)]);
}

void GearCoinCofinControlller::OnDestroy() {
  GearSpellSpawnerController::OnDestroy();
  killSubscriptions.clear();
}
