/*
 * Answers balancing lookups by item id and always hands back a usable component. Each accessor
 * goes through Read, which asks Source for the current store and reports a missing entry; the
 * accessor then supplies the defaults. The fallback store and the set of reported gaps share one
 * lazily created state that a reset hook clears.
 */
#include "game/items/balancing/BoardBalancing.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/core/TypeName.h"
#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/balancing/DataProvider.h"

namespace {

struct State {
  std::unique_ptr<GearDataProvider> builtIn;
  std::set<std::pair<ItemNames, std::string>> reported;
};

State& S() {
  static State state;
  // The static initialiser registers the hook once, on first use. The reset destroys the fallback
  // store, so a reference obtained from Source must not be kept across it.
  static const bool hooked = (engine::AddResetHook([] { state = {}; }), true);
  (void)hooked;
  return state;
}

template <class T>
std::optional<T> Read(ItemNames id) {
  T component;
  if (BoardBalancing::Source().TryGet(id, component)) return component;
  // The insertion succeeds only the first time for a pair of id and type, which keeps repeated
  // lookups from flooding the log.
  if (S().reported.emplace(id, engine::TypeName<T>()).second)
    engine::Log::Error("No " + engine::TypeName<T>() + " balancing for " +
                       std::string(engine::json::EnumToString(id)));
  return std::nullopt;
}

}  // namespace

namespace BoardBalancing {

const EntityDataProvider& Source() {
  // The context is checked on every call, so lookups move to the game's data as soon as its
  // provider is initialised.
  if (auto* provider = ContextLookup::Find<DataProvider>(); provider && provider->IsInitialized())
    return provider->Gears();
  State& s = S();
  // The store is created before the document is read, so a missing document leaves it empty and is
  // not tried again until a reset.
  if (!s.builtIn) {
    s.builtIn = std::make_unique<GearDataProvider>();
    if (std::optional<std::string> text = engine::Resources::ReadText("Balancing/PlayerBalancing.json"))
      s.builtIn->Load(*text);
  }
  return *s.builtIn;
}

GearComponent Gear(ItemNames id) { return Read<GearComponent>(id).value_or(GearComponent{}); }

SpawnerComponent Spawner(ItemNames id) {
  if (std::optional<SpawnerComponent> spawner = Read<SpawnerComponent>(id)) return *spawner;
  // Only a missing entry gets -1 here; a stored component keeps its own LimitLock.
  SpawnerComponent unlimited;
  unlimited.LimitLock = -1;
  return unlimited;
}

GunComponent Gun(ItemNames id) { return Read<GunComponent>(id).value_or(GunComponent{}); }
BuffComponent Buff(ItemNames id) { return Read<BuffComponent>(id).value_or(BuffComponent{}); }
BrainComponent Brain(ItemNames id) { return Read<BrainComponent>(id).value_or(BrainComponent{}); }
JuiceComponent Juice(ItemNames id) { return Read<JuiceComponent>(id).value_or(JuiceComponent{}); }
MultiplierComponent Multiplier(ItemNames id) {
  return Read<MultiplierComponent>(id).value_or(MultiplierComponent{});
}
CoinComponent Coin(ItemNames id) { return Read<CoinComponent>(id).value_or(CoinComponent{}); }
DOTComponent DOT(ItemNames id) { return Read<DOTComponent>(id).value_or(DOTComponent{}); }
SpeedBurstComponent SpeedBurst(ItemNames id) { return Read<SpeedBurstComponent>(id).value_or(SpeedBurstComponent{}); }

}  // namespace BoardBalancing
