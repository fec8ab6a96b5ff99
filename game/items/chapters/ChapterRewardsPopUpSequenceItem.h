#pragma once
// The main-menu entry step that pays pending chapter rewards and shows them
// in the chapter rewards popup (priority 1). It ends when the popup closes;
// with nothing pending, or no popup system to show them, it ends at once
// (the rewards are granted all the same).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/sequences/SequenceItem.h"
#include "engine/ui/Button.h"
#include "game/items/rewards/RewardData.h"
#include "game/ui/screens/Popup.h"

class ChapterRewardsManager;

// Shows what a chapter payout granted; collecting flies every reward home
// from the screen centre.
class ChapterRewardsPopupController : public Popup {
 public:
  engine::Ref<engine::Button> _collectButton;  // set by the template

  void Initialize(std::vector<RewardData> rewards, std::function<void()> collect);
  // The collect button: runs the collect action once, then closes.
  void Collect();
  const std::vector<RewardData>& Rewards() const { return _rewards; }

 protected:
  void Awake() override;

 private:
  std::vector<RewardData> _rewards;
  std::function<void()> _collect;
  engine::Subscription _collectClick;
};

class ChapterRewardsPopUpSequenceItem final : public SequenceItem {
 public:
  static constexpr int32_t kPopupPriority = 1;
  // Opens the popup for the claimed rewards and calls `closed` when it closes.
  using PopupRequest = std::function<void(std::vector<RewardData> rewards, std::function<void()> closed)>;

  // Without a manager the scene's instance is used; without a request the
  // popup system's `ChapterRewardsPopupController` is requested.
  explicit ChapterRewardsPopUpSequenceItem(std::string name, ChapterRewardsManager* manager = nullptr,
                                           PopupRequest request = {});

  engine::Task<> StartAsync() override;

 private:
  static void RequestPopup(std::vector<RewardData> rewards, std::function<void()> closed);

  ChapterRewardsManager* _manager;
  PopupRequest _request;
};
