#pragma once
// Reward preview panels: pooled cells of a list of possible drops, then the
// views of the features a level unlocks. The menu's panel previews what the
// next level can give, and the final chest on a chapter's last level.
#include <memory>
#include <vector>

#include "engine/core/Templates.h"
#include "game/items/rewards/RewardSO.h"
#include "game/items/views/RewardView.h"

class ARewardView : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Transform> _container;
  engine::Vector2 _viewSize{140, 160};

  // Rebuilds the panel; the previous cells go back to their pools.
  virtual void Initialize();
  const std::vector<RewardView*>& RewardViews() const { return _rewardViews; }
  size_t AdditionalViews() const { return _additionalViews.size(); }

 protected:
  virtual std::vector<std::unique_ptr<ItemDrop>> GetRewardViews() const = 0;
  virtual std::vector<const engine::Prefab*> GetAdditionalRewardViews() const = 0;
  void OnDestroy() override { Clear(); }

 private:
  void Clear();

  std::vector<RewardView*> _rewardViews;
  std::vector<engine::Ref<engine::GameObject>> _additionalViews;
};

class MenuRewardView : public ARewardView {
 public:
  engine::Ref<engine::GameObject> _finalChestContainer;

  void Initialize() override;

 protected:
  // What a win of the next level can drop.
  std::vector<std::unique_ptr<ItemDrop>> GetRewardViews() const override;
  // The features the next level unlocks; none on a chapter's last level.
  std::vector<const engine::Prefab*> GetAdditionalRewardViews() const override;
};
