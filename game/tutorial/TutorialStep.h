#pragma once
// The contract of every tutorial step, the checkpoint that marks where a
// tutorial resumes, and the authored conditions that choose between branches.
// Steps and conditions are designer data: each kind is registered under its
// class name as its "$type".
#include <memory>
#include <tuple>
#include <vector>

#include "engine/async/Task.h"
#include "engine/json/Json.h"

#include "engine/core/Math.h"

class TutorialSystem;

// A vector as templates author it: {"x": 0, "y": 50, "z": 0}.
struct AuthoredVector3 {
  float x = 0, y = 0, z = 0;
  engine::Vector3 Get() const { return {x, y, z}; }
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("x", &AuthoredVector3::x), Field("y", &AuthoredVector3::y), Field("z", &AuthoredVector3::z)};
  }
};

// How a step names the objects it acts on: by target id, or by a reference
// authored in the template.
enum class TargetType : int32_t { TargetID = 0, Reference = 1 };
// How a step's text is given.
enum class TextType : int32_t { Plain = 0, Localized = 1 };

class ATutorialStep {
 public:
  virtual ~ATutorialStep() = default;
  // The step's work as a routine; the tutorial waits for it to end before it
  // runs the next step. A step that fails ends the tutorial's run.
  virtual engine::Task<> Execute(TutorialSystem& system) = 0;
  // Passed over, like checkpoints, when a tutorial resumes after a restart.
  bool IsSkippable() const { return _isSkippable; }

  bool _isSkippable = false;

  static constexpr auto BaseFields() {
    return std::tuple{engine::json::Field("_isSkippable", &ATutorialStep::_isSkippable)};
  }
};

// Waits one frame; the engine saves its index as the resume point when it ends.
class Checkpoint : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

class AStepCondition {
 public:
  virtual ~AStepCondition() = default;
  virtual bool IsValid() const = 0;
};

// Valid when every condition is (evaluated in order, stopping at the first
// that is not); an empty list is valid.
class ANDStepCondition final : public AStepCondition {
 public:
  bool IsValid() const override;
  std::vector<std::unique_ptr<AStepCondition>> _conditions;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("_conditions", &ANDStepCondition::_conditions)}; }
};

// Valid when some condition is (evaluated in order, stopping at the first
// that is); an empty list is not valid.
class ORStepCondition final : public AStepCondition {
 public:
  bool IsValid() const override;
  std::vector<std::unique_ptr<AStepCondition>> _conditions;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("_conditions", &ORStepCondition::_conditions)}; }
};

// Valid when the first-time experience's blessings flag is as asked and
// whether some blessing can be claimed (not running) is as asked; both parts
// are always read.
class BlessingsFTUEStepCondition final : public AStepCondition {
 public:
  bool _blessingsShouldBeActive = false;
  bool _blessingsShouldBeClaimable = false;
  bool IsValid() const override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("_blessingsShouldBeActive", &BlessingsFTUEStepCondition::_blessingsShouldBeActive),
                      Field("_blessingsShouldBeClaimable", &BlessingsFTUEStepCondition::_blessingsShouldBeClaimable)};
  }
};

// Runs its steps in order when its condition holds as it starts, else ends
// at once. The engine does not see the nested steps: a nested checkpoint
// saves nothing and nested skippable flags play no part in a resume.
class ConditionalStep final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  std::unique_ptr<AStepCondition> _condition;
  std::vector<std::unique_ptr<ATutorialStep>> _steps;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_condition", &ConditionalStep::_condition),
                                                   Field("_steps", &ConditionalStep::_steps)});
  }
};

namespace TutorialSteps {
// Registers every step and condition kind; idempotent.
void RegisterTypes();
}  // namespace TutorialSteps
