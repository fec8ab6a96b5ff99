#pragma once
// Coin gears pay battle coins instead of spawning: each full counter pays the
// gear's `_payout` (its item's `CoinPayout`) where the gear stands, so a
// burst of n pays n times, 0.1 s apart. The coin and money-tree gears always
// pay; the stone spawns its spell until a pickaxe has mined every stage; the
// coin coffin needs less production as troops die on either side. Payments
// make no object and post no spawn event, so acorn buffs never fire on them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "game/battle/board/GearSpellSpawnerController.h"

namespace CoinPayment {
// Pays `amount` battle coins at the gear's resting place, named after its item.
void Pay(const GearController& gear, int32_t amount);
}  // namespace CoinPayment

class GearCoinController : public GearSpellSpawnerController {
 public:
  int32_t _payout = 0;
  void DoSpawnAction() override { CoinPayment::Pay(*this, _payout); }

 protected:
  void Start() override;
};

class GearStoneController final : public GearSpellSpawnerController {
 public:
  // Template: the mining stages (one break picture each).
  int32_t breakStageCount = 3;
  int32_t _payout = 0;

  int32_t NumMineRemaining() const { return numMineRemaining; }
  bool HasEvolved() const { return hasEvolved; }
  // The break picture shown: 0 before the first hit, the number of hits after.
  int32_t ShownBreakStage() const { return breakStageCount - numMineRemaining; }
  // Pickaxe hits shown so far (the "Mine" trigger).
  int32_t MineTriggers() const { return mineTriggers; }

  // One pickaxe hit; nothing once mined out.
  void MineThis();
  // Spawns the spell until mined out, pays afterwards.
  void DoSpawnAction() override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  int32_t numMineRemaining = 0;
  bool hasEvolved = false;
  int32_t mineTriggers = 0;
};

class GearCoinCofinControlller final : public GearSpellSpawnerController {
 public:
  struct Evolution {
    int32_t TotalNumberOfBodies = 0;  // deaths since the gear started at which the next stage begins
    float ProductionMultiplier = 1;   // factor on the requirement
    std::string DisplaySprite;
  };
  // Template: at least one stage; the last one counts no more deaths.
  std::vector<Evolution> allEvolutions;
  float baselineRequiredNumber = 0;
  int32_t evolutionOn = 0;
  int32_t currentBodies = 0;
  int32_t _payout = 0;

  const Evolution* CurrentEvolution() const { return currentEvolution; }
  void SetEvolution(const Evolution& evolution);
  void IncrementBodies();
  void DoSpawnAction() override { CoinPayment::Pay(*this, _payout); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool AtLastEvolution() const { return currentEvolution == &allEvolutions.back(); }
  const Evolution* currentEvolution = nullptr;
  std::vector<engine::Subscription> killSubscriptions;
};
