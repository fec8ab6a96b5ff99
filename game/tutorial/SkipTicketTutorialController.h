#pragma once
// Guides a player's first use of the battle shop's free gear: the next shop
// forces its first slot rewarded (paid with a skip ticket while the player
// holds one), a hand points at the shop, and the shop's buttons stay hidden
// until the player places one of the gears the shop showed; then the shop
// rerolls its offers and shows its buttons again. The controller sets no
// completion flag of its own: the player's tutorial record decides whether
// it runs.
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/board/GearController.h"

class ScriptableGear;

class SkipTicketTutorialController final : public engine::Behaviour {
 public:
  // Set by the template.
  const ScriptableGear* freeGear = nullptr;
  engine::Ref<engine::GameObject> handObject;

  // The shop's gears when it opened.
  const std::vector<engine::Ref<GearController>>& Gears() const { return gears; }


 protected:
  // As its scene comes up, before anything in it runs: the main scene's first
  // battle opens its shop before the scene's components start.
  void Awake() override;

 private:
  engine::Task<> PrepareOpenShop();
  void OnGearChangedOnBoard(GearController* gear);

  std::vector<engine::Ref<GearController>> gears;
  engine::Subscription stateChanged, gearChanged;
};
