#pragma once
// One item of a step's bundle on its node: a pooled reward view of the item
// (a gear with its icon and rarity), sized and made not interactable.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class ItemSO;
class RaritySO;
class RewardView;

class SkillRewardContainer final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Image> _gearIcon;  // where the item's flight starts
  engine::Vector2 _rewardViewSize{200, 200};

  // `rarity`: the step content's, which a dummy gear shows.
  void Initialize(const ItemSO& item, int32_t amount, const RaritySO* rarity);
  void Hide();
  engine::Vector2 GetIconPosition() const;
  RewardView* View() const { return _rewardViewHandle.Get(); }

 protected:
  void OnDestroy() override { ReleaseView(); }

 private:
  void ReleaseView();

  engine::Ref<RewardView> _rewardViewHandle;
};
