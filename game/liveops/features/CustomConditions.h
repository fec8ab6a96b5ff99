/*
 * Carries a record's tags as a condition that never refuses, stores nothing and ignores statuses;
 * the tags are const, so they stay as given at construction.
 */
#pragma once
#include <string>
#include <vector>

#include "game/liveops/features/Condition.h"

// Tags the game decides on; the condition itself always passes.
class CustomConditions : public BaseCondition {
 public:
  CustomConditions(::EntityType entityType, std::vector<std::string> tags)
      : BaseCondition(entityType), tags(std::move(tags)) {}
  bool CanUse() override { return true; }
  void LinkToId(const std::string&) override {}
  void Reset() override {}
  void OnStatusChanged(const std::string&, IFeature*) override {}
  const std::vector<std::string> tags;
};
