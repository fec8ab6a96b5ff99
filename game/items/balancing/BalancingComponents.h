#pragma once
// The balancing components: typed groups of fighting figures stored per item
// id in a balancing document (scores and shares from which damage, health
// and healing follow, cooldowns in seconds, areas and ranges in world units,
// knockbacks, production requirements, costs in coins, and the parameters of
// special abilities). Each is a plain value; the document names its type
// with "$type" (see ComponentTypes.h). What a figure does belongs to the gear,
// troop, enemy or skill that reads it.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/json/Json.h"

class IDataComponent {
 public:
  virtual ~IDataComponent() = default;
};

// Owned by the troop roster; stored here because troop components carry them.
enum class TroopCategory : int32_t {
  None = -1,
  Grunt = 0,
  Ranger = 1,
  Brute = 2,
  Healer = 3,
  Special = 99,
  Boss = 100,
  Structure = 101,
};
enum class TroopMobility : int32_t { None = 0, Ground = 1, Air = 2, All = 3 };

template <>
struct engine::json::EnumNames<TroopCategory> {
  static constexpr std::array values{std::pair{TroopCategory::None, std::string_view("None")},
                                     std::pair{TroopCategory::Grunt, std::string_view("Grunt")},
                                     std::pair{TroopCategory::Ranger, std::string_view("Ranger")},
                                     std::pair{TroopCategory::Brute, std::string_view("Brute")},
                                     std::pair{TroopCategory::Healer, std::string_view("Healer")},
                                     std::pair{TroopCategory::Special, std::string_view("Special")},
                                     std::pair{TroopCategory::Boss, std::string_view("Boss")},
                                     std::pair{TroopCategory::Structure, std::string_view("Structure")}};
};
template <>
struct engine::json::EnumNames<TroopMobility> {
  static constexpr std::array values{std::pair{TroopMobility::None, std::string_view("None")},
                                     std::pair{TroopMobility::Ground, std::string_view("Ground")},
                                     std::pair{TroopMobility::Air, std::string_view("Air")},
                                     std::pair{TroopMobility::All, std::string_view("All")}};
};

struct BuffComponent final : IDataComponent {
  std::string AttachmentType;
  float Probability = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("AttachmentType", &BuffComponent::AttachmentType),
                      Field("Probability", &BuffComponent::Probability)};
  }
};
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
    return std::tuple{Field("ShieldPercentOfMaxHealth", &JuiceComponent::ShieldPercentOfMaxHealth)};
  }
};
struct GearComponent final : IDataComponent {
  float ProductionAddition = 0;
  float ProductionRequirement = 0;
  float Cooldown = 0;
  int32_t Cost = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ProductionAddition", &GearComponent::ProductionAddition),
                      Field("ProductionRequirement", &GearComponent::ProductionRequirement),
                      Field("Cooldown", &GearComponent::Cooldown), Field("Cost", &GearComponent::Cost)};
  }
};
struct MultiplierComponent final : IDataComponent {
  float MultiplierValue = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("MultiplierValue", &MultiplierComponent::MultiplierValue)};
  }
};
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
struct HealingComponent final : IDataComponent {
  float HealingShare = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("HealingShare", &HealingComponent::HealingShare)};
  }
};
struct CombatComponent final : IDataComponent {
  float CritChance = 0;
  float CritMultiplier = 0;
  float CombatScore = 0;
  float DamageShare = 0;
  float BudgetScore = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{
        Field("CritChance", &CombatComponent::CritChance), Field("CritMultiplier", &CombatComponent::CritMultiplier),
        Field("CombatScore", &CombatComponent::CombatScore), Field("DamageShare", &CombatComponent::DamageShare),
        Field("BudgetScore", &CombatComponent::BudgetScore)};
  }
};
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
struct TroopComponent final : IDataComponent {
  TroopCategory TroopCategory = TroopCategory::None;
  float AttackRange = 0;
  float DelayBetweenAttacks = 0;
  float Knockback = 0;
  float MeleeCleaveRange = 0;
  float MovementSpeedMultiplier = 0;
  int32_t MaxNumberOfEnemiesHitInMeleeCleave = 0;
  int32_t DamageWhenReachingOtherSide = 0;
  float HealthShare = 0;
  TroopMobility Mobility = TroopMobility::None;
  TroopMobility TargetMobility = TroopMobility::None;
  float FreezeResistance = 0;
  float StunResistance = 0;
  float ExecutionResistance = 0;
  bool PossessionImmune = false;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("TroopCategory", &TroopComponent::TroopCategory),
                      Field("AttackRange", &TroopComponent::AttackRange),
                      Field("DelayBetweenAttacks", &TroopComponent::DelayBetweenAttacks),
                      Field("Knockback", &TroopComponent::Knockback),
                      Field("MeleeCleaveRange", &TroopComponent::MeleeCleaveRange),
                      Field("MovementSpeedMultiplier", &TroopComponent::MovementSpeedMultiplier),
                      Field("MaxNumberOfEnemiesHitInMeleeCleave", &TroopComponent::MaxNumberOfEnemiesHitInMeleeCleave),
                      Field("DamageWhenReachingOtherSide", &TroopComponent::DamageWhenReachingOtherSide),
                      Field("HealthShare", &TroopComponent::HealthShare),
                      Field("Mobility", &TroopComponent::Mobility),
                      Field("TargetMobility", &TroopComponent::TargetMobility),
                      Field("FreezeResistance", &TroopComponent::FreezeResistance),
                      Field("StunResistance", &TroopComponent::StunResistance),
                      Field("ExecutionResistance", &TroopComponent::ExecutionResistance),
                      Field("PossessionImmune", &TroopComponent::PossessionImmune)};
  }
};
struct AnubisComponent final : IDataComponent {
  float ActiveAbilityCooldown = 0;
  float ActiveAbilityDuration = 0;
  float ChargePerAttack = 0;
  float StartingCharge = 0;
  float DamageMultiplierForUltimate = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ActiveAbilityCooldown", &AnubisComponent::ActiveAbilityCooldown),
                      Field("ActiveAbilityDuration", &AnubisComponent::ActiveAbilityDuration),
                      Field("ChargePerAttack", &AnubisComponent::ChargePerAttack),
                      Field("StartingCharge", &AnubisComponent::StartingCharge),
                      Field("DamageMultiplierForUltimate", &AnubisComponent::DamageMultiplierForUltimate)};
  }
};
struct BeamBotComponent final : IDataComponent {
  float AttackCooldown = 0;
  float AttackDuration = 0;
  float ChargePerAttack = 0;
  float StartingCharge = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("AttackCooldown", &BeamBotComponent::AttackCooldown),
                      Field("AttackDuration", &BeamBotComponent::AttackDuration),
                      Field("ChargePerAttack", &BeamBotComponent::ChargePerAttack),
                      Field("StartingCharge", &BeamBotComponent::StartingCharge)};
  }
};
struct BigCheeseComponent final : IDataComponent {
  float DelayPerRat = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("DelayPerRat", &BigCheeseComponent::DelayPerRat)};
  }
};
struct BoneArcherComponent final : IDataComponent {
  float UltimateCooldown = 0;
  float UltimateRadius = 0;
  float UltimateDamagePercentOfBaseDamage = 0;
  float UltimateCritChance = 0;
  float UltimateCritMultiplier = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{
        Field("UltimateCooldown", &BoneArcherComponent::UltimateCooldown),
        Field("UltimateRadius", &BoneArcherComponent::UltimateRadius),
        Field("UltimateDamagePercentOfBaseDamage", &BoneArcherComponent::UltimateDamagePercentOfBaseDamage),
        Field("UltimateCritChance", &BoneArcherComponent::UltimateCritChance),
        Field("UltimateCritMultiplier", &BoneArcherComponent::UltimateCritMultiplier)};
  }
};
struct CactusComponent final : IDataComponent {
  float DamageReflectAmount = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("DamageReflectAmount", &CactusComponent::DamageReflectAmount)};
  }
};
struct ChompyComponent final : IDataComponent {
  float ChompExecuteThreshold = 0;
  float ChompExecuteRange = 0;
  float ChompCooldown = 0;
  float DamageReflectAmount = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ChompExecuteThreshold", &ChompyComponent::ChompExecuteThreshold),
                      Field("ChompExecuteRange", &ChompyComponent::ChompExecuteRange),
                      Field("ChompCooldown", &ChompyComponent::ChompCooldown),
                      Field("DamageReflectAmount", &ChompyComponent::DamageReflectAmount)};
  }
};
struct DeathKnightComponent final : IDataComponent {
  float DamageAOEDamagePerSecondPercentOfBasicAttackDamage = 0;
  float DashDistance = 0;
  float DashDuration = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("DamageAOEDamagePerSecondPercentOfBasicAttackDamage",
                            &DeathKnightComponent::DamageAOEDamagePerSecondPercentOfBasicAttackDamage),
                      Field("DashDistance", &DeathKnightComponent::DashDistance),
                      Field("DashDuration", &DeathKnightComponent::DashDuration)};
  }
};
struct FireflyComponent final : IDataComponent {
  float OrbCooldown = 0;
  float OrbRange = 0;
  float OrbInitialHealMultiplier = 0;
  float OrbHitHealMultiplier = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("OrbCooldown", &FireflyComponent::OrbCooldown),
                      Field("OrbRange", &FireflyComponent::OrbRange),
                      Field("OrbInitialHealMultiplier", &FireflyComponent::OrbInitialHealMultiplier),
                      Field("OrbHitHealMultiplier", &FireflyComponent::OrbHitHealMultiplier)};
  }
};
struct FlubberComponent final : IDataComponent {
  float FirstFlubBlastCooldown = 0;
  float FlubBlastDamagePercentOfBaseDamage = 0;
  float FlubBlastCooldown = 0;
  float FlubBlastKnockback = 0;
  float FlubBlastRadius = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{
        Field("FirstFlubBlastCooldown", &FlubberComponent::FirstFlubBlastCooldown),
        Field("FlubBlastDamagePercentOfBaseDamage", &FlubberComponent::FlubBlastDamagePercentOfBaseDamage),
        Field("FlubBlastCooldown", &FlubberComponent::FlubBlastCooldown),
        Field("FlubBlastKnockback", &FlubberComponent::FlubBlastKnockback),
        Field("FlubBlastRadius", &FlubberComponent::FlubBlastRadius)};
  }
};
struct ForestGolemComponent final : IDataComponent {
  int32_t MinRockAttack = 0;
  int32_t MaxRockAttack = 0;
  float AttackDelayAfterFirstAttack = 0;
  float AttackDelayStart = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("MinRockAttack", &ForestGolemComponent::MinRockAttack),
                      Field("MaxRockAttack", &ForestGolemComponent::MaxRockAttack),
                      Field("AttackDelayAfterFirstAttack", &ForestGolemComponent::AttackDelayAfterFirstAttack),
                      Field("AttackDelayStart", &ForestGolemComponent::AttackDelayStart)};
  }
};
struct ForestGuardianComponent final : IDataComponent {
  float HealthMultiplierOnDeath = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("HealthMultiplierOnDeath", &ForestGuardianComponent::HealthMultiplierOnDeath)};
  }
};
struct FrostQueenComponent final : IDataComponent {
  float MassFreezeCooldown = 0;
  float MassFreezeDuration = 0;
  float MassFreezeRange = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("MassFreezeCooldown", &FrostQueenComponent::MassFreezeCooldown),
                      Field("MassFreezeDuration", &FrostQueenComponent::MassFreezeDuration),
                      Field("MassFreezeRange", &FrostQueenComponent::MassFreezeRange)};
  }
};
struct HatredComponent final : IDataComponent {
  float BehindYouCooldown = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("BehindYouCooldown", &HatredComponent::BehindYouCooldown)};
  }
};
struct IceGolemComponent final : IDataComponent {
  int32_t MinIceAttack = 0;
  int32_t MaxIceAttack = 0;
  float AttackDelayAfterFirstAttack = 0;
  float AttackDelayStart = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("MinIceAttack", &IceGolemComponent::MinIceAttack),
                      Field("MaxIceAttack", &IceGolemComponent::MaxIceAttack),
                      Field("AttackDelayAfterFirstAttack", &IceGolemComponent::AttackDelayAfterFirstAttack),
                      Field("AttackDelayStart", &IceGolemComponent::AttackDelayStart)};
  }
};
struct JetpackMercenaryComponent final : IDataComponent {
  float JetpackOverheatStartingCooldown = 0;
  float JetpackOverheatCooldown = 0;
  float JetpackOverheatDamageMultiplierOfBaseDamage = 0;
  float JetpackOverheatCritChance = 0;
  int32_t JetpackOverheatRocketCount = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{
        Field("JetpackOverheatStartingCooldown", &JetpackMercenaryComponent::JetpackOverheatStartingCooldown),
        Field("JetpackOverheatCooldown", &JetpackMercenaryComponent::JetpackOverheatCooldown),
        Field("JetpackOverheatDamageMultiplierOfBaseDamage",
              &JetpackMercenaryComponent::JetpackOverheatDamageMultiplierOfBaseDamage),
        Field("JetpackOverheatCritChance", &JetpackMercenaryComponent::JetpackOverheatCritChance),
        Field("JetpackOverheatRocketCount", &JetpackMercenaryComponent::JetpackOverheatRocketCount)};
  }
};
struct MechaFairyComponent final : IDataComponent {
  float HealingRecheckTimer = 0;
  float MechaSkinDamageReflectionPercent = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{
        Field("HealingRecheckTimer", &MechaFairyComponent::HealingRecheckTimer),
        Field("MechaSkinDamageReflectionPercent", &MechaFairyComponent::MechaSkinDamageReflectionPercent)};
  }
};
struct MinotaurComponent final : IDataComponent {
  float KnockbackOnCharge = 0;
  float ChargeMovementSpeed = 0;
  float ChargeMinimumDistance = 0;
  float ChargeMaximumDistance = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("KnockbackOnCharge", &MinotaurComponent::KnockbackOnCharge),
                      Field("ChargeMovementSpeed", &MinotaurComponent::ChargeMovementSpeed),
                      Field("ChargeMinimumDistance", &MinotaurComponent::ChargeMinimumDistance),
                      Field("ChargeMaximumDistance", &MinotaurComponent::ChargeMaximumDistance)};
  }
};
struct MossQueenComponent final : IDataComponent {
  float TroopSpawnHealthMultiplier = 0;
  float TroopSpawnDamageMultiplier = 0;
  float TroopSpawnCooldown = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("TroopSpawnHealthMultiplier", &MossQueenComponent::TroopSpawnHealthMultiplier),
                      Field("TroopSpawnDamageMultiplier", &MossQueenComponent::TroopSpawnDamageMultiplier),
                      Field("TroopSpawnCooldown", &MossQueenComponent::TroopSpawnCooldown)};
  }
};
struct MrDComponent final : IDataComponent {
  float PityTheFoolThreshold = 0;
  float PityTheFoolGrabRange = 0;
  float PityTheFoolCooldown = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("PityTheFoolThreshold", &MrDComponent::PityTheFoolThreshold),
                      Field("PityTheFoolGrabRange", &MrDComponent::PityTheFoolGrabRange),
                      Field("PityTheFoolCooldown", &MrDComponent::PityTheFoolCooldown)};
  }
};
struct MummyComponent final : IDataComponent {
  float HealCooldown = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("HealCooldown", &MummyComponent::HealCooldown)};
  }
};
struct RatKingComponent final : IDataComponent {
  float DelayPerAcidBlob = 0;
  float AcidBlobKnockback = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("DelayPerAcidBlob", &RatKingComponent::DelayPerAcidBlob),
                      Field("AcidBlobKnockback", &RatKingComponent::AcidBlobKnockback)};
  }
};
struct RexComponent final : IDataComponent {
  float BiteCooldown = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("BiteCooldown", &RexComponent::BiteCooldown)};
  }
};
struct TowerOfSkullsComponent final : IDataComponent {
  float InitialSpawnProductionRequirement = 0;
  float TroopSpawnProductionRequirement = 0;
  float InitialSpawnDelay = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{
        Field("InitialSpawnProductionRequirement", &TowerOfSkullsComponent::InitialSpawnProductionRequirement),
        Field("TroopSpawnProductionRequirement", &TowerOfSkullsComponent::TroopSpawnProductionRequirement),
        Field("InitialSpawnDelay", &TowerOfSkullsComponent::InitialSpawnDelay)};
  }
};
struct ValkyrieComponent final : IDataComponent {
  float DamageScalerPerSoul = 0;
  float TotalSoulsBeforeToValhalla = 0;
  float ToValhallaAOERangeRadius = 0;
  float ToValhallaDamageMultiplierPercentOfDamagePerSoul = 0;
  float ToValhallaKnockback = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("DamageScalerPerSoul", &ValkyrieComponent::DamageScalerPerSoul),
                      Field("TotalSoulsBeforeToValhalla", &ValkyrieComponent::TotalSoulsBeforeToValhalla),
                      Field("ToValhallaAOERangeRadius", &ValkyrieComponent::ToValhallaAOERangeRadius),
                      Field("ToValhallaDamageMultiplierPercentOfDamagePerSoul",
                            &ValkyrieComponent::ToValhallaDamageMultiplierPercentOfDamagePerSoul),
                      Field("ToValhallaKnockback", &ValkyrieComponent::ToValhallaKnockback)};
  }
};
struct WhisperComponent final : IDataComponent {
  float DelayPerWhisp = 0;
  float DelayBeforeWhispLaunch = 0;
  float CooldownAfterAbility = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("DelayPerWhisp", &WhisperComponent::DelayPerWhisp),
                      Field("DelayBeforeWhispLaunch", &WhisperComponent::DelayBeforeWhispLaunch),
                      Field("CooldownAfterAbility", &WhisperComponent::CooldownAfterAbility)};
  }
};
struct WolfBossComponent final : IDataComponent {
  float ExecuteThreshold = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ExecuteThreshold", &WolfBossComponent::ExecuteThreshold)};
  }
};
struct CthulhuPossessionData final : IDataComponent {
  float Cooldown = 0;
  float Range = 0;
  int32_t MaxHitCount = 0;
  float Duration = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{
        Field("Cooldown", &CthulhuPossessionData::Cooldown), Field("Range", &CthulhuPossessionData::Range),
        Field("MaxHitCount", &CthulhuPossessionData::MaxHitCount), Field("Duration", &CthulhuPossessionData::Duration)};
  }
};
struct DraculaPossessionComponent final : IDataComponent {
  float Cooldown = 0;
  float Range = 0;
  float AoERange = 0;
  int32_t MaxHitCount = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Cooldown", &DraculaPossessionComponent::Cooldown),
                      Field("Range", &DraculaPossessionComponent::Range),
                      Field("AoERange", &DraculaPossessionComponent::AoERange),
                      Field("MaxHitCount", &DraculaPossessionComponent::MaxHitCount)};
  }
};
struct DraculaSpawnComponent final : IDataComponent {
  std::vector<int32_t> HealthPercentageThresholds;
  int32_t Quantity = 0;
  float PowerMultiplier = 0;
  float TimeSpacing = 0;
  float AutomaticTriggerCooldown = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("HealthPercentageThresholds", &DraculaSpawnComponent::HealthPercentageThresholds),
                      Field("Quantity", &DraculaSpawnComponent::Quantity),
                      Field("PowerMultiplier", &DraculaSpawnComponent::PowerMultiplier),
                      Field("TimeSpacing", &DraculaSpawnComponent::TimeSpacing),
                      Field("AutomaticTriggerCooldown", &DraculaSpawnComponent::AutomaticTriggerCooldown)};
  }
};
struct BlizzardComponent final : IDataComponent {
  float Cooldown = 0;
  float Duration = 0;
  float SlowFactor = 0;
  float Size = 0;
  float Range = 0;
  float DistanceToFirstTarget = 0;
  bool AffectAll = false;
  float DamagePerSecondMultiplier = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Cooldown", &BlizzardComponent::Cooldown),
                      Field("Duration", &BlizzardComponent::Duration),
                      Field("SlowFactor", &BlizzardComponent::SlowFactor),
                      Field("Size", &BlizzardComponent::Size),
                      Field("Range", &BlizzardComponent::Range),
                      Field("DistanceToFirstTarget", &BlizzardComponent::DistanceToFirstTarget),
                      Field("AffectAll", &BlizzardComponent::AffectAll),
                      Field("DamagePerSecondMultiplier", &BlizzardComponent::DamagePerSecondMultiplier)};
  }
};
struct IceWallComponent final : IDataComponent {
  float Cooldown = 0;
  float Range = 0;
  float PowerMultiplier = 0;
  float DamageMultiplier = 0;
  float Knockback = 0;
  float AoERange = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Cooldown", &IceWallComponent::Cooldown),
                      Field("Range", &IceWallComponent::Range),
                      Field("PowerMultiplier", &IceWallComponent::PowerMultiplier),
                      Field("DamageMultiplier", &IceWallComponent::DamageMultiplier),
                      Field("Knockback", &IceWallComponent::Knockback),
                      Field("AoERange", &IceWallComponent::AoERange)};
  }
};
struct RatSpawnComponent final : IDataComponent {
  std::vector<int32_t> HealthPercentageThresholds;
  float DashDistance = 0;
  float DashDuration = 0;
  int32_t Quantity = 0;
  float PowerMultiplier = 0;
  float TimeSpacing = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("HealthPercentageThresholds", &RatSpawnComponent::HealthPercentageThresholds),
                      Field("DashDistance", &RatSpawnComponent::DashDistance),
                      Field("DashDuration", &RatSpawnComponent::DashDuration),
                      Field("Quantity", &RatSpawnComponent::Quantity),
                      Field("PowerMultiplier", &RatSpawnComponent::PowerMultiplier),
                      Field("TimeSpacing", &RatSpawnComponent::TimeSpacing)};
  }
};
struct ForceFieldComponent final : IDataComponent {
  std::vector<int32_t> HealthPercentageThresholds;
  float ExpandDuration = 0;
  float Size = 0;
  float DamageMultiplier = 0;
  float DashDistance = 0;
  float DashDuration = 0;
  float KnockbackValue = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("HealthPercentageThresholds", &ForceFieldComponent::HealthPercentageThresholds),
                      Field("ExpandDuration", &ForceFieldComponent::ExpandDuration),
                      Field("Size", &ForceFieldComponent::Size),
                      Field("DamageMultiplier", &ForceFieldComponent::DamageMultiplier),
                      Field("DashDistance", &ForceFieldComponent::DashDistance),
                      Field("DashDuration", &ForceFieldComponent::DashDuration),
                      Field("KnockbackValue", &ForceFieldComponent::KnockbackValue)};
  }
};
struct MegaStompComponent final : IDataComponent {
  std::vector<int32_t> HealthPercentageThresholds;
  float KnockbackValue = 0;
  float DamageMultiplier = 0;
  float ExhaustDuration = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("HealthPercentageThresholds", &MegaStompComponent::HealthPercentageThresholds),
                      Field("KnockbackValue", &MegaStompComponent::KnockbackValue),
                      Field("DamageMultiplier", &MegaStompComponent::DamageMultiplier),
                      Field("ExhaustDuration", &MegaStompComponent::ExhaustDuration)};
  }
};
struct MalgrathSpawnComponent final : IDataComponent {
  int32_t Quantity = 0;
  float Cooldown = 0;
  float PowerMultiplier = 0;
  float TimeSpacing = 0;
  int32_t WavesCountBeforeElite = 0;
  bool SpawnWaveWithElite = false;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Quantity", &MalgrathSpawnComponent::Quantity),
                      Field("Cooldown", &MalgrathSpawnComponent::Cooldown),
                      Field("PowerMultiplier", &MalgrathSpawnComponent::PowerMultiplier),
                      Field("TimeSpacing", &MalgrathSpawnComponent::TimeSpacing),
                      Field("WavesCountBeforeElite", &MalgrathSpawnComponent::WavesCountBeforeElite),
                      Field("SpawnWaveWithElite", &MalgrathSpawnComponent::SpawnWaveWithElite)};
  }
};
struct WolfDashComponent final : IDataComponent {
  std::vector<int32_t> HealthPercentageThresholds;
  float DashDistance = 0;
  float DashAoE = 0;
  float DashForwardDuration = 0;
  float DashWaitDuration = 0;
  float DashBackwardDuration = 0;
  float DamageMultiplier = 0;
  float KnockbackValue = 0;
  float HowlingDuration = 0;
  float HowlingVulnerabilityMultiplier = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("HealthPercentageThresholds", &WolfDashComponent::HealthPercentageThresholds),
                      Field("DashDistance", &WolfDashComponent::DashDistance),
                      Field("DashAoE", &WolfDashComponent::DashAoE),
                      Field("DashForwardDuration", &WolfDashComponent::DashForwardDuration),
                      Field("DashWaitDuration", &WolfDashComponent::DashWaitDuration),
                      Field("DashBackwardDuration", &WolfDashComponent::DashBackwardDuration),
                      Field("DamageMultiplier", &WolfDashComponent::DamageMultiplier),
                      Field("KnockbackValue", &WolfDashComponent::KnockbackValue),
                      Field("HowlingDuration", &WolfDashComponent::HowlingDuration),
                      Field("HowlingVulnerabilityMultiplier", &WolfDashComponent::HowlingVulnerabilityMultiplier)};
  }
};
struct WolfSpawnComponent final : IDataComponent {
  int32_t Quantity = 0;
  float Cooldown = 0;
  float PowerMultiplier = 0;
  float TimeSpacing = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Quantity", &WolfSpawnComponent::Quantity),
                      Field("Cooldown", &WolfSpawnComponent::Cooldown),
                      Field("PowerMultiplier", &WolfSpawnComponent::PowerMultiplier),
                      Field("TimeSpacing", &WolfSpawnComponent::TimeSpacing)};
  }
};
struct AutoDeathComponent final : IDataComponent {
  float Cooldown = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Cooldown", &AutoDeathComponent::Cooldown)};
  }
};
struct FireDropperComponent final : IDataComponent {
  float FireBombDelay = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("FireBombDelay", &FireDropperComponent::FireBombDelay)};
  }
};
struct NinjaComponent final : IDataComponent {
  float InvisibilityCooldown = 0;
  float InvisibilityDuration = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("InvisibilityCooldown", &NinjaComponent::InvisibilityCooldown),
                      Field("InvisibilityDuration", &NinjaComponent::InvisibilityDuration)};
  }
};
struct SamuraiComponent final : IDataComponent {
  float DashTimer = 0;
  float DashAttackCooldown = 0;
  float DashAttackCooldownStarting = 0;
  float DashAttackDistance = 0;
  float DashKnockback = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("DashTimer", &SamuraiComponent::DashTimer),
                      Field("DashAttackCooldown", &SamuraiComponent::DashAttackCooldown),
                      Field("DashAttackCooldownStarting", &SamuraiComponent::DashAttackCooldownStarting),
                      Field("DashAttackDistance", &SamuraiComponent::DashAttackDistance),
                      Field("DashKnockback", &SamuraiComponent::DashKnockback)};
  }
};
struct TheCountComponent final : IDataComponent {
  float SpawnAbilityCooldown = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("SpawnAbilityCooldown", &TheCountComponent::SpawnAbilityCooldown)};
  }
};
struct VulcanComponent final : IDataComponent {
  float ActiveCooldownStart = 0;
  float ActiveCooldown = 0;
  float ActiveAbilityDamageMultiplier = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ActiveCooldownStart", &VulcanComponent::ActiveCooldownStart),
                      Field("ActiveCooldown", &VulcanComponent::ActiveCooldown),
                      Field("ActiveAbilityDamageMultiplier", &VulcanComponent::ActiveAbilityDamageMultiplier)};
  }
};
struct EarthquakeSkillData final : IDataComponent {
  float ActivationRangeThreshold = 0;
  float Cooldown = 0;
  float DamageMultiplier = 0;
  float Knockback = 0;
  float AoeSize = 0;
  float AoeSpeed = 0;
  float AoeDistance = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ActivationRangeThreshold", &EarthquakeSkillData::ActivationRangeThreshold),
                      Field("Cooldown", &EarthquakeSkillData::Cooldown),
                      Field("DamageMultiplier", &EarthquakeSkillData::DamageMultiplier),
                      Field("Knockback", &EarthquakeSkillData::Knockback),
                      Field("AoeSize", &EarthquakeSkillData::AoeSize),
                      Field("AoeSpeed", &EarthquakeSkillData::AoeSpeed),
                      Field("AoeDistance", &EarthquakeSkillData::AoeDistance)};
  }
};
struct ThunderSkillData final : IDataComponent {
  std::vector<int32_t> HealthPercentageThresholds;
  float ActivationRangeThreshold = 0;
  float Cooldown = 0;
  float DamageMultiplier = 0;
  float StunDuration = 0;
  float AoeSize = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("HealthPercentageThresholds", &ThunderSkillData::HealthPercentageThresholds),
                      Field("ActivationRangeThreshold", &ThunderSkillData::ActivationRangeThreshold),
                      Field("Cooldown", &ThunderSkillData::Cooldown),
                      Field("DamageMultiplier", &ThunderSkillData::DamageMultiplier),
                      Field("StunDuration", &ThunderSkillData::StunDuration),
                      Field("AoeSize", &ThunderSkillData::AoeSize)};
  }
};
struct AnchorSkillData final : IDataComponent {
  float Cooldown = 0;
  float MinRange = 0;
  float MaxRange = 0;
  float DashSpeed = 0;
  float StunDuration = 0;
  float Knockback = 0;
  float KnockbackRange = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Cooldown", &AnchorSkillData::Cooldown),
                      Field("MinRange", &AnchorSkillData::MinRange),
                      Field("MaxRange", &AnchorSkillData::MaxRange),
                      Field("DashSpeed", &AnchorSkillData::DashSpeed),
                      Field("StunDuration", &AnchorSkillData::StunDuration),
                      Field("Knockback", &AnchorSkillData::Knockback),
                      Field("KnockbackRange", &AnchorSkillData::KnockbackRange)};
  }
};
struct WaveSkillData final : IDataComponent {
  float StartingCooldown = 0;
  float Cooldown = 0;
  float ActivationRangeThreshold = 0;
  float Speed = 0;
  float DragDistance = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("StartingCooldown", &WaveSkillData::StartingCooldown),
                      Field("Cooldown", &WaveSkillData::Cooldown),
                      Field("ActivationRangeThreshold", &WaveSkillData::ActivationRangeThreshold),
                      Field("Speed", &WaveSkillData::Speed), Field("DragDistance", &WaveSkillData::DragDistance)};
  }
};

// Named parameters of a data-driven skill: every member of the document's
// object but "$type", kept as it was written.
struct SkillParametersDictionaryComponent final : IDataComponent {
  std::map<std::string, engine::json::Json> Parameters;
};
