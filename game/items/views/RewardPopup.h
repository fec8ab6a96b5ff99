#pragma once
// The popups that show what a player got: the reward popup lays granted
// rewards out one by one and flies them home when it closes; the grid popup
// lists rewards as plain label-and-icon cells; the chest popup previews the
// next chapter chest. Reward cells come from the item service's pools, so a
// popup opened again instantiates no new cell.
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/items/rewards/RewardData.h"
#include "game/items/views/RewardView.h"
#include "game/ui/screens/Popup.h"
#include "game/ui/widgets/TextAndImageSetter.h"

class RewardPopup : public Popup {
 public:
  // Set by the template.
  float _closeBtnActivateDelay = 0;  // seconds of real time
  engine::Ref<engine::Button> _closeBtn;  // hidden until the delay has passed
  engine::Ref<engine::Transform> _rewardContainer;
  float _rewardApparitionDelay = 0;  // seconds of real time between two rewards
  float _rewardAnimDuration = 0.25f;
  engine::Vector3 _rewardAnimScaleFrom{0, 0, 1};
  engine::Ease _rewardAnimScaleEase = engine::Ease::OutBack;

  // Shows the rewards one by one; rewards of 0 or less are left out.
  void Initialize(std::vector<RewardData> rewards);
  const std::vector<RewardView*>& Views() const { return _rewardViews; }

  // Flies every reward of a whole amount above 0 home from the screen centre.
  static void AnimateHome(const std::vector<RewardData>& rewards);

  void OnOpen() override;
  void OnClose() override;

 protected:
  void Awake() override;

 private:
  engine::Task<> Display();

  std::vector<RewardData> _rewards;
  std::vector<RewardView*> _rewardViews;
  engine::Subscription _closeClick;
};

// Rewards as label-and-icon cells; the label is the plain amount (no
// suffix). Cells are kept and reused by the next filling.
class RewardsPopup : public Popup {
 public:
  engine::Ref<engine::Transform> _gridRoot;
  engine::Prefab _itemViewPrefab;  // a `TextAndImageSetter`

  void Initialize(const RewardData& reward);
  void Initialize(const std::vector<RewardData>& rewards);
  void Initialize(const std::vector<RewardAmountPair>& rewards);
  // The cells showing rewards, in order.
  std::vector<TextAndImageSetter*> Cells() const;

 private:
  struct Line {
    double amount;
    std::string icon;
  };
  void Show(const std::vector<Line>& lines);

  std::vector<engine::Ref<TextAndImageSetter>> _cells;
  size_t _shown = 0;
};

// What the next chapter chest holds, and the features the chest's level
// unlocks.
class ChestRewardPopup : public Popup {
 public:
  engine::Ref<engine::Transform> _container;

  const std::vector<RewardView*>& RewardViews() const { return _rewardViewHandles; }
  size_t AdditionalViews() const { return _additionalRewardViews.size(); }

  void OnOpen() override;
  void OnClose() override;

 private:
  std::vector<RewardView*> _rewardViewHandles;
  std::vector<engine::Ref<engine::GameObject>> _additionalRewardViews;
};
