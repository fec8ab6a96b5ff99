/*
 * Shows the rewards of a boss's levels as a scrolling row of chests with a progress bar, and the
 * last chest's rewards in a popup. BossChestMissionPanel::RefreshPanel rebuilds the row from the
 * progression's reward lists and gives the final list to a separate last chest. A pressed chest
 * first notifies the panel, which closes the open bubbles, and then shows its own bubble or the
 * popup. BossMissionPanel is the plainer form, a text and a bar. Below the maximum both panels
 * fill their bar through RefreshBossMissionBar, which depends on how the last boss combat ended.
 */
#include "game/battle/flow/boss/screens/BossChestMissionPanel.h"

#include <algorithm>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/ItemSO.h"
#include "game/items/ItemService.h"
#include "game/items/views/RewardViewProvider.h"
#include "game/items/rewards/RewardSO.h"
#include "game/kernel/ContextLookup.h"
#include "game/ui/screens/PopupBuilder.h"
#include "game/ui/screens/PopupSystem.h"

void BigChestRewardPopup::AnimateRewards(const std::vector<BossReward>& rewards) {
  // Views from an earlier call go back to the provider first, so old rewards do not stay beside
  // the new ones.
  ReleaseRewardViews();
  auto* items = ContextLookup::Find<ItemService>();
  if (!items) return;
  for (const auto& drop : BossRewardDrops(rewards))
    if (RewardView* view = items->RewardViews().GetView(*drop, _container.Get())) _rewardViewHandles.push_back(view);
}

void BigChestRewardPopup::OnClose() { ReleaseRewardViews(); }

void BigChestRewardPopup::ReleaseRewardViews() {
  if (auto* items = ContextLookup::Find<ItemService>()) items->RewardViews().Release(_rewardViewHandles);
  // Emptied so that a second release, from OnClose or the next AnimateRewards, does not hand back
  // the same views again.
  _rewardViewHandles.clear();
}

// The three values are fractions of the bar. After a win the fill runs from previous to reached
// and the background from reached to next. After a loss, or with no recorded combat (a negative
// state or no variables), both are set at once. Other states leave the bar as it is.
void RefreshBossMissionBar(UIProgressBar& bar, float previous, float reached, float next) {
  const GameVariables* variables = CairnManager::Find<GameVariables>();
  const int32_t last = variables ? variables->LastBossCombatState : -1;
  if (last >= 0 && last != static_cast<int32_t>(GameStateManager::GameState::FailGame)) {
    if (last != static_cast<int32_t>(GameStateManager::GameState::WinGame)) return;
    bar.AnimateFillTo(previous, reached);
    bar.AnimateFillBackgroundTo(reached, next);
    return;
  }
  bar.SetProgress(reached);
  bar.SetBackgroundProgress(next);
}

// Picks the graphics of the rarest item among the rewards, the earlier one on a tie; rewards
// without an item or a rarity do not count. If no rarity is found, or it has no set of its own,
// the first set serves. Null means no config or no sets. The result points into the config and is
// not owned by the caller.
const BossChestConfig::ChestGraphicsRaritySet* BossChestView::GetGraphicsConfig() const {
  if (!_bossChestConfig || _bossChestConfig->ChestsGraphicsRaritySets.empty()) return nullptr;
  const RaritySO* rarest = nullptr;
  for (const BossReward& reward : _rewards) {
    const RaritySO* rarity = reward.Item() ? reward.Item()->Rarity : nullptr;
    if (rarity && (!rarest || rarity->Order() > rarest->Order())) rarest = rarity;
  }
  const auto& sets = _bossChestConfig->ChestsGraphicsRaritySets;
  auto found = std::find_if(sets.begin(), sets.end(), [&](const auto& set) { return rarest && set.Rarity == rarest; });
  return found != sets.end() ? &*found : &sets.front();
}

void BossChestView::Initialize(std::vector<BossReward> rewards, bool isCurrentLevel, bool isLastChest,
                               int32_t associatedLevel, int32_t currentLevel, bool opened) {
  _rewards = std::move(rewards);
  _isLastChest = isLastChest;
  _associatedLevel = associatedLevel;
  if (_levelText) _levelText->SetText(std::to_string(associatedLevel));
  // The last chest keeps the images it was authored with, whatever its rewards are.
  if (const auto* graphics = GetGraphicsConfig(); graphics && !isLastChest) {
    if (_openChestImage) _openChestImage->sprite = graphics->OpenChestSprite;
    if (_closedChestImage) _closedChestImage->sprite = graphics->ClosedChestSprite;
  }
  if (_rewardButton) _rewardClick = _rewardButton->onClick.Subscribe([this] { OnRewardButtonClicked(); });
  if (_bossChestRewardView) {
    _bossChestRewardView->SetRewards(_rewards);
    _bossChestRewardView->Initialize();
  }
  if (_openedView) _openedView->SetActive(opened);
  if (_closedView) _closedView->SetActive(!opened);
  // associatedLevel counts from 1 and currentLevel from 0, hence the + 1. With currentLevel 2,
  // chest 3 gets the current colour, chests 1 and 2 the previous one, and chest 4 the next one.
  if (_levelTextBackground && _bossChestConfig)
    _levelTextBackground->color = associatedLevel == currentLevel + 1 ? _bossChestConfig->ChestLevelBackgroundColorForCurrentLevel
                                  : associatedLevel < currentLevel + 1 ? _bossChestConfig->ChestLevelBackgroundColorForPreviousLevel
                                                                       : _bossChestConfig->ChestLevelBackgroundColorForNextLevel;
  // Ends a delayed opening left from an earlier Initialize. The last chest is kept out of the
  // automatic opening, since its click opens a popup instead of a bubble.
  StopCoroutine(_opening);
  if (!isLastChest && isCurrentLevel) _opening = StartCoroutine(OpenChestAsync());
}

// A routine of the chest's own: it never resumes once the chest is hidden or gone.
engine::Task<> BossChestView::OpenChestAsync() {
  // Waits in real time, so the opening also comes while game time is stopped. It then takes the
  // same path as a press, which closes the other bubbles.
  co_await engine::WaitForSecondsRealtime(_currentChestRewardOpeningDelay);
  OnRewardButtonClicked();
}

void BossChestView::OnRewardButtonClicked() {
  // Has to come before the bubble is shown: the panel's answer includes this chest, so a later
  // call would close the bubble just opened.
  _rewardButtonClickEvent.Invoke();  // the panel closes every bubble
  if (!_isLastChest) {
    if (_bossChestRewardView) _bossChestRewardView->GetGameObject().SetActive(true);
    return;
  }
  auto request = Popup::New<BigChestRewardPopup>();
  if (!request) {
    engine::Log::Error("No big chest popup is listed: the big chest's rewards can't be shown.");
    return;
  }
  // The rewards are copied into the callback, so the popup needs nothing from this chest when it
  // opens.
  request.SetBackdrop(BackdropUsage::TriggerEvent).OnOpen([rewards = _rewards](BigChestRewardPopup* popup) {
    popup->AnimateRewards(rewards);
  });
}

void BossChestView::CloseRewardView() {
  if (_bossChestRewardView) _bossChestRewardView->GetGameObject().SetActive(false);
}

// Clicks are dropped before the chests they are bound to are destroyed. The last chest is not made
// from the template: it loses its click here but stays, and RefreshPanel binds it again.
void BossChestMissionPanel::ClearChestInstances() {
  _lastChestClick.Reset();
  _chestClicks.clear();
  for (const auto& chest : _instances)
    if (chest) engine::Object::Destroy(&chest->GetGameObject());
  _instances.clear();
}

void BossChestMissionPanel::CloseChestRewards() {
  for (const auto& chest : _instances)
    if (chest) chest->CloseRewardView();
  if (_lastChest) _lastChest->CloseRewardView();
}

void BossChestMissionPanel::OnEnable() {
  if (_uiDragListener)
    _beginDrag = _uiDragListener->OnBeginDragEvent.Subscribe([this](engine::PointerEventData&) { CloseChestRewards(); });
}

void BossChestMissionPanel::OnDisable() { _beginDrag.Reset(); }

void BossChestMissionPanel::RefreshPanel(bool visible, BossUIState state, int32_t currentLevel, int32_t levelCount) {
  const BossMissionSO* mission = _displayController ? _displayController->CurrentBossMission() : nullptr;
  if (_scrollViewRoot) _scrollViewRoot->SetActive(visible);
  const BossModeService* service = ContextLookup::Find<BossModeService>();
  // A hidden panel returns before the rebuild and keeps its old chests until the next visible
  // refresh.
  if (!visible || !mission || !service || !service->IsInitialized()) return;
  const auto rewards = service->ProgressionSubService().GetAllRewardsListForCurrentHardModeLevel(*mission);
  const int32_t n = static_cast<int32_t>(rewards.size());
  ClearChestInstances();
  // Stops one short, because the final list belongs to _lastChest: 5 lists give chests for levels
  // 1 to 4 here, and the last chest stands for level 5. An empty list creates nothing.
  for (int32_t i = 0; i + 1 < n && _chestTemplate; ++i) {
    auto* chest = engine::Instantiate<BossChestView>(*_chestTemplate, _chestContainer.Get());
    if (!chest) continue;
    // With currentLevel 2, chests 0 and 1 are shown opened, and chest 2 opens its bubble by itself
    // if the boss is Unlocked.
    const bool current = i == currentLevel && state == BossUIState::Unlocked;
    chest->Initialize(rewards[static_cast<size_t>(i)], current, false, i + 1, currentLevel, i < currentLevel);
    _chestClicks.push_back(chest->RewardButtonClickEvent().Subscribe([this] { CloseChestRewards(); }));
    _instances.emplace_back(chest);
  }
  if (_lastChest && n > 0) {
    _lastChest->Initialize(rewards.back(), false, true, n, currentLevel, state == BossUIState::Maxed);
    _lastChestClick = _lastChest->RewardButtonClickEvent().Subscribe([this] { CloseChestRewards(); });
  }
  CloseChestRewards();
  // The bar's width is authored, not laid out, so it is set at once; the
  // scroll waits for the new chests' layout.
  RefreshProgressBar(state, currentLevel, levelCount);
  // Stops a centering still waiting from an earlier refresh, so that two do not move the scroll
  // one after the other.
  StopCoroutine(_centering);
  _centering = StartCoroutine(CenterOnNextChest(currentLevel + _fromLevelOffset, currentLevel + 2));
}

// Turns a chest's place in the row into a scroll position from 0 to 1. Indices past either end are
// clamped, so callers may add offsets freely.
float BossChestMissionPanel::ComputeNormalizedPosition(int32_t chestIndex) {
  // The empty check also guards the clamp below, whose upper bound would otherwise be -1.
  if (_instances.empty() || !_scrollRect || !_scrollRect->content) return 0;
  const auto index = static_cast<size_t>(std::clamp(chestIndex, 0, static_cast<int32_t>(_instances.size()) - 1));
  const auto* chest = dynamic_cast<const engine::RectTransform*>(&_instances[index]->GetTransform());
  const engine::RectTransform* viewport = _scrollRect->ViewRect();
  if (!chest || !viewport) return 0;
  const float content = _scrollRect->content->GetRect().width;
  const float view = viewport->GetRect().width;
  // Content that fits into the view cannot scroll, and the division below would get a zero or
  // negative divisor.
  if (content <= view) {
    _scrollRect->SetHorizontalNormalizedPosition(0);
    return 0;
  }
  const float x = chest->AnchoredPosition().x;
  // Puts the chest at the middle of the view, shifted by _scrollOffset. With content 2000, view
  // 800, offset 0 and x 1000 this is (1000 - 400) / 1200 = 0.5.
  return std::clamp((x - (view * 0.5f - _scrollOffset)) / (content - view), 0.0f, 1.0f);
}

engine::Task<> BossChestMissionPanel::CenterOnNextChest(int32_t fromIndex, int32_t toIndex) {
  // The positions are read after the wait because the chests made in this frame have no layout
  // before.
  co_await engine::WaitForEndOfFrame();
  const float from = ComputeNormalizedPosition(fromIndex);
  const float to = ComputeNormalizedPosition(toIndex);
  if (!_scrollRect) co_return;
  _scrollRect->SetHorizontalNormalizedPosition(from);
  co_await engine::WaitForSeconds(_animationDelay);
  // Stopping the routine does not stop a tween it has already started, so the old one is killed
  // before a new one drives the same scroll.
  _scrollTween.Kill();
  _scrollTween = engine::DOHorizontalNormalizedPos(*_scrollRect, to, _animationDuration).SetEase(_animationEase);
}

void BossChestMissionPanel::RefreshProgressBar(BossUIState state, int32_t c, int32_t m) {
  if (!_progressBar || m < 1) return;
  const auto* bar = dynamic_cast<const engine::RectTransform*>(&_progressBar->GetTransform());
  const float width = bar ? bar->GetRect().width : 0;
  if (width <= 0) return;
  // One level's share of the bar, less the right offset. With width 1000, offset 50 and 5 levels
  // it is 0.19; at level 2 the bar then gets previous 0.19, reached 0.38 and next 0.57. At level 4
  // next is set to 1, not 0.95, so the background reaches the end.
  const float step = (width - bar->OffsetMax().x) / static_cast<float>(m) / width;
  float reached = step * static_cast<float>(c);
  float next = c == m - 1 ? 1.0f : step * static_cast<float>(c + 1);
  // Before the first win the fill is empty and the background shows a fixed start. This also
  // replaces the 1 chosen above when there is a single level.
  if (c == 0) {
    next = _progressBarOffset;
    reached = 0;
  }
  if (state == BossUIState::Maxed) {
    _progressBar->SetProgress(1);
    _progressBar->SetBackgroundProgress(1);
    return;
  }
  RefreshBossMissionBar(*_progressBar, step * static_cast<float>(std::max(c - 1, 0)), reached, next);
}

void BossMissionPanel::Start() {
  // Moves the reward socket along with the bar while its value is animated.
  if (_progressBar) _valueChanged = _progressBar->ValueChanged.Subscribe([this](float) { UpdateRewardSocketFollower(); });
}

void BossMissionPanel::UpdateRewardSocketFollower() {
  if (_socketFollower) _socketFollower->FollowSocket();
}

void BossMissionPanel::RefreshPanel(bool visible, const std::string& text, int32_t c, int32_t m, bool isMax) {
  if (_missionProgressText) _missionProgressText->SetEnabled(visible);
  if (_progressBar) _progressBar->GetGameObject().SetActive(visible);
  if (!visible) return;
  if (_missionProgressText) _missionProgressText->SetText(text);
  if (!_progressBar) return;
  // At the maximum both layers are full, whatever c and m are. Otherwise fewer than one level
  // leaves the bar as it is, which also avoids a division by zero. At level 2 of 5 the bar gets
  // 0.2, 0.4 and 0.6.
  if (isMax) {
    _progressBar->SetProgress(1);
    _progressBar->SetBackgroundProgress(1);
  } else if (m >= 1) {
    // In floats: the levels are counts, the bar a fraction.
    const float levels = static_cast<float>(m);
    RefreshBossMissionBar(*_progressBar, static_cast<float>(std::max(c - 1, 0)) / levels,
                          static_cast<float>(c) / levels, static_cast<float>(c + 1) / levels);
  }
  // Called directly as well, because the ValueChanged subscription exists from Start on and a
  // refresh may come earlier.
  UpdateRewardSocketFollower();
}
