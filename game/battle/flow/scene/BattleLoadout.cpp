#include "game/battle/flow/scene/BattleLoadout.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/kernel/ContextLookup.h"
#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/items/ItemService.h"
#include "game/meta/collection/GearService.h"

BattleLoadout* BattleLoadout::Create() {
  auto* catalogue = ContextLookup::Find<ItemService>();
  auto* loadout = ContextLookup::Find<PlayerLoadoutService>();
  if (!catalogue || !loadout) {
    engine::Log::Error("BattleLoadout: no item catalogue or loadout service; the shop offers nothing.");
    return nullptr;
  }
  auto* link = engine::GameObject::Create("BattleLoadout")->AddComponent<BattleLoadout>();
  std::vector<const ScriptableGear*> definitions;
  for (const ScriptableGear* gear : catalogue->GetAll<ScriptableGear>()) definitions.push_back(gear);
  link->source = std::make_unique<CatalogueGearSource>(std::move(definitions));
  link->gearSystem = GearSystemSO::Load([source = link->source.get()](const std::string& id) { return source->Find(id); });
  link->source->gearSystem = &link->gearSystem;
  if (const auto* gears = ContextLookup::Find<GearService>())
    for (const Gear& gear : gears->Inventory())
      if (gear.Definition && std::find(link->source->deck.begin(), link->source->deck.end(), gear.Definition->ID) ==
                                 link->source->deck.end())
        link->source->deck.push_back(gear.Definition->ID);
  loadout->SetGearSource(link->source.get());
  return link;
}

void BattleLoadout::OnDestroy() {
  // The service outlives the scene: it must not keep a source that dies here.
  // Looked up again, as the context may be gone first (engine reset).
  auto* loadout = ContextLookup::Find<PlayerLoadoutService>();
  if (loadout && loadout->GearSource() == source.get()) loadout->SetGearSource(nullptr);
}
