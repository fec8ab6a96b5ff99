/*
 * Shows an item's count, read once at the start and then kept current by the inventory's update
 * event.
 */
#include "game/liveops/sample/InventoryLabel.h"

#include "engine/text/Parse.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/liveops/sample/InventorySystem.h"
#include "game/liveops/sample/UIOffersConfigSO.h"

void InventoryLabel::Start() {
  // An item without a configured image gets an empty sprite name.
  if (itemIcon) itemIcon->sprite = UIOffersConfigSO::Load().GetItemImageById(item).value_or("");
  _updated = InventorySystem::OnItemUpdated().Subscribe(
      [this](const std::string& name, int32_t count) { UpdateLabel(name, count); });
  UpdateLabel(item, InventorySystem::GetItemAmount(item));
}

void InventoryLabel::UpdateLabel(const std::string& name, int32_t count) {
  // Updates of other items are dropped here; a label for "Gold" accepts "gold".
  if (!engine::Strings::EqualsIgnoreCase(name, item)) return;
  if (amountTxt) amountTxt->SetText(std::to_string(count));
  // Going from 9 to 10 can widen the text, so the layout is rebuilt at once.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(dynamic_cast<engine::RectTransform*>(&GetTransform()));
}
