/*
 * Checks how balancing documents turn into per-entity components, and the figures and fixed tables
 * the game reads from them. Small builders write the JSON, a store or the whole provider loads it,
 * and the checks read it back through Get, which throws on a missing component, and TryGet, which
 * returns false. Loads add up: a later document replaces single components of an entity, while
 * within one document the first entry of an id wins. Bad elements are logged and left out one by
 * one, so several tests compare the log as well as the data.
 */
#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/items/balancing/DataProvider.h"
#include "game/items/balancing/StaticDataTables.h"
#include "support/EngineTest.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// The component is chosen by the type name before the comma in "$type". Numbers go through
// std::to_string, which keeps six decimals: 0.5 is written as 0.500000, and anything finer is
// lost.
std::string Combat(double budget, double share, double score) {
  return R"({"$type": "Gameplay._Data.CombatComponent, Brassmoor", "BudgetScore": )" + std::to_string(budget) +
         R"(, "DamageShare": )" + std::to_string(share) + R"(, "CombatScore": )" + std::to_string(score) + "}";
}
std::string Troop(double healthShare) {
  return R"({"$type": "Gameplay._Data.TroopComponent, Brassmoor", "TroopCategory": "Grunt", "HealthShare": )" +
         std::to_string(healthShare) + R"(, "Mobility": "Ground"})";
}
// Ids are pasted in as raw JSON, so the caller supplies the quotes: a quoted name and a bare
// number are both possible, and the tests use both.
std::string Document(const std::vector<std::pair<std::string, std::vector<std::string>>>& entries) {
  std::string out = R"({"Datas": [)";
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i) out += ",";
    out += R"({"Id": )" + entries[i].first + R"(, "Components": [)";
    for (size_t c = 0; c < entries[i].second.size(); ++c) out += (c ? "," : "") + entries[i].second[c];
    out += "]}";
  }
  return out + "]}";
}

TEST(Balancing, OverrideReplacesPerEntityAndComponent) {
  DataProvider provider;
  BalancingConfig override;
  override.ShouldOverride = true;
  override.Values = Document({{R"("GearCaveman")", {Combat(20, 1, 1)}}, {R"("GearViking")", {Troop(5)}}});
  // Player gear comes first and enemies second, then the override of each. The override's combat
  // values replace GearCaveman's, its untouched troop component stays at 2, and GearViking exists
  // only through the override.
  provider.Load(Document({{R"("GearCaveman")", {Combat(10, 0.5, 2), Troop(2)}}}), "{}", override, {});

  const auto& gears = provider.Gears();
  EXPECT_EQ(gears.Get<CombatComponent>(ItemNames::GearCaveman).BudgetScore, 20);
  EXPECT_EQ(gears.Get<TroopComponent>(ItemNames::GearCaveman).HealthShare, 2);
  EXPECT_EQ(gears.Get<TroopComponent>(ItemNames::GearViking).HealthShare, 5);
  EXPECT_EQ(gears.Get<TroopComponent>(ItemNames::GearViking).TroopCategory, TroopCategory::Grunt);
  CombatComponent missing;
  EXPECT_FALSE(gears.TryGet(ItemNames::GearViking, missing));
}

TEST(Balancing, OverrideIsIgnoredUnlessSwitchedOn) {
  DataProvider provider;
  BalancingConfig override;
  override.Values = Document({{R"("GearCaveman")", {Combat(20, 1, 1)}}});
  // ShouldOverride is left at its default here, and the same config is passed for both sides, so
  // neither the gears nor the enemies may pick up GearCaveman.
  provider.Load("{}", Document({{R"("GearZombieGrunt")", {Troop(3)}}}), override, override);
  CombatComponent combat;
  EXPECT_FALSE(provider.Gears().TryGet(ItemNames::GearCaveman, combat));
  EXPECT_FALSE(provider.Enemies().TryGet(ItemNames::GearCaveman, combat));
  EXPECT_EQ(provider.Enemies().Get<TroopComponent>(ItemNames::GearZombieGrunt).HealthShare, 3);
}

TEST(Balancing, FirstEntryOfAnIdWinsWithinOneDocument) {
  EntityDataProvider store;
  // 10 is the number of GearArrow, so both entries mean the same entity. The second is dropped
  // whole: even its troop component, which the first lacks, is not merged in.
  store.Load(Document({{R"("GearArrow")", {Combat(10, 1, 1)}}, {"10", {Combat(99, 1, 1), Troop(4)}}}));
  EXPECT_EQ(store.Get<CombatComponent>(ItemNames::GearArrow).BudgetScore, 10);
  TroopComponent troop;
  EXPECT_FALSE(store.TryGet(ItemNames::GearArrow, troop));
}

TEST(Balancing, EntitiesFirstSeenLaterGetReadableRows) {
  EntityDataProvider store;
  store.Load(Document({{R"("GearArrow")", {Combat(10, 1, 1)}}}));
  store.Load(Document({{R"("GearBone")", {Troop(1)}}, {R"("GearFire")", {Troop(2)}}, {R"("GearTNT")", {Troop(3)}}}));
  // The third load meets an entity that the second one introduced. It must add the combat
  // component to the existing row without losing the troop value 3, and GearArrow's row from the
  // first load must still read 10.
  store.Load(Document({{R"("GearTNT")", {Combat(30, 1, 1)}}}));
  EXPECT_EQ(store.Get<CombatComponent>(ItemNames::GearTNT).BudgetScore, 30);
  EXPECT_EQ(store.Get<TroopComponent>(ItemNames::GearTNT).HealthShare, 3);
  EXPECT_EQ(store.Get<CombatComponent>(ItemNames::GearArrow).BudgetScore, 10);
}

TEST(Balancing, BadElementsAreLoggedAndLeftOut) {
  LogCapture log;
  EntityDataProvider store;
  store.Load(Document({
      {R"("GearArrow")",
       {R"({"$type": "Gameplay._Data.LaserComponent, Brassmoor", "Power": 3})",
        R"({"$type": "Gameplay._Data.GearComponent, Brassmoor", "Cost": "lots"})", Troop(2)}},
      {R"("NoSuchGear")", {Troop(1)}},
      {"158", {Troop(1)}},
      {R"("GearBone")", {Combat(0, 1, 1)}},
      {R"("GearFire")", {Combat(10, 1, 0)}},
      {R"("GearFrost")", {R"({"Cooldown": 1})"}},
  }));
  // The good component comes after two bad ones in the same entry, so a failure skips only its own
  // element and not the rest of the entity.
  EXPECT_EQ(store.Get<TroopComponent>(ItemNames::GearArrow).HealthShare, 2);
  GearComponent gear;
  EXPECT_FALSE(store.TryGet(ItemNames::GearArrow, gear));
  CombatComponent combat;
  EXPECT_FALSE(store.TryGet(ItemNames::GearBone, combat));
  EXPECT_FALSE(store.TryGet(ItemNames::GearFire, combat));
  auto warnings = log.Texts(LogLevel::Warning);
  // One warning for each of an unknown component type, a text where a number belongs, an unknown
  // name, an unknown number, a zero budget, a zero score and a component without "$type".
  ASSERT_EQ(warnings.size(), 7u);
  for (const auto& w : warnings) EXPECT_TRUE(w.starts_with("Failed to deserialize JSON entry: ")) << w;
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LaserComponent"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "BudgetScore must not be zero"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "CombatScore must not be zero"));
}

TEST(Balancing, UnreadableDocumentAddsNothing) {
  // Text that is cut short, empty, not an object at the root, or with "Datas" not a list: each
  // gives an empty result and an error, without throwing.
  for (const char* text : {"{\"Datas\": [", "", "[1, 2]", R"({"Datas": 5})"}) {
    LogCapture log;
    EXPECT_TRUE(EntityDataProvider::ReadJsonAsset(text).empty()) << text;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to deserialize JSON asset: ")) << text;
  }
  LogCapture log;
  // An object without "Datas" is a valid document with nothing in it, so it must stay silent.
  EXPECT_TRUE(EntityDataProvider::ReadJsonAsset(R"({"Other": 1})").empty());
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(Balancing, ModuleNameOfTheTypeIsIgnored) {
  EntityDataProvider store;
  // The first type names a different module after the comma and the second has no module part at
  // all; both must still find their component.
  store.Load(Document({{R"("GearArrow")",
                        {R"({"$type": "Gameplay._Data.CoinComponent, Assembly-Elsewhere", "CoinPayout": 7})",
                         R"({"$type": "Tallowmere.Gameplay.WaveSkillData", "Speed": 2})"}}}));
  EXPECT_EQ(store.Get<CoinComponent>(ItemNames::GearArrow).CoinPayout, 7);
  WaveSkillData wave;
  EXPECT_TRUE(store.TryGet(ItemNames::GearArrow, wave));
  EXPECT_EQ(wave.Speed, 2);
}

TEST(Balancing, MissingComponentsFailOnGetAndAreFalseOnTryGet) {
  EntityDataProvider store;
  store.Load(Document({{R"("GearArrow")", {Troop(2)}}}));
  EXPECT_THROW(store.Get<CombatComponent>(ItemNames::GearArrow), engine::KeyNotFound);
  EXPECT_THROW(store.Get<TroopComponent>(ItemNames::GearBone), engine::KeyNotFound);
  // A number beyond the known items must end in the same exception as a missing component, not in
  // a read past the table.
  EXPECT_THROW(store.Get<TroopComponent>(static_cast<ItemNames>(5000)), engine::KeyNotFound);
  TroopComponent troop;
  troop.HealthShare = 9;
  EXPECT_FALSE(store.TryGet(ItemNames::GearBone, troop));
  // A failed TryGet also resets the output: the 9 set above becomes 0, so a caller never goes on
  // with a value left from an earlier item.
  EXPECT_EQ(troop.HealthShare, 0);
}

TEST(Balancing, SkillParametersKeepEveryMember) {
  EntityDataProvider store;
  store.Load(Document({{R"("GearNecro")", {R"({"$type": "Gameplay.Skills.SkillParametersDictionaryComponent, Brassmoor",
                             "Range": 3.5, "Name": "bolt"})"}}}));
  const auto& skill = store.Get<SkillParametersDictionaryComponent>(ItemNames::GearNecro);
  // Two and not three: "$type" selects the component and is not kept as a parameter. Numbers and
  // texts sit side by side in the same map.
  EXPECT_EQ(skill.Parameters.size(), 2u);
  EXPECT_EQ(skill.Parameters.at("Range"), 3.5);
  EXPECT_EQ(skill.Parameters.at("Name"), "bolt");
}

TEST(Balancing, DerivedFiguresRoundHalfToEven) {
  EntityDataProvider store;
  store.Load(Document({{R"("GearMummy")",
                        {Combat(10, 0.5, 2), Troop(1.5),
                         R"({"$type": "Gameplay._Data.HealingComponent, Brassmoor", "HealingShare": 0.25})"}}}));
  // The budget 10 makes b equal to the value passed in: 125 / 10 x 10. Rounding the half upwards
  // would give 63, then 31.5 and 32, so 31 tells the two ways of rounding apart.
  CombatComponent combat;
  // b = 125, d = round(62.5) = 62, 62 / 2 = 31.
  EXPECT_EQ(store.GetDamage(ItemNames::GearMummy, 125, combat), 31);
  // The component used for the figure is handed back through the last argument. 0.5 is exact in
  // binary, so a plain comparison holds.
  EXPECT_EQ(combat.DamageShare, 0.5f);
  // b = 125, round(187.5) = 188.
  EXPECT_EQ(store.GetHealth(ItemNames::GearMummy, 125), 188);
  EntityDataProvider half;
  half.Load(Document({{R"("GearMummy")", {Combat(40, 0.5, 2), Troop(0.5)}}}));
  // b = round(100 / 40 x 10) = 25, 25 x 0.5 = 12.5 goes to the even 12.
  EXPECT_EQ(half.GetHealth(ItemNames::GearMummy, 100), 12);
  HealingComponent healing;
  // b = 125, round(31.25) = 31, round(15.5) = 16.
  EXPECT_EQ(store.GetHealing(ItemNames::GearMummy, 125, healing), 16);
  EXPECT_EQ(healing.HealingShare, 0.25f);

  GearDataProvider gears;
  gears.Load(Document({{R"("GearMummy")", {Combat(10, 0.5, 2)}}}));
  EXPECT_EQ(gears.GetTotalDamage(ItemNames::GearMummy, 125, combat), 31);
  // The skill's value is added on top of the item's own damage: 31 + 4 = 35. Without a function
  // set, the call above gave the plain 31.
  gears.DamageSkillValue = [] { return 4.0; };
  EXPECT_EQ(gears.GetTotalDamage(ItemNames::GearMummy, 125, combat), 35);
}

TEST(Balancing, ShippedDocumentsLoadCleanly) {
  LogCapture log;
  auto read = [](const char* path) {
    // A document that is not found becomes an empty text, which logs an error when loaded, so the
    // empty-log check below also catches a missing file.
    return engine::Resources::ReadText(path).value_or("");
  };
  DataProvider provider;
  provider.Load(read("Balancing/PlayerBalancing.json"), read("Balancing/EnemiesBalancing.json"), {}, {});
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // log.
  EXPECT_EQ(log.Entries().size(), 0u) << log.Entries().front().text;
  const auto& gears = provider.Gears();
  for (ItemNames troop : {ItemNames::GearCaveman, ItemNames::GearSpartan, ItemNames::GearBoneArcher}) {
    const auto& gear = gears.Get<GearComponent>(troop);
    EXPECT_GT(gear.ProductionRequirement, 0);
    EXPECT_GT(gear.Cost, 0);
    EXPECT_GT(gears.GetHealth(troop, 100), 0);
    CombatComponent combat;
    EXPECT_GT(gears.GetDamage(troop, 100, combat), 0);
  }
  EXPECT_EQ(gears.Get<GearComponent>(ItemNames::GearProductionFour).ProductionAddition, 4);
  EXPECT_EQ(gears.Get<GunComponent>(ItemNames::GearShotgun).BulletsPerShot, 5);
  EXPECT_EQ(provider.Enemies().Get<TroopComponent>(ItemNames::GearCaveBat).Mobility, TroopMobility::Air);
  EXPECT_EQ(provider.Enemies().Get<WolfDashComponent>(ItemNames::GearWolfBoss).HealthPercentageThresholds,
            (std::vector<int32_t>{75, 50, 25}));
}

}  // namespace

namespace {

// Spot checks at the start, at index 99 and at the last index of each long table; the sizes are
// asserted first because those indexes rely on them.
TEST(StaticTables, ShippedTablesHoldTheFixedLevels) {
  engine::LogCapture log;
  auto troops = StaticTroopDataProvider::LoadAsset();
  ASSERT_EQ(troops->costValues.size(), 2009u);
  ASSERT_EQ(troops->damageValues.size(), 2009u);
  ASSERT_EQ(troops->healthValues.size(), 2009u);
  EXPECT_EQ(std::vector<double>(troops->costValues.begin(), troops->costValues.begin() + 5),
            (std::vector<double>{5, 8, 12, 15, 20}));
  EXPECT_EQ(troops->costValues[99], 716710);
  // The last cost is too large to write out digit by digit, so it is compared within 1e44, about
  // half a percent of 2.02e46.
  EXPECT_NEAR(troops->costValues[2008], 2.02e46, 1e44);
  EXPECT_EQ(troops->damageValues[99], 4505);
  EXPECT_EQ(troops->damageValues[2008], 1689035);
  EXPECT_EQ(std::vector<int32_t>(troops->healthValues.begin(), troops->healthValues.begin() + 5),
            (std::vector<int32_t>{20, 30, 35, 45, 60}));
  EXPECT_EQ(troops->healthValues[99], 13515);
  EXPECT_EQ(troops->healthValues[2008], 5067105);
  EXPECT_TRUE(std::is_sorted(troops->damageValues.begin(), troops->damageValues.end()));

  auto levels = StaticLevelDataProvider::LoadAsset();
  ASSERT_EQ(levels->blueCoinPayouts.size(), 701u);
  ASSERT_EQ(levels->greenCoinPayouts.size(), 67u);
  EXPECT_EQ(levels->blueCoinPayouts[99], 359945);
  EXPECT_EQ(levels->greenCoinPayouts[66], 60);
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(StaticTables, TheFirstInstanceStaysInUse) {
  // The singleton lasts for the process, so it is cleared first in case another test left one, and
  // again at the end for those that follow.
  StaticTroopDataProvider::ResetSingleton();
  EXPECT_EQ(StaticTroopDataProvider::DamageValues(), nullptr);
  auto first = std::make_shared<StaticTroopDataProvider>();
  first->damageValues = {1, 2};
  StaticTroopDataProvider::CreateSingleton(first);
  // The shipped table holds 2009 damage values, so a size of 2 afterwards proves that the second
  // call changed nothing.
  StaticTroopDataProvider::CreateSingleton(StaticTroopDataProvider::LoadAsset());
  ASSERT_NE(StaticTroopDataProvider::DamageValues(), nullptr);
  EXPECT_EQ(StaticTroopDataProvider::DamageValues()->size(), 2u);
  StaticTroopDataProvider::ResetSingleton();
}

class BalancingSwitchTest : public testing_support::EngineTest {};

TEST_F(BalancingSwitchTest, TheDefaultBalancingSwitchIsAPreference) {
  EXPECT_FALSE(BalancingRemoteConfigEditorConfig::ShouldUseDefaultBalancingConfig());
  BalancingRemoteConfigEditorConfig::SetShouldUseDefaultBalancingConfig(true);
  EXPECT_TRUE(BalancingRemoteConfigEditorConfig::ShouldUseDefaultBalancingConfig());
  // The setter takes a bool, so another number is written under the key by hand: a stored 2 reads
  // as off, which means not just any non-zero value switches it on.
  engine::Preferences::SetInt(BalancingRemoteConfigEditorConfig::kKey, 2);
  EXPECT_FALSE(BalancingRemoteConfigEditorConfig::ShouldUseDefaultBalancingConfig());
}

}  // namespace
