/*
 * Builds a reward preview in two passes: pooled cells for the drops a subclass lists, then
 * instantiated views for the prefabs it names. The menu's version takes both lists from the saved
 * progress, then adjusts the finished cells. Services are looked up on each call and not kept, so
 * a missing one shortens the preview instead of failing.
 */
#include "game/items/views/MenuRewardView.h"

#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/ItemService.h"
#include "game/items/balancing/DataProvider.h"
#include "game/items/rewards/RewardSources.h"
#include "game/items/views/IFeatureViews.h"
#include "game/items/views/RewardViewProvider.h"

namespace {

struct Progress {
  const GameParams* params = nullptr;
  const GameVariables* variables = nullptr;
  // True only when both records were found, so one check covers either pointer.
  explicit operator bool() const { return params && variables; }
};

Progress ReadProgress() { return {CairnManager::Find<GameParams>(), CairnManager::Find<GameVariables>()}; }

// The levels of the current chapter; 0 without the chapter mode's answer.
int32_t TotalLevels() {
  const auto* features = ContextLookup::Find<IFeatureViews>();
  return features ? features->TotalLevels() : 0;
}

}  // namespace

// ---- ARewardView

void ARewardView::Clear() {
  // The two lists end differently: cells belong to the pools and are released, while feature views
  // were instantiated here and are destroyed. Both lists are emptied, so a second call, from
  // Initialize or OnDestroy, finds nothing to give back.
  if (auto* items = ContextLookup::Find<ItemService>()) items->RewardViews().Release(_rewardViews);
  _rewardViews.clear();
  for (auto& view : _additionalViews)
    if (view) engine::Object::Destroy(view.Get());
  _additionalViews.clear();
}

void ARewardView::Initialize() {
  Clear();
  auto* items = ContextLookup::Find<ItemService>();
  // Without the item service the panel stays empty, feature views included.
  if (!items) return;
  for (const auto& drop : GetRewardViews())
    if (RewardView* view = items->RewardViews().GetView(*drop, _container.Get())) {
      view->SetSize(_viewSize);
      _rewardViews.push_back(view);
    }
  for (const engine::Prefab* prefab : GetAdditionalRewardViews())
    if (engine::GameObject* view = prefab ? engine::Instantiate(*prefab, _container.Get()) : nullptr)
      _additionalViews.emplace_back(view);
}

// ---- MenuRewardView

std::vector<std::unique_ptr<ItemDrop>> MenuRewardView::GetRewardViews() const {
  Progress progress = ReadProgress();
  auto* data = ContextLookup::Find<DataProvider>();
  if (!progress || !data) return {};
  return data->Rewards().GetLevelPossibleDrops(progress.params->AnalyticsTracking);
}

std::vector<const engine::Prefab*> MenuRewardView::GetAdditionalRewardViews() const {
  Progress progress = ReadProgress();
  const auto* features = ContextLookup::Find<IFeatureViews>();
  // With 10 levels in the chapter, Level 8 still asks for views (9 < 10) and Level 9 does not (10
  // >= 10).
  if (!progress || !features || progress.variables->Level + 1 >= features->TotalLevels()) return {};
  return features->GetUnlockedFeatureViewsPrefabsAtLevel(progress.params->AnalyticsTracking + 1);
}

void MenuRewardView::Initialize() {
  // Has to come first: the loop at the end rewrites amounts on the cells this call creates.
  ARewardView::Initialize();
  Progress progress = ReadProgress();
  if (_finalChestContainer)
    _finalChestContainer->SetActive(progress && progress.variables->Level + 1 == TotalLevels());
  // Daily chests and their upgrade currency depend on the chest the player
  // holds when the level ends: their amount is not known yet.
  const auto* chests = ContextLookup::Find<IDailyChestRewards>();
  // May be null; the loop compares it only with a non-null item, so a null here matches no cell.
  const ItemSO* upgrade = chests ? chests->GetUpgradeCurrencyReward().Reward : nullptr;
  for (RewardView* view : RewardViews())
    if (const ItemSO* item = view->Item(); item && (ItemNamesHelper::IsDailyChest(item->Id) || item == upgrade))
      view->SetAmount("?");
}
