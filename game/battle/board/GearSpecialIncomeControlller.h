#pragma once
// The special income gear comes locked under a gem lock. The first time it
// is freed it shows its description, and from then on it pays `_payout`
// coins in every shop phase: at once when freed in the shop phase, else at
// the start of the next one. A gear never frozen never pays. It is never
// greyed out, whatever its chain.
#include <cstdint>

#include "engine/event/Event.h"
#include "game/battle/board/GearController.h"

class GearSpecialIncomeControlller final : public GearController {
 public:
  int32_t _payout = 0;
  bool hasUnfrozen = false;

  GearType GetGearType() const override { return GearType::Spell; }
  bool CanBeFrozen() const override { return true; }
  void StateChanged(GameState state) override;
  void CheckVariableStates() override;

  bool DescriptionShown() const { return descriptionShown; }
  bool CanPayout() const;
  // Plays the payout; its end pays (`OnPayout`).
  void Payout();
  void OnPayout();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FrozenStatusChanged(bool frozen);
  bool descriptionShown = false;
  engine::Subscription frozenSubscription;
};
