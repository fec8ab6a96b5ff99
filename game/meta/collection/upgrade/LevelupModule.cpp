// The sacrifice grid: which gears may be fed, picking them by hand or
// automatically, the preview and blue-coin price of their experience, and
// feeding them on a successful purchase.
#include <algorithm>

#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/core/localization/Localization.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/upgrade/UpgradeAnimationPopups.h"
#include "game/meta/collection/upgrade/UpgradeResultPopups.h"
#include "game/meta/collection/upgrade/UpgradeScreen.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/meta/collection/views/GearSorting.h"
#include "game/meta/menu/InfoPopupController.h"
#include "game/ui/effects/IViewRoot.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/ScrollRectExtensions.h"

namespace Items::UI {

namespace {

std::string Translate(const std::string& key) { return Orvane::Distribution::Localization::GetTranslation(key); }

}  // namespace

void LevelupModule::SetupOnce() {
  if (_isInitialized) return;
  _isInitialized = true;
  if (_purchaseButton) _purchaseButton->_screen = this;
  if (_autoSelect) _subscriptions.push_back(_autoSelect->onClick.Subscribe([this] { AutoSelect(); }));
}

void LevelupModule::RebuildStatuses() {
  _status.clear();
  for (const GearPtr& gear : _gears) _status[gear.get()] = gear->IsEquipped() ? GearStatus::Locked : GearStatus::None;
}

void LevelupModule::Initialize(const GearPtr& gear) {
  UpgradeModule::Initialize(gear);
  GearService* service = CollectionViews::Service();
  if (!gear || !service) return;
  const GearUpgradeSystem& rules = service->UpgradeSystem();
  _maxLevel = rules.GetMaxLevel(*gear);
  _emptySlotAmount = service->Deckbuilding().GetEmptySlotAmount();
  _previewData = *gear->Data;
  _totalExp = 0;
  _gears.clear();
  for (const GearPtr& other : service->Inventory())
    if (other.get() != gear.get()) _gears.push_back(other);
  GearSorting::SortGearLevelupScreen(_gears, gear->Faction());
  RebuildStatuses();
  if (_scrollGrid) {
    if (!_isInitialized) {
      _scrollGrid->Initialize(
          static_cast<int32_t>(_gears.size()),
          [this](engine::Transform& parent) -> engine::RectTransform* {
            auto* view = engine::Instantiate<GearView>(_gearViewPrefab, &parent);
            if (!view) return nullptr;
            auto* cell = &static_cast<engine::RectTransform&>(view->GetTransform());
            _views[cell] = view;
            return cell;
          },
          [this](engine::RectTransform& cell, int32_t index) { BindCell(cell, index); });
    } else {
      _scrollGrid->SetSize(static_cast<int32_t>(_gears.size()));
    }
    _scrollGrid->Rebuild();
  }
  SetupOnce();
  // Can one unequipped gear be fed affordably now?
  bool affordable = false;
  if (ShouldLockGearSelection() == LockReason::None)
    for (const GearPtr& other : _gears) {
      if (other->IsEquipped()) continue;
      auto price = rules.GetLevelupTransaction(*gear, static_cast<double>(rules.GetSacrificeExp(*gear, *other)));
      if (price && price->PurchasableChecker().IsPurchasable()) {
        affordable = true;
        break;
      }
    }
  SetAllActive(_cantLevelup, !affordable);
  SetAllActive(_canLevelup, affordable);
  // Shown again for a gear below its maximum: nothing else brings these back after a close.
  const bool max = gear->Level() >= _maxLevel;
  SetAllActive(_deactivateOnMaxLevel, !max);
  SetAllActive(_activateOnMaxLevel, max);
}

bool LevelupModule::IsSameFaction(const Gear& gear) const {
  return _upgradingGear && gear.Faction() && gear.Faction() == _upgradingGear->Faction();
}

void LevelupModule::BindCell(engine::RectTransform& cell, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_gears.size())) return;
  auto it = _views.find(&cell);
  if (it == _views.end() || !it->second) return;
  GearView& view = *it->second;
  GearPtr gear = _gears[static_cast<size_t>(index)];
  view.SetOnSelect([this, gear](ItemView& card) { OnGearSelected(gear, static_cast<GearView&>(card)); });
  view.Initialize(gear);
  const GearStatus status = StatusOf(gear);
  view.SetSelected(status == GearStatus::Selected);
  view.SetSameFaction(status == GearStatus::None && IsSameFaction(*gear));
}

LevelupModule::GearStatus LevelupModule::StatusOf(const GearPtr& gear) const {
  auto it = _status.find(gear.get());
  return it == _status.end() ? GearStatus::None : it->second;
}

std::vector<GearPtr> LevelupModule::SelectedGears() const {
  std::vector<GearPtr> selected;
  for (const GearPtr& gear : _gears)
    if (StatusOf(gear) == GearStatus::Selected) selected.push_back(gear);
  return selected;
}

int32_t LevelupModule::UnequippedInGrid() const {
  return static_cast<int32_t>(std::count_if(_gears.begin(), _gears.end(), [](const GearPtr& g) { return !g->IsEquipped(); }));
}

void LevelupModule::Activate() {
  if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1);
  _lockGearSelection = LockReason::Unitialized;
  if (_upgradingGear) _previewData = *_upgradingGear->Data;
  _totalExp = 0;
  RebuildStatuses();
  UpgradeModule::Activate();
  UpdateLevelupTransaction();
  UpdateSelectedText();
  if (_scrollGrid) {
    std::vector<ScrollElement> shown = _scrollGrid->ScrollElements();
    std::sort(shown.begin(), shown.end(), [](const ScrollElement& a, const ScrollElement& b) { return a.Index < b.Index; });
    std::vector<IViewRoot*> roots;
    for (const ScrollElement& element : shown)
      if (auto it = _views.find(element.Rect.Get()); it != _views.end() && it->second) roots.push_back(it->second.Get());
    IViewRootExtension::DoChain(roots, 0.015f);
  }
  SetGearSelectionLock(ShouldLockGearSelection(), true);
  if (_rootSelectAmount) _rootSelectAmount->SetActive(_lockGearSelection == LockReason::None);
  if (_upgradingGear) {
    const bool max = _upgradingGear->Level() >= _maxLevel;
    SetAllActive(_deactivateOnMaxLevel, !max);
    SetAllActive(_activateOnMaxLevel, max);
  }
  if (_scrollGrid) _scrollGrid->UpdateShowable(true);
}

LevelupModule::LockReason LevelupModule::ShouldLockGearSelection() const {
  if (_previewData.Level >= _maxLevel) return LockReason::MaxLevel;
  GearService* service = CollectionViews::Service();
  if (!service || service->IgnoreDeckUpgradeRestrictions || !service->Deckbuilding().HasFreeSlot()) return LockReason::None;
  int32_t spare = 0;
  for (const GearPtr& gear : _gears)
    if (!gear->IsEquipped() && !gear->IsDummy() && StatusOf(gear) != GearStatus::Selected) ++spare;
  return _emptySlotAmount >= spare ? LockReason::NotEnoughGearInDeck : LockReason::None;
}

void LevelupModule::SetGearSelectionLock(LockReason reason, bool popup) {
  if (reason == _lockGearSelection) return;
  if (reason == LockReason::NotEnoughGearInDeck && popup)
    Popup::New<CannotSacrificePopup>().SetBackdrop(BackdropUsage::TriggerEvent);
  _lockGearSelection = reason;
  for (const GearPtr& gear : _gears) {
    GearStatus& status = _status[gear.get()];
    if (status == GearStatus::Selected || gear->IsEquipped()) continue;
    status = reason == LockReason::None ? GearStatus::None : GearStatus::Locked;
  }
  if (_scrollGrid) _scrollGrid->Refresh();
}

void LevelupModule::OnGearSelected(const GearPtr& gear, GearView& view) {
  GearService* service = CollectionViews::Service();
  if (!gear || !service) return;
  switch (StatusOf(gear)) {
    case GearStatus::Locked: {
      if (engine::Transform* root = view.Root()) {
        engine::Tweens::Kill(root, false);
        engine::DOPunchScale(*root, {-0.15f, -0.15f, -0.15f}, 0.5f, 1, 1);
      }
      const std::string key = gear->IsEquipped()                ? "l_gear_used"
                              : _previewData.Level < _maxLevel ? "l_not_enough_gear"
                                                               : "l_gear_has_enough_xp";
      const std::string text = Translate(key);
      engine::Ref<GearView> card(&view);
      Popup::New<InfoPopupController>().OnOpen([text, card](InfoPopupController* popup) {
        if (card) popup->Activate(text, card->GetTransform());
      });
      return;
    }
    case GearStatus::Selected: return Unselect(gear, view);
    case GearStatus::None: break;
  }
  const int32_t room = UnequippedInGrid() + (_upgradingGear->IsEquipped() ? 0 : 1) -
                       static_cast<int32_t>(SelectedGears().size());
  if (_lockGearSelection == LockReason::None && (service->IgnoreDeckUpgradeRestrictions || _emptySlotAmount < room))
    Select(gear, view);
  else
    Popup::New<CannotSacrificePopup>().SetBackdrop(BackdropUsage::TriggerEvent);
}

void LevelupModule::Select(const GearPtr& gear, GearView& view) {
  if (_rootSelectAmount) _rootSelectAmount->SetActive(false);
  view.SetSelected(true);
  view.SetSameFaction(false);
  _status[gear.get()] = GearStatus::Selected;
  UpdateSelectedText();
  _totalExp += CollectionViews::Service()->UpgradeSystem().GetSacrificeExp(*_upgradingGear, *gear);
  UpdateExperience();
  UpdateLevelupTransaction();
  SetGearSelectionLock(ShouldLockGearSelection(), true);
  if (_scrollRect && _autoScrollRect)
    ScrollRectExtensions::TryScrollToTarget(*_scrollRect, *_autoScrollRect,
                                            &static_cast<engine::RectTransform&>(view.GetTransform()), {},
                                            _autoScrollOffset, false);
}

void LevelupModule::Unselect(const GearPtr& gear, GearView& view) {
  view.SetSelected(false);
  view.SetSameFaction(IsSameFaction(*gear));
  _status[gear.get()] = GearStatus::None;
  UpdateSelectedText();
  _totalExp -= CollectionViews::Service()->UpgradeSystem().GetSacrificeExp(*_upgradingGear, *gear);
  UpdateExperience();
  UpdateLevelupTransaction();
  SetGearSelectionLock(ShouldLockGearSelection(), true);
  if (_rootSelectAmount) _rootSelectAmount->SetActive(_lockGearSelection == LockReason::None && SelectedGears().empty());
  if (_scrollRect && _autoScrollRect)
    ScrollRectExtensions::TryScrollToTarget(*_scrollRect, *_autoScrollRect,
                                            &static_cast<engine::RectTransform&>(view.GetTransform()), {},
                                            _autoScrollOffset, false);
}

void LevelupModule::UpdateExperience() {
  GearService* service = CollectionViews::Service();
  if (!service || !_upgradingGear) return;
  _previewData = service->UpgradeSystem().CreateGearSerializerWithExp(*_upgradingGear, _totalExp);
  if (_preview) _preview->PreviewLevelup(_totalExp);
}

void LevelupModule::UpdateLevelupTransaction() {
  GearService* service = CollectionViews::Service();
  if (!service || !_upgradingGear) return;
  _currentTransaction = std::shared_ptr<ITransaction>(service->UpgradeSystem().GetLevelupTransaction(*_upgradingGear, _totalExp));
  const bool none = SelectedGears().empty();
  if (!_purchaseButton) return;
  _purchaseButton->Initialize(_currentTransaction, [this](bool success) { OnLevelupPurchased(success); });
  _purchaseButton->SetForceBlockPurchase(none);
  _purchaseButton->SetStateNogear(none);
}

void LevelupModule::UpdateSelectedText() {
  if (!_currentlySelectedAmount) return;
  _currentlySelectedAmount->SetText(engine::Strings::Format("{0}\n<size={1}%>{2} {3}</size>", Translate("l_select_gear"), 50,
                                                            static_cast<int32_t>(SelectedGears().size()),
                                                            Translate("l_selected_gear")));
}

void LevelupModule::AutoSelect() {
  GearService* service = CollectionViews::Service();
  if (!service || !_upgradingGear) return;
  const GearUpgradeSystem& rules = service->UpgradeSystem();
  std::vector<GearPtr> candidates;
  for (const GearPtr& gear : _gears)
    if (gear->RarityOrder() <= 1 && (!gear->Faction() || gear->Faction() == _upgradingGear->Faction()) &&
        gear->ELevel == 1 && !gear->IsEquipped() && StatusOf(gear) != GearStatus::Selected)
      candidates.push_back(gear);
  GearSerializer running = _previewData;
  bool took = false;
  for (const GearPtr& gear : candidates) {
    const double exp = rules.GetSacrificeExp(*_upgradingGear, *gear);
    const GearSerializer next = rules.CreateGearSerializerWithExp(*_upgradingGear, _totalExp + exp);
    if (running.Level >= _maxLevel && next.Level >= _maxLevel) break;
    if (ShouldLockGearSelection() != LockReason::None) break;
    auto price = rules.GetLevelupTransaction(*_upgradingGear, _totalExp + exp);
    if (!price || !price->PurchasableChecker().IsPurchasable()) break;
    _status[gear.get()] = GearStatus::Selected;
    _totalExp += exp;
    running = next;
    took = true;
  }
  if (!took) return;
  if (_rootSelectAmount) _rootSelectAmount->SetActive(false);
  UpdateSelectedText();
  UpdateExperience();
  UpdateLevelupTransaction();
  SetGearSelectionLock(ShouldLockGearSelection(), false);
  if (_scrollGrid) _scrollGrid->Refresh();
}

void LevelupModule::OnLevelupPurchased(bool success) {
  GearService* service = CollectionViews::Service();
  if (!success || !service || !_upgradingGear) return;
  const GearPtr gear = _upgradingGear;
  const GearSerializer before = *gear->Data;
  const double fed = _totalExp;
  const std::vector<GearPtr> food = SelectedGears();
  service->UpgradeSystem().FeedGear(gear, food);
  const bool maxLevel = gear->Level() == _maxLevel;
  // The animation first (priority 0), then the result (priority 1); the
  // screen stays under them until the result closes it.
  Popup::New<GearLevelupAnimationPopup>().SetPriority(0).OnOpen(
      [gear, before, fed, food](GearLevelupAnimationPopup* popup) { popup->Initialize(gear, before, fed, food); });
  engine::Ref<LevelupModule> self(this);
  Popup::New<GearLevelupPopup>()
      .SetPriority(1)
      .SetBackdrop(BackdropUsage::TriggerEvent)
      .OnOpen([gear, before, fed, maxLevel](GearLevelupPopup* popup) { popup->Initialize(gear, before, fed, maxLevel); })
      .OnClose([self](GearLevelupPopup*) {
        if (self) self->CloseScreen();
      });
}

void LevelupModule::OnClose() {
  _status.clear();
  _gears.clear();
  SetAllActive(_deactivateOnMaxLevel, false);
  SetAllActive(_activateOnMaxLevel, false);
}

}  // namespace Items::UI
