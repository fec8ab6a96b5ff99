#pragma once
// The authored troop files as they are read: a definition, a template with its
// sounds, projectiles and released objects, and the AI module a skill set
// hangs on. The library turns them into definitions and templates.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "game/data/records/ItemNames.h"
#include "game/items/balancing/DataComponent.h"

namespace TroopAssetRecords {

// The AI module's width; its skills are designer records that the skill data
// loader reads from the same member.
struct AIModuleRecord {
  float Width = 0.5f;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Width", &AIModuleRecord::Width)}; }
};

struct DefinitionRecord {
  std::string ID;
  bool UnlockedByDefault = false;
  int32_t EvolveLevel = 5;
  int32_t StartingLevel = 0;
  std::string NameLocKey;
  TroopCategory Category = TroopCategory::None;
  bool TargetEnemiesBehind = false;
  bool IgnoreFrozenEnemies = false;
  bool IsStunable = true;
  bool IncludedInLevelGeneration = false;
  std::vector<float> AcceptableLevelRangeForGeneration;  // [x, y]
  std::vector<std::string> OnlyIncludedInTheseScenes;
  std::string DisplaySpriteAlly;
  std::string DisplaySpriteEnemy;
  std::string HeadSprite;
  std::string DisplaySpriteGear;
  std::string DisplaySpriteForUpgradeButton;
  std::vector<float> AnchoredPositionOffsetForPackDisplay;  // [x, y]
  ItemNames Gear = ItemNames::UNDEFINED;
  bool ShowFullScreenPopupWhenUnlocked = false;
  bool HideFromFirePit = false;
  bool OverrideUnlockCost = false;
  int32_t UnlockCostOverride = 15;
  std::string Template;
  std::string FallingTroop;
  AIModuleRecord AIModule;
  static constexpr auto Fields() {
    using engine::json::Field;
    using D = DefinitionRecord;
    return std::tuple{Field("ID", &D::ID),
                      Field("UnlockedByDefault", &D::UnlockedByDefault),
                      Field("EvolveLevel", &D::EvolveLevel),
                      Field("StartingLevel", &D::StartingLevel),
                      Field("NameLocKey", &D::NameLocKey),
                      Field("Category", &D::Category),
                      Field("TargetEnemiesBehind", &D::TargetEnemiesBehind),
                      Field("IgnoreFrozenEnemies", &D::IgnoreFrozenEnemies),
                      Field("IsStunable", &D::IsStunable),
                      Field("IncludedInLevelGeneration", &D::IncludedInLevelGeneration),
                      Field("AcceptableLevelRangeForGeneration", &D::AcceptableLevelRangeForGeneration),
                      Field("OnlyIncludedInTheseScenes", &D::OnlyIncludedInTheseScenes),
                      Field("DisplaySpriteAlly", &D::DisplaySpriteAlly),
                      Field("DisplaySpriteEnemy", &D::DisplaySpriteEnemy),
                      Field("HeadSprite", &D::HeadSprite),
                      Field("DisplaySpriteGear", &D::DisplaySpriteGear),
                      Field("DisplaySpriteForUpgradeButton", &D::DisplaySpriteForUpgradeButton),
                      Field("AnchoredPositionOffsetForPackDisplay", &D::AnchoredPositionOffsetForPackDisplay),
                      Field("Gear", &D::Gear),
                      Field("ShowFullScreenPopupWhenUnlocked", &D::ShowFullScreenPopupWhenUnlocked),
                      Field("HideFromFirePit", &D::HideFromFirePit),
                      Field("OverrideUnlockCost", &D::OverrideUnlockCost),
                      Field("UnlockCostOverride", &D::UnlockCostOverride),
                      Field("Template", &D::Template),
                      Field("FallingTroop", &D::FallingTroop),
                      Field("AIModule", &D::AIModule)};
  }
};

// An authored [x, y] pair; anything else (logged) reads as (0, 0).
engine::Vector2 Pair(const std::vector<float>& xy, const std::string& path, const char* field);

// One step of a summoning sequence: game seconds from its start, and whether it raises a troop.
struct SummonStepRecord {
  float Delay = 0;
  bool DoSpawn = false;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Delay", &SummonStepRecord::Delay), Field("DoSpawn", &SummonStepRecord::DoSpawn)};
  }
};

// One phase of a mini-boss's entrance: game seconds after the previous one.
struct EntrancePhaseRecord {
  float DelayBefore = 0;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("DelayBefore", &EntrancePhaseRecord::DelayBefore)}; }
};

// A sound on a template: its clip (a name and seconds) and the pitch range a
// play picks from. An empty clip: no sound.
struct SoundRecord {
  std::string Clip;
  float Length = 0.5f;
  float MinPitch = 1;
  float MaxPitch = 1;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Clip", &SoundRecord::Clip), Field("Length", &SoundRecord::Length),
                      Field("MinPitch", &SoundRecord::MinPitch), Field("MaxPitch", &SoundRecord::MaxPitch)};
  }
};

// A clip of a template's animator: played on its trigger (or while its bool
// holds), with the events it fires as (function name, seconds into the clip).
struct ClipEventRecord {
  std::string Function;
  float Time = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Function", &ClipEventRecord::Function), Field("Time", &ClipEventRecord::Time)};
  }
};
struct ClipRecord {
  std::string Name;
  std::string Trigger;  // the trigger that starts it; or
  std::string Bool;     // the bool that holds it
  float Length = 1;     // seconds
  float Speed = 1;
  std::vector<ClipEventRecord> Events;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Name", &ClipRecord::Name),     Field("Trigger", &ClipRecord::Trigger),
                      Field("Bool", &ClipRecord::Bool),     Field("Length", &ClipRecord::Length),
                      Field("Speed", &ClipRecord::Speed),   Field("Events", &ClipRecord::Events)};
  }
};

struct TemplateRecord {
  std::string Kind;
  ItemNames Item = ItemNames::UNDEFINED;  // for the kinds that take their item from the template
  float Width = 0.5f;
  int32_t Priority = 0;
  std::string TargetStrategy = "Nearest";
  bool Moves = true;
  std::string Movement = "Walk";
  float JumpHeight = 0.5f;
  float JumpDistancePerJump = 1;
  std::string Structure;  // "Structure", "MiniBoss", "Boss" or empty for a walking unit
  bool GrowsTree = false;  // a forest guardian that leaves a tree of this template
  // The attack clip: seconds. It is the "Attack" entry of the clips unless
  // Clips names one of its own.
  float AttackClipLength = 0.6f;
  float AttackHitTime = 0.3f;
  float AttackCompletedTime = 0.6f;
  // The template's other clips (special attacks, summons, openings).
  std::vector<ClipRecord> Clips;
  // Ranged kinds.
  std::string Projectile;
  int32_t NumberShotsPer = 1;
  bool RandomTarget = false;
  float RandomWiggleX = 0;
  float ProjectileSpawnHeight = 0.5f;
  // Summoning kinds: the definitions they raise (resource paths) and, for a
  // timed sequence, its steps.
  std::vector<std::string> Summons;
  std::vector<SummonStepRecord> SummonSteps;
  // A wave summoner's elite (a resource path), raised every few waves.
  std::string Elite;
  // A demon king: game seconds of combat between summons of his first
  // Summons entry (0: he summons nothing).
  float SummonCooldown = 0;
  // Golems: the attack object a burst releases (a resource path under
  // Troops/Attacks) and its offset along x from the body (negative: toward
  // the player's side, which an enemy golem faces).
  std::string AttackObject;
  float AttackSpawnX = 0;
  // Mini-bosses: the head pictures and the entrance's phases.
  std::string HeadSprite;
  std::string HeadSpottedSprite;
  std::vector<EntrancePhaseRecord> Entrance;
  // The kinds with hit sounds.
  SoundRecord BasicHitSound;
  SoundRecord CriticalHitSound;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Kind", &TemplateRecord::Kind),
                      Field("Item", &TemplateRecord::Item),
                      Field("Width", &TemplateRecord::Width),
                      Field("Priority", &TemplateRecord::Priority),
                      Field("TargetStrategy", &TemplateRecord::TargetStrategy),
                      Field("Moves", &TemplateRecord::Moves),
                      Field("Movement", &TemplateRecord::Movement),
                      Field("JumpHeight", &TemplateRecord::JumpHeight),
                      Field("JumpDistancePerJump", &TemplateRecord::JumpDistancePerJump),
                      Field("Structure", &TemplateRecord::Structure),
                      Field("GrowsTree", &TemplateRecord::GrowsTree),
                      Field("AttackClipLength", &TemplateRecord::AttackClipLength),
                      Field("AttackHitTime", &TemplateRecord::AttackHitTime),
                      Field("AttackCompletedTime", &TemplateRecord::AttackCompletedTime),
                      Field("Clips", &TemplateRecord::Clips),
                      Field("Projectile", &TemplateRecord::Projectile),
                      Field("NumberShotsPer", &TemplateRecord::NumberShotsPer),
                      Field("RandomTarget", &TemplateRecord::RandomTarget),
                      Field("RandomWiggleX", &TemplateRecord::RandomWiggleX),
                      Field("ProjectileSpawnHeight", &TemplateRecord::ProjectileSpawnHeight),
                      Field("Summons", &TemplateRecord::Summons),
                      Field("SummonSteps", &TemplateRecord::SummonSteps),
                      Field("Elite", &TemplateRecord::Elite),
                      Field("SummonCooldown", &TemplateRecord::SummonCooldown),
                      Field("AttackObject", &TemplateRecord::AttackObject),
                      Field("AttackSpawnX", &TemplateRecord::AttackSpawnX),
                      Field("HeadSprite", &TemplateRecord::HeadSprite),
                      Field("HeadSpottedSprite", &TemplateRecord::HeadSpottedSprite),
                      Field("Entrance", &TemplateRecord::Entrance),
                      Field("BasicHitSound", &TemplateRecord::BasicHitSound),
                      Field("CriticalHitSound", &TemplateRecord::CriticalHitSound)};
  }
};

// A weapon thrown a set distance toward its target that strikes every troop
// it sweeps through, each once a pass, and may fly back to its thrower.
struct ThrownRecord {
  float DistanceAttack = 4;
  float HitDistance = 1;
  bool ReturnToSender = false;
  float ReturnSpeed = 4;
  float ReturnAcceleration = 4;
  float DamageMultiplierPerHit = 1;
  float MinimumDamagePerHitMultiplierOfBase = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    using T = ThrownRecord;
    return std::tuple{Field("DistanceAttack", &T::DistanceAttack),
                      Field("HitDistance", &T::HitDistance),
                      Field("ReturnToSender", &T::ReturnToSender),
                      Field("ReturnSpeed", &T::ReturnSpeed),
                      Field("ReturnAcceleration", &T::ReturnAcceleration),
                      Field("DamageMultiplierPerHit", &T::DamageMultiplierPerHit),
                      Field("MinimumDamagePerHitMultiplierOfBase", &T::MinimumDamagePerHitMultiplierOfBase)};
  }
};

struct ProjectileRecord {
  std::string MovementType = "Jump";
  float JumpHeight = 0.5f;
  float TweenMotionTime = 0.5f;
  bool SpeedBasedMotion = false;
  bool IsAOE = false;
  float AoeRange = 0;
  bool SplitDamage = false;
  float TotalDamageMultiplierIfSplit = 1;
  int32_t MaxTargetsInAOE = 3;
  float FreezeDuration = 0;
  bool FaceForwardOnPath = false;
  std::string FaceForwardDirection = "Right";
  SoundRecord LaunchSound;
  SoundRecord ImpactSound;
  // A shot that lands as this troop (a definition's resource path) instead of hitting.
  std::string Troop;
  std::optional<ThrownRecord> Thrown;  // a thrown weapon instead of a shot
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("MovementType", &ProjectileRecord::MovementType),
                      Field("Troop", &ProjectileRecord::Troop),
                      Field("Thrown", &ProjectileRecord::Thrown),
                      Field("JumpHeight", &ProjectileRecord::JumpHeight),
                      Field("TweenMotionTime", &ProjectileRecord::TweenMotionTime),
                      Field("SpeedBasedMotion", &ProjectileRecord::SpeedBasedMotion),
                      Field("IsAOE", &ProjectileRecord::IsAOE),
                      Field("AoeRange", &ProjectileRecord::AoeRange),
                      Field("SplitDamage", &ProjectileRecord::SplitDamage),
                      Field("TotalDamageMultiplierIfSplit", &ProjectileRecord::TotalDamageMultiplierIfSplit),
                      Field("MaxTargetsInAOE", &ProjectileRecord::MaxTargetsInAOE),
                      Field("FreezeDuration", &ProjectileRecord::FreezeDuration),
                      Field("FaceForwardOnPath", &ProjectileRecord::FaceForwardOnPath),
                      Field("FaceForwardDirection", &ProjectileRecord::FaceForwardDirection),
                      Field("LaunchSound", &ProjectileRecord::LaunchSound),
                      Field("ImpactSound", &ProjectileRecord::ImpactSound)};
  }
};

// An object a troop releases and leaves alone: a rolling stone or a frost shard.
struct AttackRecord {
  std::string Kind;  // "RollingStone" or "FrostShard"
  float HalfWidth = 2;
  float KnockbackAmount = 0.5f;
  float TimeBetweenTicks = 0.5f;
  float RollSpeed = 3;
  float RollDuration = 6;
  float MotionTime = 1;
  std::string IceTemplate = "Board/Pieces/Ice";
  SoundRecord HitSound;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Kind", &AttackRecord::Kind),
                      Field("HalfWidth", &AttackRecord::HalfWidth),
                      Field("KnockbackAmount", &AttackRecord::KnockbackAmount),
                      Field("TimeBetweenTicks", &AttackRecord::TimeBetweenTicks),
                      Field("RollSpeed", &AttackRecord::RollSpeed),
                      Field("RollDuration", &AttackRecord::RollDuration),
                      Field("MotionTime", &AttackRecord::MotionTime),
                      Field("IceTemplate", &AttackRecord::IceTemplate),
                      Field("HitSound", &AttackRecord::HitSound)};
  }
};

// Reads "<path>.json" into the record; false when the file is missing or unreadable.
template <class T>
bool ReadAsset(const std::string& path, T& record) {
  auto text = engine::Resources::ReadText(path + ".json");
  if (!text) return false;
  std::string error;
  auto json = engine::json::Parse(*text, &error);
  if (!json) {
    engine::Log::Error("Unreadable troop asset " + path + ": " + error);
    return false;
  }
  engine::json::ReadOptions options;
  options.log = true;
  options.context = path;
  engine::json::Populate(*json, record, options);
  return true;
}

}  // namespace TroopAssetRecords
