/*
 * Ties type names to the C++ classes built for them and leaves the reward kinds to RewardSO; it
 * sets up no catalogue parts.
 */
#include "game/meta/collection/ItemKinds.h"

#include "game/items/chests/Chest.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/rewards/RewardSO.h"
#include "game/meta/collection/ScriptableGear.h"

namespace ItemKinds {

void Register() {
  using engine::json::Polymorphic;
  Polymorphic<ItemSO>::Register<CurrencySO>("CurrencySO");
  Polymorphic<ItemSO>::Register<ScriptableGear>("ScriptableGear");
  Polymorphic<ItemSO>::Register<ChestSO>("ChestSO");
  RewardSO::RegisterTypes();
}

}  // namespace ItemKinds
