#include "game/shop/dailychest/DailyChestTemplates.h"

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "game/shop/dailychest/DailyChestView.h"
#include "game/ui/screens/TemplateParts.h"

namespace {

using engine::GameObject;
using TemplateParts::Child;
using TemplateParts::TextChild;
using TemplateParts::UiPrefab;

// One look of a slot, shown alone.
GameObject* Look(GameObject& slot, const char* name) {
  GameObject* look = Child(slot, name, {140, 140});
  look->SetActive(false);
  return look;
}

void BuildSlot(GameObject& go) {
  go.AddComponent<engine::Image>();
  auto* slot = go.AddComponent<DailyChestSlotView>();
  slot->_button = go.AddComponent<engine::Button>();
  slot->_itemIcons.push_back(Child(go, "Icon", {110, 110})->AddComponent<engine::Image>());
  slot->_locked.push_back(Look(go, "Locked"));
  slot->_unLocked.push_back(Look(go, "Empty"));
  slot->_hasChest.push_back(Look(go, "Chest"));
  slot->_cosumed.push_back(Look(go, "Opened"));
  slot->_chestWithUpgradeAvailable = Look(go, "UpgradeAvailable");
  slot->_chestWithoutUpgradeAvailable = Look(go, "NoUpgrade");
}

void BuildStrip(GameObject& go) {
  auto* strip = go.AddComponent<DailyChestView>();
  strip->_canvasGroup = go.AddComponent<engine::CanvasGroup>();
  strip->_slotViewPrefab = UiPrefab("DailyChestSlot", BuildSlot);
  GameObject* slots = Child(go, "Slots", {640, 140});
  slots->AddComponent<engine::HorizontalLayoutGroup>();
  strip->_slotContainer = &slots->GetTransform();
  strip->_refreshTimer = TextChild(go, "RefreshTimer");
  GameObject* toolTip = Child(go, "ToolTip", {360, 80});
  strip->_toolTip = &toolTip->GetTransform();
  strip->_toolTipText = TextChild(*toolTip, "Text");
  toolTip->SetActive(false);
}

}  // namespace

namespace DailyChestTemplates {

void RegisterAll() { engine::Templates::Register(IDailyChestStrip::kStripPath, UiPrefab("DailyChestStrip", BuildStrip)); }

}  // namespace DailyChestTemplates
