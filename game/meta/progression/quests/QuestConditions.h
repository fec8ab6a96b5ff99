#pragma once
// The conditions that decide whether a quest may be picked into an active
// list now.
#include <cstdint>
#include <string>

#include "engine/json/Json.h"
#include "game/meta/progression/quests/QuestExtensionPoints.h"

// The skill-tree nodes still to buy plus the quest's progress reach _skillsCount.
class CheckForAvailableSkillsCount final : public IQuestCondition {
 public:
  int32_t _skillsCount = 0;
  bool CheckCondition(const QuestSO& quest) const override;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("_skillsCount", &CheckForAvailableSkillsCount::_skillsCount)};
  }
};

// The feature lock _featureId is unlocked.
class CheckForFeatureUnlock final : public IQuestCondition {
 public:
  std::string _featureId;
  bool CheckCondition(const QuestSO& quest) const override;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("_featureId", &CheckForFeatureUnlock::_featureId)};
  }
};

// True as soon as one unlocked boss mission is at its maximum level, whatever
// the others (the condition's name says more than it checks; kept as the
// game has always answered it).
class CheckIfAllBossAreDefeated final : public IQuestCondition {
 public:
  bool CheckCondition(const QuestSO& quest) const override;
  static constexpr auto Fields() { return std::tuple{}; }
};

// Some unlocked boss mission at its maximum level still has levels within its
// hard-mode count (widened by how far a "bossLevel" quest is past its goal).
class CheckIfBossIsAvailable final : public IQuestCondition {
 public:
  bool CheckCondition(const QuestSO& quest) const override;
  static constexpr auto Fields() { return std::tuple{}; }
};

// The GXP upgrade system is off.
class CheckIfNewUpgradeSystem final : public IQuestCondition {
 public:
  bool CheckCondition(const QuestSO& quest) const override;
  static constexpr auto Fields() { return std::tuple{}; }
};
