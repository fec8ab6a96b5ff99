#pragma once
// The player's gears as the in-battle shop of a played battle draws them: the
// catalogue's gear definitions, the gear settings' lists and the deck (every
// distinct gear of the player's inventory, in inventory order, until decks are
// built). It gives the context's loadout service its gear source while the
// battle scene lives, and takes it back when destroyed.
#include <memory>

#include "engine/core/Object.h"
#include "game/battle/shop/CatalogueGearSource.h"
#include "game/battle/shop/GearSystemSO.h"

class BattleLoadout final : public engine::Behaviour {
 public:
  // Null (logged) without the context's item catalogue or loadout service.
  static BattleLoadout* Create();

  const GearSystemSO& GearSystem() const { return gearSystem; }
  const CatalogueGearSource* Source() const { return source.get(); }

 protected:
  void OnDestroy() override;

 private:
  std::unique_ptr<CatalogueGearSource> source;
  GearSystemSO gearSystem;
};
