/*
 * Holds the tunable figures of skills as records that travel the same path as the gear components:
 * read by "$type", stored in a column per type, fetched by C++ type. Nearly all have a fixed set
 * of members listed in Fields(); the last one keeps an open map instead, for skills whose
 * parameters are known only by name. The types share many member names but no base beyond
 * IDataComponent, so code must know the exact type it asks for. They hold data only: timing,
 * targeting and triggering are left to the code that reads them.
 */
#pragma once
// The components of skills: possession, spawns, area skills and the named
// parameters of data-driven skills.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/items/balancing/DataComponent.h"

// The suffix is Data, not Component, as with the four SkillData types further down. The store goes
// by C++ type, so it treats them all alike.
struct CthulhuPossessionData final : IDataComponent {
  float Cooldown = 0;
  float Range = 0;
  // A 0 written in a document looks the same as the 0 of a reset object; only the result of TryGet
  // tells them apart.
  int32_t MaxHitCount = 0;
  float Duration = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{
        Field("Cooldown", &CthulhuPossessionData::Cooldown), Field("Range", &CthulhuPossessionData::Range),
        Field("MaxHitCount", &CthulhuPossessionData::MaxHitCount), Field("Duration", &CthulhuPossessionData::Duration)};
  }
};
// Shares Cooldown, Range and MaxHitCount with CthulhuPossessionData but has AoERange where that
// one has Duration. With no common base, code for one type cannot take the other.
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
  // Whole numbers, in the order the list holds them; a vector neither sorts nor removes
  // duplicates, so 75, 50, 50 stays three elements. Empty by default, so check before taking the
  // first or last one.
  std::vector<int32_t> HealthPercentageThresholds;
  int32_t Quantity = 0;
  // Starts at 0, so multiplying a power by the value of a default object gives 0, and the damage
  // and health formulas then give 0 too.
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
// Unlike the skills with a list of health thresholds, this one has no such member; its only time
// figures are Cooldown and Duration.
struct BlizzardComponent final : IDataComponent {
  float Cooldown = 0;
  float Duration = 0;
  float SlowFactor = 0;
  // Size, Range and DistanceToFirstTarget are three independent figures; none is derived from
  // another, so changing one means checking the other two by hand.
  float Size = 0;
  float Range = 0;
  float DistanceToFirstTarget = 0;
  // False by default, so a skill affects everything only when the document says so.
  bool AffectAll = false;
  // Has the same name as a member of DOTComponent but is separate from it; an entity may hold both
  // components with different values.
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
// PowerMultiplier and DamageMultiplier are separate factors. Scaling the power goes through the
// roundings of the provider's formulas, while scaling a finished damage figure does not, so the
// two are not interchangeable.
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
// Quantity, PowerMultiplier and TimeSpacing also appear in the Dracula, Malgrath and Wolf spawn
// components. Each struct declares its own copy, so a change to the trio has to be made in all
// four, in the members and in Fields().
struct RatSpawnComponent final : IDataComponent {
  // Because of this vector, TryGet copies a list on each call. Get returns a reference to the
  // stored object instead, valid until a later Load replaces this component for the entity.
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
  // The document's name is KnockbackValue, as in MegaStompComponent and WolfDashComponent, whereas
  // IceWallComponent uses Knockback. A figure copied between such entries has to be renamed.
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
// Has no cooldown member, unlike ThunderSkillData, which holds a list of health thresholds and a
// cooldown side by side.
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
  // The count and the flag below are set independently, so a document can give a count while
  // SpawnWaveWithElite stays false.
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
// The dash is timed in three parts, forward, waiting and backward, with no member for the total.
// Code that needs the whole length must add them: 0.5 + 1 + 0.5 gives 2. The howling has its own
// duration on top.
struct WolfDashComponent final : IDataComponent {
  std::vector<int32_t> HealthPercentageThresholds;
  float DashDistance = 0;
  // Spelled AoE here, AOE in the gear components and Aoe in the earthquake and thunder data. The
  // strings in Fields() follow the same spellings, so copy them exactly.
  float DashAoE = 0;
  float DashForwardDuration = 0;
  float DashWaitDuration = 0;
  float DashBackwardDuration = 0;
  float DamageMultiplier = 0;
  float KnockbackValue = 0;
  float HowlingDuration = 0;
  // A factor whose neutral value is 1; the 0 of a default object would cancel whatever it
  // multiplies.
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
// Its four members are also found in MalgrathSpawnComponent, which adds the elite figures. Neither
// derives from the other, so Get for this type never returns a Malgrath component.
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
// Cooldown is a common name in these records, but the value belongs to this type alone; changing
// it does not alter the cooldown of another component on the same entity.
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
// Cooldown and duration are stored apart, and nothing here says whether the cooldown runs from the
// start or the end of the invisibility; the code that reads them settles that.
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
  // A value of its own for the start, so the first dash can come sooner or later than the repeated
  // ones. VulcanComponent and WaveSkillData have the same split, under the names
  // ActiveCooldownStart and StartingCooldown.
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
  // Separate from the DamageShare in CombatComponent: GetDamage does not apply it, so code for the
  // active ability has to.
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
  // If a travel time is taken as AoeDistance / AoeSpeed, 6 / 3 gives 2, but in a default object it
  // is 0 / 0, a NaN.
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
// Holds two unlike thresholds: a list of whole health percentages and a single float for the
// activation range. They are not alternatives within one member, so a document can give both.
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
  // Two bounds, where the earthquake, thunder and wave data have a single
  // ActivationRangeThreshold. Both are 0 by default, which leaves a range of no width.
  float MinRange = 0;
  float MaxRange = 0;
  float DashSpeed = 0;
  float StunDuration = 0;
  float Knockback = 0;
  // Stored apart from the Knockback figure above, so reach and strength can be tuned one at a
  // time.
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
// StartingCooldown does not fall back to Cooldown: left at its default it is 0, not a copy of the
// regular value.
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
  // There is no Fields() here, as the names are not known in advance. Lookup is by exact name,
  // letter case included, and a name occurs once. Get returns a const object, on which operator[]
  // does not compile; use find, and treat a missing name as a normal case. The values are still
  // JSON, so check the kind, for example that it is a number, before converting.
  std::map<std::string, engine::json::Json> Parameters;
};
