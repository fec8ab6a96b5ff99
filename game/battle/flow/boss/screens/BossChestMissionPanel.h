#pragma once
// The chest row of the boss battle screen: one chest per level of the boss's
// current hard-mode tier, each with its level number and its win rewards, the
// last level's a big chest placed by the template; and the progress bar over
// the row, which animates from the previous level after a won boss battle.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/boss/BossModeConfig.h"
#include "game/battle/flow/boss/screens/BossBattleDisplayController.h"
#include "game/battle/flow/boss/screens/BossRewardViews.h"
#include "game/ui/widgets/UIProgressBar.h"
#include "game/ui/screens/ButtonAnimation.h"
#include "game/ui/screens/Popup.h"
#include "game/ui/widgets/UISocketFollower.h"

// Chest sprites per rarity; the first set stands in for a rarity it lacks.
struct BossChestConfig {
  struct ChestGraphicsRaritySet {
    const RaritySO* Rarity = nullptr;
    std::string ClosedChestSprite;
    std::string OpenChestSprite;
  };
  std::vector<ChestGraphicsRaritySet> ChestsGraphicsRaritySets;
  engine::Color ChestLevelBackgroundColorForPreviousLevel{0.5f, 0.5f, 0.5f, 1};
  engine::Color ChestLevelBackgroundColorForCurrentLevel{1, 0.8f, 0, 1};
  engine::Color ChestLevelBackgroundColorForNextLevel{1, 1, 1, 1};
};

// A mission bar's fill after the last boss battle: set at reached and next
// with no result or after a loss; animated from the previous level after a
// win; left alone after a battle left in any other state.
void RefreshBossMissionBar(UIProgressBar& bar, float previous, float reached, float next);

// The last chest's contents in a popup of their own.
class BigChestRewardPopup final : public Popup {
 public:
  // Set by the template.
  engine::Ref<engine::Transform> _container;

  // Shows one pooled cell per reward; the cells of an earlier call go back to their pools.
  void AnimateRewards(const std::vector<BossReward>& rewards);
  const std::vector<RewardView*>& RewardViews() const { return _rewardViewHandles; }
  void OnClose() override;

 private:
  void ReleaseRewardViews();
  std::vector<RewardView*> _rewardViewHandles;
};

// One boss level's chest: its number, its rewards in a bubble a tap opens
// (the big chest opens a popup instead), open once the level is won.
class BossChestView final : public engine::Behaviour {
 public:
  // Set by the template.
  const BossChestConfig* _bossChestConfig = nullptr;
  engine::Ref<BossChestMenuRewardView> _bossChestRewardView;
  engine::Ref<engine::Button> _rewardButton;
  float _currentChestRewardOpeningDelay = 0.75f;  // seconds of real time
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Image> _openChestImage;
  engine::Ref<engine::Image> _closedChestImage;
  engine::Ref<engine::GameObject> _openedView;
  engine::Ref<engine::GameObject> _closedView;
  engine::Ref<engine::Image> _levelTextBackground;

  // `associatedLevel` counts from 1; `currentLevel` is the boss's, from 0.
  // The chest of the level the player plays next (`isCurrentLevel`) opens
  // its bubble by itself after a moment.
  void Initialize(std::vector<BossReward> rewards, bool isCurrentLevel, bool isLastChest, int32_t associatedLevel,
                  int32_t currentLevel, bool opened);
  void CloseRewardView();
  bool Opened() const { return _openedView && _openedView->ActiveSelf(); }
  bool RewardViewShown() const { return _bossChestRewardView && _bossChestRewardView->GetGameObject().ActiveSelf(); }
  int32_t AssociatedLevel() const { return _associatedLevel; }
  engine::Event<>& RewardButtonClickEvent() { return _rewardButtonClickEvent; }

 private:
  const BossChestConfig::ChestGraphicsRaritySet* GetGraphicsConfig() const;
  void OnRewardButtonClicked();
  engine::Task<> OpenChestAsync();

  engine::Event<> _rewardButtonClickEvent;
  engine::Subscription _rewardClick;
  engine::Coroutine _opening;
  std::vector<BossReward> _rewards;
  int32_t _associatedLevel = 0;
  bool _isLastChest = false;
};

class BossChestMissionPanel final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<BossBattleDisplayController> _displayController;
  const engine::Prefab* _chestTemplate = nullptr;
  engine::Ref<engine::GameObject> _scrollViewRoot;
  engine::Ref<engine::Transform> _chestContainer;
  engine::Ref<BossChestView> _lastChest;
  engine::Ref<UIProgressBar> _progressBar;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<UIDragListener> _uiDragListener;
  float _progressBarOffset = 0.05f;
  float _scrollOffset = -160;
  int32_t _fromLevelOffset = 3;
  float _animationDelay = 1;  // seconds of game time
  float _animationDuration = 0.2f;
  engine::Ease _animationEase = engine::Ease::InOutSine;

  // `currentLevel` from 0; `levelCount` the levels of a tier.
  void RefreshPanel(bool visible, BossUIState state, int32_t currentLevel, int32_t levelCount);
  const std::vector<engine::Ref<BossChestView>>& Chests() const { return _instances; }
  // The row's scroll position that brings a chest (its index clamped to the
  // created chests) near the middle of the view; 0 when the row fits.
  float ComputeNormalizedPosition(int32_t chestIndex);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ClearChestInstances();
  void CloseChestRewards();
  void RefreshProgressBar(BossUIState state, int32_t currentLevel, int32_t levelCount);
  // Scrolls from a few chests past the current one back to the one after it.
  engine::Task<> CenterOnNextChest(int32_t fromIndex, int32_t toIndex);

  std::vector<engine::Ref<BossChestView>> _instances;
  std::vector<engine::Subscription> _chestClicks;
  engine::Subscription _lastChestClick;
  engine::Subscription _beginDrag;
  engine::Coroutine _centering;
  engine::Tween _scrollTween;
};

// The classic mission panel: a progress text over a bar of c / m, whose
// socket follower tracks the fill.
class BossMissionPanel final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<UIProgressBar> _progressBar;
  engine::Ref<UISocketFollower> _socketFollower;  // optional
  engine::Ref<engine::Text> _missionProgressText;

  void RefreshPanel(bool visible, const std::string& text, int32_t currentLevel, int32_t levelCount, bool isMax);

 protected:
  void Start() override;

 private:
  void UpdateRewardSocketFollower();
  engine::Subscription _valueChanged;
};
