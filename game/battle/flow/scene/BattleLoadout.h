#pragma once
// The player's gears as the in-battle shop of a played battle draws them: the
// collection's current deck with its real powers and the gear settings' lists
// of the gear service. It gives the context's loadout service its gear source
// while the battle scene lives, and takes it back when destroyed.
#include <memory>

#include "engine/core/Object.h"
#include "game/battle/shop/GearLoadoutSource.h"
#include "game/meta/collection/GearSystemSO.h"

class BattleLoadout final : public engine::Behaviour {
 public:
  // Null (logged) without the context's gear service or loadout service.
  static BattleLoadout* Create();

  const GearSystemSO& GearSystem() const { return *gearSystem; }
  const GearLoadoutSource* Source() const { return source.get(); }

 protected:
  void OnDestroy() override;

 private:
  std::unique_ptr<GearLoadoutSource> source;
  const GearSystemSO* gearSystem = nullptr;
};
