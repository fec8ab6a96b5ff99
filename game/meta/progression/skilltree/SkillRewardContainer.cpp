/*
 * Shows one bundle item by borrowing a reward view from the item service's provider and handing it
 * back before the next one is shown or when the container is destroyed. The handle is the only
 * record of the borrowed view, so each view obtained is stored there.
 */
#include "game/meta/progression/skilltree/SkillRewardContainer.h"

#include "game/items/ItemService.h"
#include "game/items/views/RewardView.h"
#include "game/items/views/RewardViewProvider.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/ScriptableGear.h"

void SkillRewardContainer::Initialize(const ItemSO& item, int32_t amount, const RaritySO* rarity) {
  GetGameObject().SetActive(true);
  // Released before the lookups below, so a missing service or view leaves the container active
  // but empty, not showing the previous item.
  ReleaseView();
  auto* items = ContextLookup::Find<ItemService>();
  if (!items) return;
  RewardOptionList options;
  if (const auto* gear = dynamic_cast<const ScriptableGear*>(&item)) {
    // A dummy gear has no rarity of its own: the step's content gives it.
    options.push_back(RewardOptions::Rarity(ItemNamesHelper::IsDummy(item.Id) ? rarity : gear->Rarity));
    options.push_back(RewardOptions::Icon(gear->GearIcon));
  } else {
    options.push_back(RewardOptions::Rarity(item.Rarity));
  }
  RewardView* view = items->RewardViews().GetView(item, options, &GetTransform());
  if (!view) return;
  view->SetSize(_rewardViewSize);
  view->SetAmountWithFormatting(amount);
  view->SetInteractable(false);
  view->GetTransform().SetLocalPosition({0, 0, 0});
  _rewardViewHandle = view;
}

void SkillRewardContainer::Hide() { GetGameObject().SetActive(false); }

engine::Vector2 SkillRewardContainer::GetIconPosition() const {
  const engine::Vector3 at = (_gearIcon ? _gearIcon->GetTransform() : GetTransform()).Position();
  return {at.x, at.y};
}

// The handle is cleared even when the item service is gone, so a second call does nothing.
void SkillRewardContainer::ReleaseView() {
  if (!_rewardViewHandle) return;
  if (auto* items = ContextLookup::Find<ItemService>()) items->RewardViews().Release(_rewardViewHandle.Get());
  _rewardViewHandle = nullptr;
}
