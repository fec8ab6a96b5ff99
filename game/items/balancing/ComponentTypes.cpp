/*
 * Registers every balancing component type in one table that links its document name, its C++ type
 * and the function that reads it. A loader finds an entry by the "$type" text and calls its
 * reader, which fills a new component and validates it before handing it over. Code that knows the
 * C++ type uses IndexOf instead to get the entry's position. The table is built on first use and
 * is constant afterwards, so entry pointers and indices stay valid while the program runs.
 */
#include "game/items/balancing/ComponentTypes.h"

#include <cmath>
#include <vector>

#include "engine/core/Exceptions.h"

namespace ComponentTypes {
namespace {

// Figures that derived values divide by: zero (or not a number) would make
// damage, health and healing infinite or undefined.
std::string Validate(const IDataComponent&) { return {}; }
// Overload resolution picks this one for CombatComponent and the permissive one above for types
// without a check of their own. Zero, NaN and infinity are refused, while negative scores pass.
// BudgetScore is tested first, so when both are zero only that one is named.
std::string Validate(const CombatComponent& combat) {
  auto usable = [](float v) { return std::isfinite(v) && v != 0; };
  if (!usable(combat.BudgetScore)) return "CombatComponent.BudgetScore must not be zero";
  if (!usable(combat.CombatScore)) return "CombatComponent.CombatScore must not be zero";
  return {};
}

// Validate is called with the concrete type T, not through the base class, because the overload is
// chosen at compile time. A component that fails either step is destroyed here and null is
// returned, so a caller never receives a partly filled one. On success, ownership passes to the
// caller.
template <class T>
std::unique_ptr<IDataComponent> Read(const engine::json::Json& in, std::string& error) {
  auto component = std::make_unique<T>();
  engine::json::ReadOptions options;
  options.exactEnumNames = false;
  engine::json::ReadResult result = engine::json::Populate(in, *component, options);
  if (!result) {
    // Only the first of the collected errors is passed on.
    error = result.errors.front();
    return nullptr;
  }
  error = Validate(*component);
  if (!error.empty()) return nullptr;
  return component;
}

// This component has no fixed fields: each member of the object becomes a parameter under its own
// key, with its JSON value kept as it is. The specialisation has to stand before Table, whose
// constructor takes the address of Read for this type and would otherwise instantiate the general
// template.
template <>
std::unique_ptr<IDataComponent> Read<SkillParametersDictionaryComponent>(const engine::json::Json& in,
                                                                         std::string& error) {
  if (!in.is_object()) {
    error = "expected an object, got " + in.dump();
    return nullptr;
  }
  auto component = std::make_unique<SkillParametersDictionaryComponent>();
  // "$type" names the component and is no parameter, so it is left out.
  for (auto it = in.begin(); it != in.end(); ++it)
    if (it.key() != "$type") component->Parameters[it.key()] = it.value();
  return component;
}

// An entry's position in `types` is the index that IndexOf returns and At accepts. Inserting or
// moving a line in the constructor therefore renumbers the entries after it; nothing may rely on a
// fixed number for a type.
class Table {
 public:
  Table() {
    Add<BuffComponent>("Gameplay._Data.BuffComponent");
    Add<BrainComponent>("Gameplay._Data.BrainComponent");
    Add<JuiceComponent>("Gameplay._Data.JuiceComponent");
    Add<GearComponent>("Gameplay._Data.GearComponent");
    Add<MultiplierComponent>("Gameplay._Data.MultiplierComponent");
    Add<SpawnerComponent>("Gameplay._Data.SpawnerComponent");
    Add<GunComponent>("Gameplay._Data.GunComponent");
    Add<HealingComponent>("Gameplay._Data.HealingComponent");
    Add<CombatComponent>("Gameplay._Data.CombatComponent");
    Add<DOTComponent>("Gameplay._Data.DOTComponent");
    Add<BudgetComponent>("Gameplay._Data.BudgetComponent");
    Add<AsteroidComponent>("Gameplay._Data.AsteroidComponent");
    Add<BoneComponent>("Gameplay._Data.BoneComponent");
    Add<BoomerangComponent>("Gameplay._Data.BoomerangComponent");
    Add<CannonComponent>("Gameplay._Data.CannonComponent");
    Add<CauldronComponent>("Gameplay._Data.CauldronComponent");
    Add<CoinComponent>("Gameplay._Data.CoinComponent");
    Add<CornComponent>("Gameplay._Data.CornComponent");
    Add<DiamondHoeComponent>("Gameplay._Data.DiamondHoeComponent");
    Add<ExplosiveBarrelComponent>("Gameplay._Data.ExplosiveBarrelComponent");
    Add<FireComponent>("Gameplay._Data.FireComponent");
    Add<FrostComponent>("Gameplay._Data.FrostComponent");
    Add<GrenadeComponent>("Gameplay._Data.GrenadeComponent");
    Add<HaunchOfMeatComponent>("Gameplay._Data.HaunchOfMeatComponent");
    Add<MissileComponent>("Gameplay._Data.MissileComponent");
    Add<OilDropComponent>("Gameplay._Data.OilDropComponent");
    Add<PoisonComponent>("Gameplay._Data.PoisonComponent");
    Add<RollingRockComponent>("Gameplay._Data.RollingRockComponent");
    Add<SnakeComponent>("Gameplay._Data.SnakeComponent");
    Add<SpeedBurstComponent>("Gameplay._Data.SpeedBurstComponent");
    Add<StarComponent>("Gameplay._Data.StarComponent");
    Add<TNTComponent>("Gameplay._Data.TNTComponent");
    Add<TargetingComponent>("Gameplay._Data.TargetingComponent");
    Add<TheClawComponent>("Gameplay._Data.TheClawComponent");
    Add<ThorHammerComponent>("Gameplay._Data.ThorHammerComponent");
    Add<WaterExplosionComponent>("Gameplay._Data.WaterExplosionComponent");
    Add<WateringCanComponent>("Gameplay._Data.WateringCanComponent");
    Add<ZapperComponent>("Gameplay._Data.ZapperComponent");
    Add<ZombieArmAttackComponent>("Gameplay._Data.ZombieArmAttackComponent");
    Add<TroopComponent>("Gameplay._Data.TroopComponent");
    Add<AnubisComponent>("Gameplay._Data.AnubisComponent");
    Add<BeamBotComponent>("Gameplay._Data.BeamBotComponent");
    Add<BigCheeseComponent>("Gameplay._Data.BigCheeseComponent");
    Add<BoneArcherComponent>("Gameplay._Data.BoneArcherComponent");
    Add<CactusComponent>("Gameplay._Data.CactusComponent");
    Add<ChompyComponent>("Gameplay._Data.ChompyComponent");
    Add<DeathKnightComponent>("Gameplay._Data.DeathKnightComponent");
    Add<TossComponent>("Gameplay._Data.TossComponent");
    Add<FireflyComponent>("Gameplay._Data.FireflyComponent");
    Add<FlubberComponent>("Gameplay._Data.FlubberComponent");
    Add<ForestGolemComponent>("Gameplay._Data.ForestGolemComponent");
    Add<ForestGuardianComponent>("Gameplay._Data.ForestGuardianComponent");
    Add<FrostQueenComponent>("Gameplay._Data.FrostQueenComponent");
    Add<HatredComponent>("Gameplay._Data.HatredComponent");
    Add<IceGolemComponent>("Gameplay._Data.IceGolemComponent");
    Add<JetpackMercenaryComponent>("Gameplay._Data.JetpackMercenaryComponent");
    Add<MechaFairyComponent>("Gameplay._Data.MechaFairyComponent");
    Add<MinotaurComponent>("Gameplay._Data.MinotaurComponent");
    Add<MossQueenComponent>("Gameplay._Data.MossQueenComponent");
    Add<MrDComponent>("Gameplay._Data.MrDComponent");
    Add<MummyComponent>("Gameplay._Data.MummyComponent");
    Add<RatKingComponent>("Gameplay._Data.RatKingComponent");
    Add<RexComponent>("Gameplay._Data.RexComponent");
    Add<TowerOfSkullsComponent>("Gameplay._Data.TowerOfSkullsComponent");
    Add<ValkyrieComponent>("Gameplay._Data.ValkyrieComponent");
    Add<WhisperComponent>("Gameplay._Data.WhisperComponent");
    Add<WolfBossComponent>("Gameplay._Data.WolfBossComponent");
    Add<CthulhuPossessionData>("Gameplay._Data.CthulhuPossessionData");
    Add<DraculaPossessionComponent>("Gameplay._Data.DraculaPossessionComponent");
    Add<DraculaSpawnComponent>("Gameplay._Data.DraculaSpawnComponent");
    Add<BlizzardComponent>("Gameplay._Data.BlizzardComponent");
    Add<IceWallComponent>("Gameplay._Data.IceWallComponent");
    Add<RatSpawnComponent>("Gameplay._Data.RatSpawnComponent");
    Add<ForceFieldComponent>("Gameplay._Data.ForceFieldComponent");
    Add<MegaStompComponent>("Gameplay._Data.MegaStompComponent");
    Add<MalgrathSpawnComponent>("Gameplay._Data.MalgrathSpawnComponent");
    Add<WolfDashComponent>("Gameplay._Data.WolfDashComponent");
    Add<WolfSpawnComponent>("Gameplay._Data.WolfSpawnComponent");
    Add<AutoDeathComponent>("Gameplay._Data.AutoDeathComponent");
    // These five names carry no namespace prefix. Find compares the whole name, so a document must
    // write them in just this form.
    Add<FireDropperComponent>("FireDropperComponent");
    Add<NinjaComponent>("NinjaComponent");
    Add<SamuraiComponent>("SamuraiComponent");
    Add<TheCountComponent>("TheCountComponent");
    Add<VulcanComponent>("VulcanComponent");
    Add<SkillParametersDictionaryComponent>("Gameplay.Skills.SkillParametersDictionaryComponent");
    Add<EarthquakeSkillData>("Tallowmere.Gameplay.EarthquakeSkillData");
    Add<ThunderSkillData>("Tallowmere.Gameplay.ThunderSkillData");
    Add<AnchorSkillData>("Tallowmere.Gameplay.AnchorSkillData");
    Add<WaveSkillData>("Tallowmere.Gameplay.WaveSkillData");
  }
  std::vector<ComponentType> types;

 private:
  // Taking the type and the reader from the same T keeps the two from drifting apart; the name is
  // the only part that has to be matched by hand.
  template <class T>
  void Add(std::string name) {
    types.push_back({std::move(name), std::type_index(typeid(T)), &Read<T>});
  }
};

// Construction on first call makes the table usable from static initialisers in other source
// files, and C++ guarantees that concurrent first calls build it once.
const Table& Types() {
  static const Table table;
  return table;
}

}  // namespace

// "Gameplay._Data.GearComponent, Brassmoor" is cut at the comma to "Gameplay._Data.GearComponent".
// Without a comma, find gives npos and the whole text is kept. Spaces before the comma are
// trimmed, but leading spaces are not and make the lookup fail. The comparison is case-sensitive.
const ComponentType* Find(std::string_view typeName) {
  typeName = typeName.substr(0, typeName.find(','));
  while (!typeName.empty() && typeName.back() == ' ') typeName.remove_suffix(1);
  for (const ComponentType& type : Types().types)
    if (type.name == typeName) return &type;
  return nullptr;
}

// A negative index becomes a huge size_t, so the -1 of an unknown type makes vector::at throw
// std::out_of_range, just as an index past the end does.
const ComponentType& At(int32_t index) { return Types().types.at(static_cast<size_t>(index)); }

int32_t Count() { return static_cast<int32_t>(Types().types.size()); }

// Compares exact types: a class derived from a registered one gives -1 unless it is registered
// itself. The search is linear, which is why the template in the header keeps its result per type.
int32_t IndexOf(const std::type_info& type) {
  const auto& types = Types().types;
  for (size_t i = 0; i < types.size(); ++i)
    if (types[i].type == std::type_index(type)) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace ComponentTypes
