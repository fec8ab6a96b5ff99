/*
 * Fills three popups with reward cells. The first runs a coroutine that borrows cells from the
 * item service's provider and scales them in, with the popup as tween target so that one kill
 * stops them; closing starts the flights home and then gives the cells back. The second turns its
 * different inputs into the same lines and writes them into cells it keeps. The third looks up
 * what to preview when it opens. Views from the provider must be released, whereas instantiated
 * ones belong to the popup.
 */
#include "game/items/views/RewardPopup.h"

#include "engine/async/Waits.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/IFlyingCurrency.h"
#include "game/items/ItemService.h"
#include "game/items/balancing/DataProvider.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/views/IFeatureViews.h"
#include "game/items/views/RewardViewProvider.h"
#include "game/ui/screens/UIManager.h"

namespace {

RewardViewProvider* Provider() {
  auto* items = ContextLookup::Find<ItemService>();
  return items ? &items->RewardViews() : nullptr;
}

void ForceSideInventory(bool force) {
  if (auto* flying = ContextLookup::Find<IFlyingCurrency>()) flying->SetForceSideInventory(force);
}

// The list is emptied even when no provider is left, so no pointer to a view given back stays
// behind.
void DespawnAll(std::vector<RewardView*>& views) {
  if (RewardViewProvider* provider = Provider()) provider->Release(views);
  views.clear();
}

}  // namespace

// ---- RewardPopup

void RewardPopup::Awake() {
  if (_closeBtn) _closeClick = _closeBtn->onClick.Subscribe([this] { Close(); });
}

void RewardPopup::OnOpen() {
  ForceSideInventory(true);
  if (!_closeBtn) return;
  // Hidden again on every opening: a reused popup keeps its objects.
  _closeBtn->GetGameObject().SetActive(false);
  // The lambda holds its own reference and tests it, because the button may be gone when the delay
  // ends. The popup as target lets the kill in `OnClose` drop the call.
  engine::Ref<engine::Button> button = _closeBtn;
  engine::Tweens::DelayedCall(_closeBtnActivateDelay, [button] {
    if (button) button->GetGameObject().SetActive(true);
  }).SetTarget(this).SetLink(&GetGameObject());
}

void RewardPopup::Initialize(std::vector<RewardData> rewards) {
  // A display still running walks the old list: stop it before replacing it.
  StopAllCoroutines();
  engine::Tweens::Kill(this);
  DespawnAll(_rewardViews);
  _rewards = std::move(rewards);
  StartCoroutine(Display());
}

engine::Task<> RewardPopup::Display() {
  bool first = true;
  for (const RewardData& reward : _rewards) {
    // Written as a negation so that a NaN amount is skipped too.
    if (!(reward.Amount > 0)) continue;
    // Only the second and later positive rewards wait: three of them with a delay of 0.2 appear at
    // about 0, 0.2 and 0.4 seconds. A reward that gets no view still takes its turn.
    if (!first) co_await engine::WaitForSecondsRealtime(_rewardApparitionDelay);
    first = false;
    RewardViewProvider* provider = Provider();
    RewardView* view = provider ? provider->GetView(reward, _rewardContainer.Get()) : nullptr;
    if (!view) continue;
    engine::Transform& root = view->Root();
    // The target scale is read before the start scale overwrites it.
    engine::Vector3 scale = root.LocalScale();
    root.SetLocalScale(_rewardAnimScaleFrom);
    engine::DOScale(root, scale, _rewardAnimDuration).SetEase(_rewardAnimScaleEase).SetTarget(this);
    _rewardViews.push_back(view);
  }
  co_await engine::WaitForSecondsRealtime(_closeBtnActivateDelay);
}

void RewardPopup::AnimateHome(const std::vector<RewardData>& rewards) {
  engine::Vector3 centre = UIManager::ScreenCenter();
  for (const RewardData& reward : rewards)
    if (int32_t amount = Items::WholeAmount(reward.Amount); reward.Item && amount > 0)
      reward.Item->Animate(amount, {centre.x, centre.y}, {});
}

void RewardPopup::OnClose() {
  // The flights follow the reward list, not the cells, so rewards whose cell has not appeared yet
  // fly too. The coroutine and tweens stop before the cells go back; otherwise they would keep
  // scaling views that the pool may already have handed to another list.
  AnimateHome(_rewards);
  ForceSideInventory(false);
  StopAllCoroutines();
  engine::Tweens::Kill(this);
  DespawnAll(_rewardViews);
}

// ---- RewardsPopup

void RewardsPopup::Show(const std::vector<Line>& lines) {
  // Cells are added on demand and kept: after five lines, a call with three rewrites the first
  // three and hides the other two.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == _cells.size()) {
      auto* cell = engine::Instantiate<TextAndImageSetter>(_itemViewPrefab, _gridRoot.Get());
      if (!cell) return;
      _cells.emplace_back(cell);
    }
    TextAndImageSetter& cell = *_cells[i];
    cell.GetGameObject().SetActive(true);
    cell.Set(engine::Strings::ToString(lines[i].amount), lines[i].icon);
  }
  for (size_t i = lines.size(); i < _cells.size(); ++i)
    if (_cells[i]) _cells[i]->GetGameObject().SetActive(false);
  _shown = lines.size();
}

void RewardsPopup::Initialize(const RewardData& reward) { Initialize(std::vector<RewardData>{reward}); }

void RewardsPopup::Initialize(const std::vector<RewardData>& rewards) {
  std::vector<Line> lines;
  for (const RewardData& reward : rewards)
    if (reward.Item) lines.push_back({reward.Amount, reward.Item->Icon()});
  Show(lines);
}

void RewardsPopup::Initialize(const std::vector<RewardAmountPair>& rewards) {
  std::vector<Line> lines;
  for (const RewardAmountPair& reward : rewards)
    if (reward.Reward) lines.push_back({static_cast<double>(reward.Amount), reward.Reward->Icon});
  Show(lines);
}

std::vector<TextAndImageSetter*> RewardsPopup::Cells() const {
  std::vector<TextAndImageSetter*> shown;
  for (size_t i = 0; i < _shown && i < _cells.size(); ++i) shown.push_back(_cells[i].Get());
  return shown;
}

// ---- ChestRewardPopup

void ChestRewardPopup::OnOpen() {
  auto* data = ContextLookup::Find<DataProvider>();
  RewardViewProvider* provider = Provider();
  if (!data || !provider) return;
  // Without a chapter save the chest's drops are skipped, yet the feature views below are still
  // tried.
  if (const ChapterSave* chapters = CairnManager::Find<ChapterSave>())
    for (const auto& drop : data->Rewards().GetChapterDropInfos(chapters->ChapterRewardsClaimed))
      if (RewardView* view = provider->GetView(*drop, _container.Get())) _rewardViewHandles.push_back(view);

  const auto* features = ContextLookup::Find<IFeatureViews>();
  const GameParams* params = CairnManager::Find<GameParams>();
  const GameVariables* variables = CairnManager::Find<GameVariables>();
  if (!features || !params || !variables) return;
  int32_t level = features->TotalLevels() + params->AnalyticsTracking - variables->Level;
  for (const engine::Prefab* view : features->GetUnlockedFeatureViewsPrefabsAtLevel(level))
    if (engine::GameObject* made = view ? engine::Instantiate(*view, _container.Get()) : nullptr)
      _additionalRewardViews.emplace_back(made);
}

void ChestRewardPopup::OnClose() {
  DespawnAll(_rewardViewHandles);
  // These were instantiated directly and no pool knows them, so they are destroyed instead of
  // released.
  for (auto& view : _additionalRewardViews)
    if (view) engine::Object::Destroy(view.Get());
  _additionalRewardViews.clear();
}
