/*
 * Fills the registries that catalogue reading depends on: item definitions are tied to their type
 * names, and ItemService receives the two factories for the parts belonging to a catalogue.
 */
#include "game/meta/collection/ItemCatalogueSetup.h"

#include "game/items/ItemService.h"
#include "game/items/chests/Chest.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/rewards/RewardSO.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/views/RewardViewProvider.h"
#include "game/meta/collection/ScriptableGear.h"

namespace ItemCatalogueSetup {

void Register() {
  using engine::json::Polymorphic;
  Polymorphic<ItemSO>::Register<CurrencySO>("CurrencySO");
  Polymorphic<ItemSO>::Register<ScriptableGear>("ScriptableGear");
  Polymorphic<ItemSO>::Register<ChestSO>("ChestSO");
  RewardSO::RegisterTypes();
  // Both lambdas capture nothing and take the catalogue as an argument, so they can be registered
  // before one exists.
  ItemService::RegisterParts(
      {[](ItemService& catalogue) { return std::make_shared<RewardSystem>(catalogue); },
       [](const ItemService& catalogue) {
         return std::make_shared<RewardViewProvider>(RewardViewDatabaseSO::LoadAsset(), &catalogue);
       }});
}

}  // namespace ItemCatalogueSetup
