/*
 * Declares plain data structs whose default-valued members are listed again by a static Fields(),
 * as text names paired with member pointers. Code given one of these types can walk that tuple and
 * reach the listed members without knowing the struct's layout. Each text name is spelled like its
 * member, and a new member stays out of reach that way until it gets an entry. There is no shared
 * state and no order of calls; two structs that use the same name, such as ChargePerAttack, still
 * hold separate values.
 */
#pragma once
// The components of troops and enemies: the shared fighting profile and the
// parameters of each kind's special ability.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/items/balancing/DataComponent.h"

// Numbers start at 0, the enums at None and the flag at false, so a freshly made component has no
// range, speed or category until values are written into it.
struct TroopComponent final : IDataComponent {
  // The member hides the enum of the same name inside this struct. The initialiser still finds the
  // enum because a name before :: is looked up as a type or namespace only.
  TroopCategory TroopCategory = TroopCategory::None;
  float AttackRange = 0;
  float DelayBetweenAttacks = 0;
  float Knockback = 0;
  float MeleeCleaveRange = 0;
  // Starts at 0, not at the neutral 1: a speed of 3 times an unfilled multiplier is 0.
  float MovementSpeedMultiplier = 0;
  int32_t MaxNumberOfEnemiesHitInMeleeCleave = 0;
  int32_t DamageWhenReachingOtherSide = 0;
  float HealthShare = 0;
  // Mobility and TargetMobility have the same enum type, so the compiler does not notice if the
  // two are swapped in an assignment or in the table below.
  TroopMobility Mobility = TroopMobility::None;
  TroopMobility TargetMobility = TroopMobility::None;
  // The resistances are independent floats with no range enforced here; a value outside 0 to 1 is
  // kept as written.
  float FreezeResistance = 0;
  float StunResistance = 0;
  float ExecutionResistance = 0;
  bool PossessionImmune = false;
  // Static and constexpr, so the table is available from the type alone, without an instance. The
  // tuple type is deduced from the entries, so adding, removing or retyping one changes the return
  // type that callers see.
  static constexpr auto Fields() {
    using engine::json::Field;
    // The struct's name is needed in each pointer, since a static function has no object for a
    // bare member name to refer to. The text is a separate literal: renaming a member does not
    // rename its key, and changing the text breaks the match with data stored under the old name.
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
// StartingCharge and ChargePerAttack only make sense against the level that counts as full, which
// is not a member here, so scale both together when retuning.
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
// Uses the same two charge names as AnubisComponent but calls its times AttackCooldown and
// AttackDuration, so values keyed for one struct match the other only in part.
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
// One delay is the whole parameter set. Fields() still returns a tuple, here with one entry, so
// code that walks entries needs no special case.
struct BigCheeseComponent final : IDataComponent {
  float DelayPerRat = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("DelayPerRat", &BigCheeseComponent::DelayPerRat)};
  }
};
// The damage share, crit chance and crit multiplier are plain floats with no conversion here. Both
// 50 and 0.5 are kept as given, so a stored value has to match the scale its reader expects.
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
// ChompyComponent has a member and key of the same name, but nothing links them: a new value here
// leaves that one alone.
struct CactusComponent final : IDataComponent {
  float DamageReflectAmount = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("DamageReflectAmount", &CactusComponent::DamageReflectAmount)};
  }
};
// Groups a threshold, a reach and a cooldown, a shape that MrDComponent repeats under other names.
// The two are independent, so a field added to one reaches the other only by hand.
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
// The grab attack's figures. Damage and Distance belong to the toss that would
// follow a grab, which no troop performs; they are kept so stored data loads.
struct TossComponent final : IDataComponent {
  float Cooldown = 0;
  float Damage = 0;
  // GrabDistance and Distance are both floats, so the compiler accepts either pointer under either
  // key; check the pairing when editing the table.
  float GrabDistance = 0;
  float Distance = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Cooldown", &TossComponent::Cooldown), Field("Damage", &TossComponent::Damage),
                      Field("GrabDistance", &TossComponent::GrabDistance),
                      Field("Distance", &TossComponent::Distance)};
  }
};
// DashDistance and DashDuration together imply a speed that is not stored: 6 over 0.5 is 12 per
// unit of time. The default duration of 0 cannot serve as the divisor in that sum.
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
// The first blast's cooldown is kept apart from the repeating one. If each wait starts at the
// previous blast, values of 2 and 8 place blasts at 2, 10 and 18.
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
// The attack bounds are integers, the delays floats. The struct neither orders the bounds nor says
// whether the upper one is included, so keep the minimum no larger than the maximum in the data.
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
// Has the layout of ForestGolemComponent, but its bounds are keyed MinIceAttack and MaxIceAttack.
// Only the two delay keys match, so data for one type does not fully fit the other.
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
// The reflection value has its own key here, not the DamageReflectAmount of CactusComponent, so
// code that looks for one name does not find the other.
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
// The two distances bound a window: with 2 and 8, a distance of 5 lies inside and 9 outside. With
// both left at 0 the window shrinks to the single value 0.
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
// The two multipliers act on separate figures: 0.5 for health and 2 for damage turn 100 health and
// 10 damage into 50 and 20.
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
// The first spawn and the later ones have separate requirements, so raising
// TroopSpawnProductionRequirement leaves the first spawn's figure as it was.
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
  // A total held as a float, so 7.5 is accepted as well as 7. A whole-number count compared with
  // it by equality would never match such a fractional value.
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
// The times are independent. For 5 whisps, raising DelayPerWhisp from 0.2 to 0.4 takes their
// summed delay from 1 to 2 and leaves the launch delay and the cooldown unchanged.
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
// Carries a threshold only; unlike ChompyComponent it has no range or cooldown member, so neither
// can be tuned through this component.
struct WolfBossComponent final : IDataComponent {
  float ExecuteThreshold = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("ExecuteThreshold", &WolfBossComponent::ExecuteThreshold)};
  }
};
