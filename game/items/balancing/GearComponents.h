/*
 * Defines plain records of balancing figures, whose one function, Fields(), pairs a document's
 * member names with the C++ members. The loader picks the type from "$type", has a new object read
 * from the JSON and hands it to EntityDataProvider, which files it in the column of that type.
 * Gameplay code gets it back by C++ type through Get or TryGet. The strings in Fields() are
 * therefore part of the document format, while the members themselves can be renamed together with
 * their uses.
 */
#pragma once
// The components of gears, gear-made spells and their effects: production,
// shots, healing, damage over time and the parameters of each spell kind.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/items/balancing/DataComponent.h"

// The type is final, which suits the store: the column is chosen by the exact dynamic type, and a
// subclass would have a different typeid and miss this column.
struct BuffComponent final : IDataComponent {
  // Kept as text, unlike the enum TargetMobility in RollingRockComponent, so comparing it depends
  // on exact spelling and letter case.
  std::string AttachmentType;
  float Probability = 0;
  // Static, so the table can be asked of the type itself, before any object exists. A member left
  // out of it has no document name.
  static constexpr auto Fields() {
    using engine::json::Field;
    // A tuple rather than an array, because the fields differ in type: here one points to a string
    // and the other to a float.
    return std::tuple{Field("AttachmentType", &BuffComponent::AttachmentType),
                      Field("Probability", &BuffComponent::Probability)};
  }
};
// Both multipliers start at 0, which is not neutral: 50 * 0 wipes out the figure it scales. After
// TryGet returns false the object is in this state, so test the result before multiplying.
struct BrainComponent final : IDataComponent {
  float ProductionMultiplier = 0;
  float DamageMultiplier = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ProductionMultiplier", &BrainComponent::ProductionMultiplier),
                      Field("DamageMultiplier", &BrainComponent::DamageMultiplier)};
  }
};
struct JuiceComponent final : IDataComponent {
  float ShieldPercentOfMaxHealth = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    // Braces around a single field still make a one-element tuple, so a type with one member has
    // the same form as the larger ones.
    return std::tuple{Field("ShieldPercentOfMaxHealth", &JuiceComponent::ShieldPercentOfMaxHealth)};
  }
};
// A later document swaps the whole stored object, not single members. An override that changes
// Cost from 10 to 12 must therefore repeat the production figures and the cooldown as well, since
// nothing is merged from the earlier object.
struct GearComponent final : IDataComponent {
  float ProductionAddition = 0;
  float ProductionRequirement = 0;
  float Cooldown = 0;
  // A whole number, unlike the other figures of a gear.
  int32_t Cost = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ProductionAddition", &GearComponent::ProductionAddition),
                      Field("ProductionRequirement", &GearComponent::ProductionRequirement),
                      Field("Cooldown", &GearComponent::Cooldown), Field("Cost", &GearComponent::Cost)};
  }
};
// The component does not say which figure it scales; that is up to the code that gets it.
struct MultiplierComponent final : IDataComponent {
  float MultiplierValue = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("MultiplierValue", &MultiplierComponent::MultiplierValue)};
  }
};
// The two conditions are separate flags, not one mode, so a document can set either, both or
// neither.
struct SpawnerComponent final : IDataComponent {
  bool OnlySpawnWhenEnemiesExist = false;
  bool OnlySpawnWhenAlliesExist = false;
  int32_t LimitLock = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("OnlySpawnWhenEnemiesExist", &SpawnerComponent::OnlySpawnWhenEnemiesExist),
                      Field("OnlySpawnWhenAlliesExist", &SpawnerComponent::OnlySpawnWhenAlliesExist),
                      Field("LimitLock", &SpawnerComponent::LimitLock)};
  }
};
// Shots and bullets are counted in whole numbers, while the angle and the delays are floats and
// can hold fractions.
struct GunComponent final : IDataComponent {
  int32_t ShotsPerMagazine = 0;
  int32_t BulletsPerShot = 0;
  float ShotAngleRandomness = 0;
  float StartingDelay = 0;
  float DelayBetweenShots = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ShotsPerMagazine", &GunComponent::ShotsPerMagazine),
                      Field("BulletsPerShot", &GunComponent::BulletsPerShot),
                      Field("ShotAngleRandomness", &GunComponent::ShotAngleRandomness),
                      Field("StartingDelay", &GunComponent::StartingDelay),
                      Field("DelayBetweenShots", &GunComponent::DelayBetweenShots)};
  }
};
// GetHealing fills a caller's object of this type member by member. A member added here has to be
// copied there too, or the caller will not receive it.
struct HealingComponent final : IDataComponent {
  // The part of the budget that goes into healing. With power 60, BudgetScore 3, CombatScore 4 and
  // a share of 0.25: 200, then 50, then 12.5, which rounds to 12.
  float HealingShare = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("HealingShare", &HealingComponent::HealingShare)};
  }
};
// Damage, health and healing all start from this component's BudgetScore. An entity that has a
// healing or troop component but not this one makes those methods throw KeyNotFound.
struct CombatComponent final : IDataComponent {
  // The critical figures take no part in GetDamage, whose result is the damage before any critical
  // hit. It hands them to the caller through its `combat` argument.
  float CritChance = 0;
  float CritMultiplier = 0;
  // A divisor applied last in damage and healing, so a higher score means less per hit: 120
  // becomes 60 at a score of 2 and 30 at 4. GetHealth does not use it.
  float CombatScore = 0;
  // Stored as float but multiplied as double, which can decide a rounding. As a float 0.35 is
  // slightly below 0.35, so a budget of 10 gives just under 3.5 and rounds to 3, whereas an exact
  // 3.5 would round to 4.
  float DamageShare = 0;
  // A divisor too, but of the power: at power 100 a score of 4 gives a budget of 250 and a score
  // of 8 gives 125.
  float BudgetScore = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{
        Field("CritChance", &CombatComponent::CritChance), Field("CritMultiplier", &CombatComponent::CritMultiplier),
        Field("CombatScore", &CombatComponent::CombatScore), Field("DamageShare", &CombatComponent::DamageShare),
        Field("BudgetScore", &CombatComponent::BudgetScore)};
  }
};
// In a reset object the duration and the tick are both 0, and dividing one by the other gives NaN.
// Make sure the component exists before working out a number of ticks.
struct DOTComponent final : IDataComponent {
  float DamagePerSecondMultiplier = 0;
  float DamageOverTimeDuration = 0;
  float DamageOverTimeTick = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("DamagePerSecondMultiplier", &DOTComponent::DamagePerSecondMultiplier),
                      Field("DamageOverTimeDuration", &DOTComponent::DamageOverTimeDuration),
                      Field("DamageOverTimeTick", &DOTComponent::DamageOverTimeTick)};
  }
};
// Separate from the BudgetScore in CombatComponent, the one the provider's formulas divide by.
// Changing this one leaves GetDamage, GetHealth and GetHealing as they were.
struct BudgetComponent final : IDataComponent {
  float BudgetScore = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("BudgetScore", &BudgetComponent::BudgetScore)};
  }
};
struct AsteroidComponent final : IDataComponent {
  float GroundAOE = 0;
  float ImpactAOE = 0;
  float Knockback = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("GroundAOE", &AsteroidComponent::GroundAOE),
                      Field("ImpactAOE", &AsteroidComponent::ImpactAOE),
                      Field("Knockback", &AsteroidComponent::Knockback)};
  }
};
// Has the same shape as FireComponent, GrenadeComponent, MissileComponent and ZapperComponent, but
// must stay a type of its own. Aliases of one struct would share a typeid, and with it a single
// column, so one would overwrite another on the same entity.
struct BoneComponent final : IDataComponent {
  float ImpactAOE = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ImpactAOE", &BoneComponent::ImpactAOE)};
  }
};
struct BoomerangComponent final : IDataComponent {
  float DamageMultiplierPerHit = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("DamageMultiplierPerHit", &BoomerangComponent::DamageMultiplierPerHit)};
  }
};
struct CannonComponent final : IDataComponent {
  float Knockback = 0;
  float ImpactAOE = 0;
  float DamageMultiplierExplode = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    // Each Field carries its own name and member pointer, so the pairing does not depend on
    // position; Knockback comes first here and last in AsteroidComponent.
    return std::tuple{Field("Knockback", &CannonComponent::Knockback), Field("ImpactAOE", &CannonComponent::ImpactAOE),
                      Field("DamageMultiplierExplode", &CannonComponent::DamageMultiplierExplode)};
  }
};
struct CauldronComponent final : IDataComponent {
  float GroundAOE = 0;
  float ImpactAOE = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("GroundAOE", &CauldronComponent::GroundAOE),
                      Field("ImpactAOE", &CauldronComponent::ImpactAOE)};
  }
};
struct CoinComponent final : IDataComponent {
  int32_t CoinPayout = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("CoinPayout", &CoinComponent::CoinPayout)};
  }
};
struct CornComponent final : IDataComponent {
  float ImpactAOE = 0;
  float ActivationAOE = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ImpactAOE", &CornComponent::ImpactAOE),
                      Field("ActivationAOE", &CornComponent::ActivationAOE)};
  }
};
struct DiamondHoeComponent final : IDataComponent {
  float Knockback = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Knockback", &DiamondHoeComponent::Knockback)};
  }
};
// Holds the same two figures as TNTComponent, yet the two are stored apart, so tuning one has no
// effect on the other.
struct ExplosiveBarrelComponent final : IDataComponent {
  float ImpactAOE = 0;
  float Speed = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ImpactAOE", &ExplosiveBarrelComponent::ImpactAOE),
                      Field("Speed", &ExplosiveBarrelComponent::Speed)};
  }
};
struct FireComponent final : IDataComponent {
  float ImpactAOE = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ImpactAOE", &FireComponent::ImpactAOE)};
  }
};
struct FrostComponent final : IDataComponent {
  float ImpactAOE = 0;
  float FreezeDuration = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ImpactAOE", &FrostComponent::ImpactAOE),
                      Field("FreezeDuration", &FrostComponent::FreezeDuration)};
  }
};
struct GrenadeComponent final : IDataComponent {
  float ImpactAOE = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ImpactAOE", &GrenadeComponent::ImpactAOE)};
  }
};
// The two members have different neutral values: 1 for the multiplier, 0 for the addition. A
// default object thus leaves knockback alone but would multiply health by 0.
struct HaunchOfMeatComponent final : IDataComponent {
  float HealthMultiplier = 0;
  float KnockbackAddition = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("HealthMultiplier", &HaunchOfMeatComponent::HealthMultiplier),
                      Field("KnockbackAddition", &HaunchOfMeatComponent::KnockbackAddition)};
  }
};
struct MissileComponent final : IDataComponent {
  float ImpactAOE = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ImpactAOE", &MissileComponent::ImpactAOE)};
  }
};
struct OilDropComponent final : IDataComponent {
  float ImpactAOE = 0;
  float GroundAOE = 0;
  float Knockback = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ImpactAOE", &OilDropComponent::ImpactAOE),
                      Field("GroundAOE", &OilDropComponent::GroundAOE),
                      Field("Knockback", &OilDropComponent::Knockback)};
  }
};
struct PoisonComponent final : IDataComponent {
  float ImpactAOE = 0;
  float GroundAOE = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ImpactAOE", &PoisonComponent::ImpactAOE), Field("GroundAOE", &PoisonComponent::GroundAOE)};
  }
};
struct RollingRockComponent final : IDataComponent {
  float Speed = 0;
  float Knockback = 0;
  // Starts at the named value None, so a default object can be told by comparison with the enum
  // instead of with a number.
  TroopMobility TargetMobility = TroopMobility::None;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Speed", &RollingRockComponent::Speed),
                      Field("Knockback", &RollingRockComponent::Knockback),
                      Field("TargetMobility", &RollingRockComponent::TargetMobility)};
  }
};
struct SnakeComponent final : IDataComponent {
  float ImpactAOE = 0;
  float Knockback = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ImpactAOE", &SnakeComponent::ImpactAOE), Field("Knockback", &SnakeComponent::Knockback)};
  }
};
struct SpeedBurstComponent final : IDataComponent {
  float Duration = 0;
  float Multiplier = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Duration", &SpeedBurstComponent::Duration),
                      Field("Multiplier", &SpeedBurstComponent::Multiplier)};
  }
};
// One Duration serves all three multipliers; giving them different lengths would need new members.
struct StarComponent final : IDataComponent {
  float Duration = 0;
  float SpeedMultiplier = 0;
  float DamageMultiplier = 0;
  float HealthMultiplier = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Duration", &StarComponent::Duration),
                      Field("SpeedMultiplier", &StarComponent::SpeedMultiplier),
                      Field("DamageMultiplier", &StarComponent::DamageMultiplier),
                      Field("HealthMultiplier", &StarComponent::HealthMultiplier)};
  }
};
struct TNTComponent final : IDataComponent {
  float Speed = 0;
  float ImpactAOE = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Speed", &TNTComponent::Speed), Field("ImpactAOE", &TNTComponent::ImpactAOE)};
  }
};
struct TargetingComponent final : IDataComponent {
  float ShotDelay = 0;
  float MovementSpeed = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ShotDelay", &TargetingComponent::ShotDelay),
                      Field("MovementSpeed", &TargetingComponent::MovementSpeed)};
  }
};
// Both bounds are whole numbers kept as given. Equal values, such as 3 and 3, describe a fixed
// count.
struct TheClawComponent final : IDataComponent {
  int32_t MinNumberSwipes = 0;
  int32_t MaxNumberSwipes = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("MinNumberSwipes", &TheClawComponent::MinNumberSwipes),
                      Field("MaxNumberSwipes", &TheClawComponent::MaxNumberSwipes)};
  }
};
struct ThorHammerComponent final : IDataComponent {
  float Knockback = 0;
  float ImpactAOE = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Knockback", &ThorHammerComponent::Knockback),
                      Field("ImpactAOE", &ThorHammerComponent::ImpactAOE)};
  }
};
struct WaterExplosionComponent final : IDataComponent {
  float Knockback = 0;
  float ImpactAOE = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Knockback", &WaterExplosionComponent::Knockback),
                      Field("ImpactAOE", &WaterExplosionComponent::ImpactAOE)};
  }
};
struct WateringCanComponent final : IDataComponent {
  float BoostDuration = 0;
  float BoostMultiplier = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("BoostDuration", &WateringCanComponent::BoostDuration),
                      Field("BoostMultiplier", &WateringCanComponent::BoostMultiplier)};
  }
};
struct ZapperComponent final : IDataComponent {
  float ImpactAOE = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ImpactAOE", &ZapperComponent::ImpactAOE)};
  }
};
// Carries its own Duration and Tick and does not draw on DOTComponent, so a change to that
// component does not reach this attack.
struct ZombieArmAttackComponent final : IDataComponent {
  float ImpactAOE = 0;
  float Duration = 0;
  float Tick = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ImpactAOE", &ZombieArmAttackComponent::ImpactAOE),
                      Field("Duration", &ZombieArmAttackComponent::Duration),
                      Field("Tick", &ZombieArmAttackComponent::Tick)};
  }
};
