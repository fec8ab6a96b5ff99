#include "game/battle/flow/boss/screens/BossChestMissionPanel.h"

#include <algorithm>

#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/ItemSO.h"
#include "game/items/rewards/RewardSO.h"
#include "game/kernel/ContextLookup.h"

std::vector<std::unique_ptr<ItemDrop>> BossRewardDrops(const std::vector<BossReward>& rewards) {
  std::vector<std::unique_ptr<ItemDrop>> drops;
  for (const BossReward& reward : rewards) {
    auto drop = std::make_unique<SimpleDrop>();
    drop->Item = reward.Item();
    drop->Amount = reward.Amount();
    drop->Percentage = 100;
    drop->Options = {RewardOptions::Rarity(reward.Rarity())};
    drops.push_back(std::move(drop));
  }
  return drops;
}

std::vector<std::unique_ptr<ItemDrop>> BossChestMenuRewardView::GetRewardViews() const { return BossRewardDrops(_rewards); }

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

void BossChestView::Initialize(std::vector<BossReward> rewards, bool isLastChest, int32_t associatedLevel,
                               int32_t currentLevel, bool opened) {
  _rewards = std::move(rewards);
  _isLastChest = isLastChest;
  _associatedLevel = associatedLevel;
  if (_levelText) _levelText->SetText(std::to_string(associatedLevel));
  if (const auto* graphics = GetGraphicsConfig(); graphics && !isLastChest) {
    if (_openChestImage) _openChestImage->sprite = graphics->OpenChestSprite;
    if (_closedChestImage) _closedChestImage->sprite = graphics->ClosedChestSprite;
  }
  if (_bossChestRewardView) {
    _bossChestRewardView->SetRewards(_rewards);
    _bossChestRewardView->Initialize();
  }
  if (_openedView) _openedView->SetActive(opened);
  if (_closedView) _closedView->SetActive(!opened);
  if (_levelTextBackground && _bossChestConfig)
    _levelTextBackground->color = associatedLevel == currentLevel + 1 ? _bossChestConfig->ChestLevelBackgroundColorForCurrentLevel
                                  : associatedLevel < currentLevel + 1 ? _bossChestConfig->ChestLevelBackgroundColorForPreviousLevel
                                                                       : _bossChestConfig->ChestLevelBackgroundColorForNextLevel;
}

void BossChestMissionPanel::ClearChestInstances() {
  for (const auto& chest : _instances)
    if (chest) engine::Object::Destroy(&chest->GetGameObject());
  _instances.clear();
}

void BossChestMissionPanel::RefreshPanel(bool visible, BossUIState state, int32_t currentLevel, int32_t levelCount) {
  const BossMissionSO* mission = _displayController ? _displayController->CurrentBossMission() : nullptr;
  if (_scrollViewRoot) _scrollViewRoot->SetActive(visible);
  const BossModeService* service = ContextLookup::Find<BossModeService>();
  if (!visible || !mission || !service || !service->IsInitialized()) return;
  const auto rewards = service->ProgressionSubService().GetAllRewardsListForCurrentHardModeLevel(*mission);
  const int32_t n = static_cast<int32_t>(rewards.size());
  ClearChestInstances();
  for (int32_t i = 0; i + 1 < n && _chestTemplate; ++i) {
    auto* chest = engine::Instantiate<BossChestView>(*_chestTemplate, _chestContainer.Get());
    if (!chest) continue;
    chest->Initialize(rewards[static_cast<size_t>(i)], false, i + 1, currentLevel, i < currentLevel);
    _instances.emplace_back(chest);
  }
  if (_lastChest && n > 0) _lastChest->Initialize(rewards.back(), true, n, currentLevel, state == BossUIState::Maxed);
  RefreshProgressBar(state, currentLevel, levelCount);
}

void BossChestMissionPanel::RefreshProgressBar(BossUIState state, int32_t c, int32_t m) {
  if (!_progressBar || m < 1) return;
  const auto* bar = dynamic_cast<const engine::RectTransform*>(&_progressBar->GetTransform());
  const float width = bar ? bar->GetRect().width : 0;
  if (width <= 0) return;
  const float step = (width - bar->OffsetMax().x) / static_cast<float>(m) / width;
  float reached = step * static_cast<float>(c);
  float next = c == m - 1 ? 1.0f : step * static_cast<float>(c + 1);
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
  if (isMax) {
    _progressBar->SetProgress(1);
    _progressBar->SetBackgroundProgress(1);
  } else if (m >= 1) {
    // In floats: the levels are counts, the bar a fraction.
    const float levels = static_cast<float>(m);
    RefreshBossMissionBar(*_progressBar, static_cast<float>(std::max(c - 1, 0)) / levels,
                          static_cast<float>(c) / levels, static_cast<float>(c + 1) / levels);
  }
  UpdateRewardSocketFollower();
}
