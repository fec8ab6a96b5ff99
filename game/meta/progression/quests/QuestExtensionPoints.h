#pragma once
// The pluggable parts of a quest definition, authored with it as polymorphic
// lists: conditions that decide whether the quest may be picked, validators
// that decide whether one report counts, handlers that react when it does not,
// and the provider of its display text.
#include <cstdint>
#include <string>
#include <tuple>

class QuestSO;

class IQuestCondition {
 public:
  virtual ~IQuestCondition() = default;
  virtual bool CheckCondition(const QuestSO& quest) const = 0;
};

class IQuestNotificationValidator {
 public:
  virtual ~IQuestNotificationValidator() = default;
  virtual bool Validate(int32_t amount) const = 0;
};

class IFailedToValidateHandler {
 public:
  virtual ~IFailedToValidateHandler() = default;
  virtual void OnFailedToValidate(QuestSO& quest) const = 0;
};

// The standard description: the translated format with the goal amount as {0}.
class QuestDescriptionProvider {
 public:
  virtual ~QuestDescriptionProvider() = default;
  // Catches its own failures: logged, and "Error" is the text.
  virtual std::string GetDescription(const QuestSO& quest) const;
  static constexpr auto Fields() { return std::tuple{}; }
};
