#pragma once
// The designer actions a troop applies on every data-driven hit, kept per
// source (the skill or power-up that added them) and as one flat list in add
// order. Only the store lives here: the action runtime that executes them is
// the data-driven skill framework's.
#include <memory>
#include <utility>
#include <vector>

// A designer action record. Concrete records carry their own fields.
struct IActionData {
  virtual ~IActionData() = default;
};
using ActionDataPtr = std::shared_ptr<const IActionData>;

// The units hit by the attack being resolved, shared by every on-hit action.
struct TroopListParameter {};
// A target input over a troop list.
struct TargetParameter {
  const TroopListParameter* list = nullptr;
};

// Knocks its targets back by a force; the meat power-up adds one per troop.
struct KnockbackActionData final : IActionData {
  KnockbackActionData(TargetParameter targetInput, float knockbackForce, bool allowKnockbackOnlyToSide,
                      const TroopListParameter* output)
      : TargetInput(targetInput),
        KnockbackForceInput(knockbackForce),
        AllowKnockbackOnlyToSide(allowKnockbackOnlyToSide),
        KnockbackedTroopOutput(output) {}
  TargetParameter TargetInput;
  float KnockbackForceInput = 0;
  bool AllowKnockbackOnlyToSide = false;
  const TroopListParameter* KnockbackedTroopOutput = nullptr;
};

class ActionsContainer {
 public:
  const std::vector<ActionDataPtr>& Actions() const { return _actions; }
  void AddAction(const void* source, ActionDataPtr action);
  void AddActions(const void* source, const std::vector<ActionDataPtr>& actions);
  // Logs an error and changes nothing for an action the source never added.
  void RemoveAction(const void* source, const ActionDataPtr& action);
  void RemoveActions(const void* source, const std::vector<ActionDataPtr>& actions);

 private:
  std::vector<ActionDataPtr>* ListOf(const void* source);
  // In the order sources first added something.
  std::vector<std::pair<const void*, std::vector<ActionDataPtr>>> _actionsBySources;
  std::vector<ActionDataPtr> _actions;
};
