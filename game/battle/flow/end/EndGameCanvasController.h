#pragma once
// The two end-of-battle popups share this base: the rewards the battle left
// pending (merged by item and rarity, shown in pooled views), the progress bar
// with its walking character, and the way back to the menu. The popups claim
// nothing: the pending rewards are paid by the menu's entry sequence after the
// way back.
#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/records/RewardsSave.h"
#include "game/items/views/RewardView.h"
#include "game/ui/screens/Popup.h"

class GameplayService;

class EndGameCanvasController : public Popup {
 public:
  // Set by the template.
  engine::Vector2 _rewardSize{140, 140};
  engine::Ref<engine::Transform> _rewardsContainer;
  engine::Ref<engine::GameObject> _noRewardsGraphics;  // optional
  engine::Ref<engine::GameObject> _rewardText;
  std::vector<engine::Ref<engine::GameObject>> _collectButtons;
  engine::Ref<engine::GameObject> _continueButton;  // optional
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Animator> characterMovementAnimator;
  // The buttons that lead back (collect, continue): each calls OnCollectPressed.
  std::vector<engine::Ref<engine::Button>> _collectClicks;

  void SetOnContinue(std::function<void()> onContinue) { _onContinue = std::move(onContinue); }
  // Fills the bar from 0 to `progress` (clamped to 0..1) after a delay.
  void SetProgress(float progress);
  void RefreshRewards();
  // The pending entries count twice when claimed (multipliable items only).
  void DoubleRewards();
  virtual void OnCollectPressed();
  void SetEnableNoRewardsGraphics(bool enable);
  void DisableAllCollectButtons();
  void EnableContinueButton();
  // Every view back to its pool.
  void ReleaseAll();

  const std::vector<PendingReward>& PendingRewards() const { return _pendingRewards; }
  const std::vector<engine::Ref<RewardView>>& Views() const { return _views; }

  // Seconds before the bar starts, and its speed in bars per second.
  static constexpr float kProgressDelay = 1.5f;
  static constexpr float kProgressSpeed = 0.4f;

 protected:
  void Awake() override;
  void OnOpen() override { RefreshRewards(); }
  void OnClose() override { ReleaseAll(); }
  // Closes, then leaves the battle: at most once per opening, however many
  // paths lead here.
  void ContinueOnce();

  std::function<void()> _onContinue;

 private:
  std::vector<PendingReward> _pendingRewards;
  std::vector<engine::Ref<RewardView>> _views;
  std::vector<engine::Subscription> _clicks;
  engine::Tween _progressTween;
  bool _continued = false;
};

class WinGameCanvasController final : public EndGameCanvasController {
 public:
  // Set by the template.
  engine::Ref<engine::GameObject> rewardedADParent;
  engine::Ref<engine::GameObject> notRewardedADParent;
  engine::Ref<engine::GameObject> _collectX2Button;
  engine::Ref<engine::Button> _collectX2Click;

  // The x2 offer's video was watched to the end.
  void OnMultiplyCompleted();
  void UpdateCollectX2ButtonState();
  void DestroyAdditionalViews();
  // Reports the rewards collected, then leaves as every end popup does.
  void OnCollectPressed() override;

 protected:
  void Awake() override;
  void OnOpen() override;
  void OnClose() override;

 private:
  engine::Task<> WatchX2Async();

  std::vector<engine::Ref<engine::GameObject>> _additionalViews;
  engine::Subscription _x2Click;
};
