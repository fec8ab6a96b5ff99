#pragma once
// Data-driven actions that change troops on behalf of a skill: stat
// modifiers, the acting troop's movement block, a facing direction, a
// teleport, child objects of its view, its hit sounds, and finishing off
// weakened troops. All complete at once.
#include "game/battle/troops/TroopSide.h"
#include "game/battle/troops/skillsystem/actions/ActionFramework.h"

// One modifier object goes onto every target; a troop without the stat is
// skipped (the loader refuses records naming a stat no troop holds).
struct SetStatModifierActionData final : IActionData {
  StatNames Stat = StatNames::DAMAGE;
  TargetParameter TargetInput;
  OptionalDoubleParameter StatAmountInput;
  OptionalStatModTypeParameter StatModifierTypeInput{StatModType::Flat};
  const StatModifierParameter* StatModifierOutput = nullptr;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

// Removes a modifier by identity.
struct RemoveStatModifierActionData final : IActionData {
  StatNames Stat = StatNames::DAMAGE;
  TargetParameter TargetInput;
  const StatModifierParameter* StatModifierInput = nullptr;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

// Blocks or releases the acting troop's walking under the acting source; the
// clean-up of a cancelled skill always releases it.
struct SetMovementActionData final : IActionData {
  bool BlockMovement = false;
  SetMovementActionData() = default;
  explicit SetMovementActionData(bool block) : BlockMovement(block) {}
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

struct SetDirectionData final : IActionData {
  TroopSide Side = TroopSide::NONE;
  const Vector3Parameter* DirectionOutput = nullptr;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

struct TeleportActionData final : IActionData {
  TargetParameter TargetInput;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

// Creates a copy of a template (a plain object of that name when no template
// is registered under the path) at the target's position plus an offset; the
// clean-up of a cancelled skill destroys it.
struct InstantiateActionData final : IActionData {
  std::string Prefab;
  float Lifetime = 0;  // seconds; 0: until something destroys it
  engine::Vector3 PositionOffset;
  engine::Vector3 RotationOffset;  // Euler angles, degrees
  TargetParameter TargetInput;
  const GameObjectParameter* GameObjectOutput = nullptr;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

// Destroys the object a parameter holds after a delay (0: at the end of the
// frame) and clears the parameter.
struct DestroyActionData final : IActionData {
  float Delay = 0;
  const GameObjectParameter* GameObjectInput = nullptr;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

struct EnableGameObjectActionData final : IActionData {
  std::string GameObjectID;
  bool Enable = false;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

struct AudioActionData final : IActionData {
  bool CanPlayBasicHit = true;
  const BoolParameter* HasCrit = nullptr;
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};

struct ExecuteActionData final : IActionData {
  TargetParameter Target;
  OptionalFloatParameter Threshold;  // a health fraction
  ActionPtr CreateAction(const ActionReferences& references, const Parameters& parameters) const override;
};
