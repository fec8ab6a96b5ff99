#pragma once
// The combat actions of data-driven skills: an attack with one critical roll
// per execution, the troop's on-hit chain against the troops just hit, adding
// and removing on-hit actions on other troops, damage over time, knockback,
// an animation trigger, and an animated wrapper (trigger, wind-up, body,
// recovery, optional movement block).
#include "game/battle/troops/skillsystem/actions/ActionFramework.h"

enum class AttackAudioType : int32_t { NONE = 0, BASIC = 1, CRIT = 2, EVERYTHING = 3 };
enum class ArrayOperation : int32_t { ADD = 0, REMOVE = 1 };

struct AttackActionData final : IActionData {
  bool ShouldAlwaysCrit = false;
  AttackAudioType Audio = AttackAudioType::EVERYTHING;
  TargetParameter TargetInput;
  const FloatParameter* DamageMultiplierInput = nullptr;
  OptionalBoolParameter ApplyOnHit{true};
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

// Copies its targets into the shared on-hit list, then runs the acting troop's
// on-hit records (a snapshot taken when the attack is built).
struct ApplyOnHitData final : IActionData {
  TargetParameter TargetInput;
  ApplyOnHitData() = default;
  explicit ApplyOnHitData(TargetParameter target) : TargetInput(target) {}
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

struct ModifyOnHitActionsData final : IActionData {
  ArrayOperation Operation = ArrayOperation::ADD;
  TargetParameter TargetInput;
  OptionalActionListParameter Actions;
  const ActionListParameter* OutputActions = nullptr;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

// Attaches a damage-over-time effect to each target; the same id refreshes
// (and, stacking, adds to) the effect a troop already carries.
struct DOTActionData final : IActionData {
  std::string Id;
  TargetParameter TargetInput;
  const BoolParameter* CanStack = nullptr;
  const FloatParameter* DamageMultiplierInput = nullptr;
  const FloatParameter* TickRateInput = nullptr;
  const FloatParameter* DurationInput = nullptr;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

struct KnockbackActionData final : IActionData {
  TargetParameter TargetInput;
  OptionalFloatParameter KnockbackForceInput;
  bool AllowKnockbackOnlyToSide = false;
  const TroopListParameter* KnockbackedTroopOutput = nullptr;
  KnockbackActionData() = default;
  KnockbackActionData(TargetParameter target, float force, bool onlyToSide, const TroopListParameter* output)
      : TargetInput(target), KnockbackForceInput(force), AllowKnockbackOnlyToSide(onlyToSide),
        KnockbackedTroopOutput(output) {}
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

// A wait always lasts at least until the next tick, so a wind-up of 0 still takes one.
struct AnimatedActionData final : IActionData {
  float WindUpDuration = 0;
  float RecoveryDuration = 0;
  std::string AnimationTrigger;
  ActionDataList Actions;
  bool BlockMovement = false;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

struct AnimationSetTriggerActionData final : IActionData {
  std::string TriggerName;
  AnimationSetTriggerActionData() = default;
  explicit AnimationSetTriggerActionData(std::string trigger) : TriggerName(std::move(trigger)) {}
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};
