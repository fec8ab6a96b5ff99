#include "game/battle/flow/scene/BattleLoadout.h"

#include "engine/log/Log.h"
#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"

BattleLoadout* BattleLoadout::Create() {
  auto* gears = ContextLookup::Find<GearService>();
  auto* loadout = ContextLookup::Find<PlayerLoadoutService>();
  if (!gears || !loadout) {
    engine::Log::Error("BattleLoadout: no gear service or loadout service; the shop offers nothing.");
    return nullptr;
  }
  auto* link = engine::GameObject::Create("BattleLoadout")->AddComponent<BattleLoadout>();
  link->source = std::make_unique<GearLoadoutSource>(*gears);
  link->gearSystem = &gears->Settings();
  loadout->SetGearSource(link->source.get());
  return link;
}

void BattleLoadout::OnDestroy() {
  // The service outlives the scene: it must not keep a source that dies here.
  // Looked up again, as the context may be gone first (engine reset).
  auto* loadout = ContextLookup::Find<PlayerLoadoutService>();
  if (loadout && loadout->GearSource() == source.get()) loadout->SetGearSource(nullptr);
}
