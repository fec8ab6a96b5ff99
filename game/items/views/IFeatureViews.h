#pragma once
// What the reward previews need of the chapter mode and the feature
// unlocker: the levels of the current chapter and the views of the features
// that unlock at a level. Found in the game context; without it the previews
// show no feature views.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Templates.h"

class IFeatureViews {
 public:
  virtual ~IFeatureViews() = default;
  virtual int32_t TotalLevels() const = 0;
  virtual std::vector<const engine::Prefab*> GetUnlockedFeatureViewsPrefabsAtLevel(int32_t level) const = 0;
};

// The feature unlocker's locks by id ("IAPShopDisplay"). Found in the game
// context; its callers say what holds without it.
class IFeatureLocks {
 public:
  virtual ~IFeatureLocks() = default;
  virtual bool IsUnlocked(const std::string& lockId) const = 0;
};
