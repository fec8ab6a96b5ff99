#pragma once
// The validators, failure handlers and description providers a quest
// definition is authored with.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/Json.h"

#include "game/meta/progression/quests/QuestExtensionPoints.h"

// A report counts when its amount is at least Minimum.
class MinimumValidator final : public IQuestNotificationValidator {
 public:
  int32_t Minimum = 0;
  bool Validate(int32_t amount) const override { return amount >= Minimum; }
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Minimum", &MinimumValidator::Minimum)}; }
};

// A report counts when its amount is exactly Number.
class EqualNumberValidator final : public IQuestNotificationValidator {
 public:
  int32_t Number = 0;
  bool Validate(int32_t amount) const override { return amount == Number; }
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Number", &EqualNumberValidator::Number)}; }
};

// A refused report starts the quest over, in the current period only: a
// claimed quest keeps its claim (clearing it would let the same quest be
// completed and paid twice in one period).
class ResetProgression final : public IFailedToValidateHandler {
 public:
  void OnFailedToValidate(QuestSO& quest) const override;
  static constexpr auto Fields() { return std::tuple{}; }
};

// A refused report sets an unclaimed quest's progress back to 0.
class ResetProgressionOnly final : public IFailedToValidateHandler {
 public:
  void OnFailedToValidate(QuestSO& quest) const override;
  static constexpr auto Fields() { return std::tuple{}; }
};

// {1}: the localised name of the summon banner named by GoalID.
class PortalQuestDescriptionProvider final : public QuestDescriptionProvider {
 public:
  std::string GetDescription(const QuestSO& quest) const override;
  static constexpr auto Fields() { return std::tuple{}; }
};

// {1}: the localised rarity of the goal type; {2}: the banner's name.
class PortalRarityCardQuestDescriptionProvider final : public QuestDescriptionProvider {
 public:
  static constexpr std::array<std::pair<std::string_view, int32_t>, 5> strToRarityId{
      {{"CommonGearSummoned", 0},
       {"UncommonGearSummoned", 1},
       {"RareGearSummoned", 2},
       {"EpicGearSummoned", 3},
       {"LegendaryGearSummoned", 4}}};
  std::string GetDescription(const QuestSO& quest) const override;
  static constexpr auto Fields() { return std::tuple{}; }
};

// {0}: the Minimum of the quest's first MinimumValidator.
class MinimumValidatorToDescriptionProvider final : public QuestDescriptionProvider {
 public:
  std::string GetDescription(const QuestSO& quest) const override;
  static constexpr auto Fields() { return std::tuple{}; }
};

namespace QuestTypes {
// Registers every validator, handler, provider and condition under its
// "$type" name; once per process.
void RegisterAll();
}  // namespace QuestTypes
