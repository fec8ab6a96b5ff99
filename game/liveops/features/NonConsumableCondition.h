#pragma once
// A feature whose reward holds content the player owns for good (an item of
// the configuration's non-consumable map) is not offered again once any of
// that content is owned. The feature's items are looked up once, the first
// time the live-ops client knows the feature as active.
#include <string>
#include <vector>

#include "game/liveops/features/Condition.h"
#include "game/liveops/features/Reward.h"

class NonConsumableCondition : public BaseCondition {
 public:
  explicit NonConsumableCondition(::EntityType entityType) : BaseCondition(entityType) {}

  // Passes unless an owned entry is among the feature's non-consumable ones;
  // a feature not known yet passes. It gives no error text.
  bool CanUse() override;
  void LinkToId(const std::string& id) override { _featureId = id; }
  void Reset() override {}
  void OnStatusChanged(const std::string&, IFeature*) override {}

 private:
  std::string _featureId;
  std::vector<ItemToQuantity> _nonConsumables;
  bool _initialized = false;
};
