// The deck screen's answers to the model: gears entering and leaving the
// deck, the inventory growing and shrinking, upgrades and badges, and the
// cards that fly between the deck row and the grid.
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/meta/collection/views/DeckScreen.h"

namespace Items {

namespace {

// The grid's cell shifts and the card gliding out of a slot share this time, so the card arrives
// as the cells finish making room.
constexpr float kCellMoveTime = 0.25f;

}  // namespace

// Source indexes the inventory and Slot indexes _slots, and the handlers subscript with both right
// after this check. With 5 slots, slots 0 to 4 pass and 5 fails. No service also gives false.
bool DeckScreen::IsInBounds(const EquipEvent& event) const {
  GearService* service = Service();
  return service && event.Source >= 0 && event.Source < service->Inventory().Count() && event.Slot >= 0 &&
         event.Slot < static_cast<int32_t>(_slots.size());
}

// The caller owns the card and must destroy it when its flight ends. May return null.
GearView* DeckScreen::TemporaryCard(engine::Transform& parent, const GearPtr& gear) {
  auto* card = engine::Instantiate<GearView>(_gearViewPrefab, &parent);
  if (card) card->Initialize(gear);
  return card;
}

void DeckScreen::OnEquip(const EquipEvent& event) {
  // The selection is dropped before the bounds check, so even an event that is then ignored ends
  // the pending choice.
  _selectedGear.reset();
  _selectedView = nullptr;
  _isSelectingGearToUnequip = false;
  engine::Tweens::KillById(TWEEN_SORTING_GEAR_ID, false);
  if (!IsInBounds(event)) return;
  GearPtr gear = Service()->Inventory()[event.Source];
  // The slot stays empty during the flight; AnimateEquip fills it on landing.
  if (_slots[static_cast<size_t>(event.Slot)]) _slots[static_cast<size_t>(event.Slot)]->SetContent(-1);
  const int32_t index = IndexInGrid(gear.get());
  if (index >= 0) {
    _unequipedGears.erase(_unequipedGears.begin() + index);
    if (_gearContainer && _scrollGrid) {
      if (GearView* flying = TemporaryCard(*_gearContainer, gear)) {
        auto& rect = static_cast<engine::RectTransform&>(flying->GetTransform());
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        // The cell's position is read before RemoveElement below closes the gap, so the card
        // starts where the gear was shown. Both anchors sit at the container's top left corner,
        // the origin used for cell positions.
        rect.SetAnchoredPosition(_scrollGrid->GetPosition(index));
        AnimateEquip(*flying, event.Slot, event.Source);
      }
    }
    if (_scrollGrid) {
      // A hidden screen has nobody to animate for, so only the cell count follows the shortened
      // list.
      if (GetGameObject().ActiveInHierarchy()) _scrollGrid->RemoveElement(index, kCellMoveTime, true);
      else _scrollGrid->DecreaseGridSize(1);
    }
  } else if (_slots[static_cast<size_t>(event.Slot)]) {
    // The gear was not in the grid, so nothing flies and the slot is filled at once.
    _slots[static_cast<size_t>(event.Slot)]->SetContent(event.Source);
  }
  UpdateInfoText();
  RefreshUpgradeBanner();
}

// The card grows while it moves, then settles back to scale 1: 0.35 s for the longer of the joined
// tweens plus 0.25 s, about 0.6 s in all. _isAnimating stays true until landing, which destroys
// the card, fills the slot and only then raises OnEquipAnimationEnd, so listeners find the slot
// filled.
void DeckScreen::AnimateEquip(GearView& flying, int32_t slot, int32_t inventoryIndex) {
  GearSlotView* target = _slots[static_cast<size_t>(slot)].Get();
  engine::Transform* root = flying.Root() ? flying.Root() : &flying.GetTransform();
  _isAnimating = true;
  engine::Ref<GearView> card(&flying);
  engine::Ref<GearSlotView> slotView(target);
  auto land = [this, card, slotView, inventoryIndex] {
    _isAnimating = false;
    if (card) engine::Object::Destroy(&card->GetGameObject());
    if (slotView) slotView->SetContent(inventoryIndex);
    OnEquipAnimationEnd.Invoke();
  };
  // With no slot to fly to, landing runs at once, so the flag is cleared and waiting listeners
  // still hear the event.
  if (!target) return land();
  engine::Sequence fly = engine::Tweens::NewSequence();
  fly.Append(engine::DOScale(*root, 1.2f, 0.25f).SetEase(engine::Ease::OutQuad));
  fly.Join(engine::DOMove(*root, target->GetTransform().Position(), 0.35f).SetEase(engine::Ease::InOutQuart));
  fly.Append(engine::DOScale(*root, 1, 0.25f).SetEase(engine::Ease::OutBack));
  fly.OnComplete(land);
}

// Splits the card in two: the outer transform is placed on the target cell while its root keeps
// its place over the slot. Reattaching the root with its world position kept turns the distance
// between slot and cell into a local offset, and the tween to zero plays it out. The root must be
// detached before the card moves, or it would be carried along and have no distance left to
// travel.
void DeckScreen::AnimateUnequip(int32_t slot, int32_t gridIndex, const GearPtr& gear) {
  GearSlotView* source = _slots[static_cast<size_t>(slot)].Get();
  if (!source || !_gearContainer || !_scrollGrid) return;
  GearView* card = TemporaryCard(source->GetTransform(), gear);
  if (!card) return;
  engine::Transform* root = card->Root() ? card->Root() : &card->GetTransform();
  root->SetLocalPosition(engine::Vector3::zero());
  root->SetParent(_gearContainer.Get(), true);
  auto& rect = static_cast<engine::RectTransform&>(card->GetTransform());
  card->GetTransform().SetParent(_gearContainer.Get(), false);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetAnchoredPosition(_scrollGrid->GetPosition(gridIndex));
  // Without a separate root there is no child to offset, so the card goes away unanimated.
  if (root == &card->GetTransform()) return engine::Object::Destroy(&card->GetGameObject());
  root->SetParent(&card->GetTransform(), true);
  engine::Ref<GearView> handle(card);
  engine::DOLocalMove(*root, engine::Vector3::zero(), kCellMoveTime)
      .SetEase(engine::Ease::InQuart)
      .OnComplete([handle] {
        if (handle) engine::Object::Destroy(&handle->GetGameObject());
      });
}

void DeckScreen::OnUnEquip(const EquipEvent& event) {
  if (!IsInBounds(event)) return;
  GearPtr gear = Service()->Inventory()[event.Source];
  if (_slots[static_cast<size_t>(event.Slot)]) _slots[static_cast<size_t>(event.Slot)]->SetContent(-1);
  _unequipedGears.push_back(gear);
  GearSorting::SortDeckScreen(_unequipedGears, _sortBehaviour, _sortDirection);
  // Looked up after the sort, since the gear was appended at the end and its cell is wherever the
  // sort put it.
  const int32_t index = IndexInGrid(gear.get());
  if (_scrollGrid) {
    if (GetGameObject().ActiveInHierarchy()) {
      _scrollGrid->AddElement(index, kCellMoveTime, true);
      AnimateUnequip(event.Slot, index, gear);
    } else {
      _scrollGrid->IncreaseGridSize(1);
    }
  }
  if (_selectedGear && _selectedGear->Equals(*gear) && _actionView) _actionView->Close();
  UpdateInfoText();
  RefreshUpgradeBanner();
}

void DeckScreen::OnSwap(const EquipEvent& removed, const EquipEvent& added) {
  _selectedGear.reset();
  _selectedView = nullptr;
  _isSelectingGearToUnequip = false;
  engine::Tweens::KillById(TWEEN_SORTING_GEAR_ID, false);
  if (!IsInBounds(removed) || !IsInBounds(added)) {
    // A swap into an empty slot is an equip as far as the grid goes.
    if (IsInBounds(added) && removed.Source < 0) OnEquip(added);
    return;
  }
  GearService* service = Service();
  GearPtr addedGear = service->Inventory()[added.Source];
  GearPtr removedGear = service->Inventory()[removed.Source];
  if (_slots[static_cast<size_t>(added.Slot)]) _slots[static_cast<size_t>(added.Slot)]->SetContent(-1);
  // Taken before the list changes, because this is the cell the grid still shows; newIndex is
  // taken after the removal and the sort.
  const int32_t oldIndex = IndexInGrid(addedGear.get());
  if (oldIndex >= 0) _unequipedGears.erase(_unequipedGears.begin() + oldIndex);
  _unequipedGears.push_back(removedGear);
  GearSorting::SortDeckScreen(_unequipedGears, _sortBehaviour, _sortDirection);
  const int32_t newIndex = IndexInGrid(removedGear.get());
  if (_scrollGrid && oldIndex >= 0 && GetGameObject().ActiveInHierarchy()) {
    _scrollGrid->RemoveAndAddElement(oldIndex, newIndex, kCellMoveTime);
    AnimateUnequip(added.Slot, oldIndex < newIndex ? newIndex - 1 : newIndex, removedGear);
  } else if (_scrollGrid && oldIndex < 0) {
    // The added gear was not in the grid, so the list only gained the removed one. When it was
    // there, one leaves and one enters, the count holds, and a hidden grid needs no call.
    _scrollGrid->IncreaseGridSize(1);
  }
  // The flight starts from the replacer's card, not from a grid cell. Without that card the slot
  // is filled directly below.
  GearView* flying = _replaceGearView ? TemporaryCard(*(_gearContainer ? _gearContainer.Get() : &GetTransform()), addedGear)
                                      : nullptr;
  if (flying) {
    flying->GetTransform().SetPosition(_replaceGearView->GetTransform().Position());
    AnimateEquip(*flying, added.Slot, added.Source);
  } else if (_slots[static_cast<size_t>(added.Slot)]) {
    _slots[static_cast<size_t>(added.Slot)]->SetContent(added.Source);
  }
  UpdateInfoText();
  RefreshUpgradeBanner();
}

void DeckScreen::OnInventoryAdd(int32_t index) {
  GearService* service = Service();
  if (!service || index < 0 || index >= service->Inventory().Count()) return;
  _unequipedGears.push_back(service->Inventory()[index]);
  GearSorting::SortDeckScreen(_unequipedGears, _sortBehaviour, _sortDirection);
  if (_scrollGrid) {
    _scrollGrid->IncreaseGridSize(1);
    // The new gear sorts in among the shown cards: each shows its gear again.
    _scrollGrid->Rebuild();
  }
  UpdateDeckCountText();
}

// The inventory index says nothing about the cell, so the cell is found by comparing the grid list
// before and after the refresh. If it was A, B, C and is now A, C, the first gear no longer found
// is B and cell 1 is removed.
void DeckScreen::OnInventoryRemove(int32_t) {
  const std::vector<GearPtr> before = _unequipedGears;
  RefreshUnequipped();
  const bool active = GetGameObject().ActiveInHierarchy();
  int32_t removed = -1;
  for (size_t i = 0; i < before.size() && removed < 0; ++i)
    if (IndexInGrid(before[i].get()) < 0) removed = static_cast<int32_t>(i);
  if (_scrollGrid) {
    if (removed >= 0 && active) {
      _scrollGrid->RemoveElement(removed, kCellMoveTime, true);
    } else if (removed >= 0) {
      _scrollGrid->DecreaseGridSize(1);
    } else {
      _reCalculateUnequipedGears = true;
      if (active) _scrollGrid->Rebuild();
      else _scrollGrid->DecreaseGridSize(1);
    }
  }
  UpdateContentIndex();
  UpdateDeckCountText();
}

void DeckScreen::OnUpgradeGear(int32_t index) {
  RefreshUpgradeBanner();
  GearService* service = Service();
  if (!service || !GetGameObject().ActiveInHierarchy() || !_selectedGear) return;
  // Equipped gears have no cell in the grid, so their upgrade skips the new sort and rebuild.
  if (index >= 0 && index < service->Inventory().Count() && !service->Inventory()[index]->IsEquipped()) {
    if (_selectedView) _selectedView->Initialize(_selectedGear);
    RecalculateGrid(false);
    if (_scrollGrid) _scrollGrid->Rebuild();
  }
  if (_selectedView) _selectedView->Initialize(_selectedGear);
  if (_actionView) _actionView->Close();
}

void DeckScreen::OnNotifUpdate() {
  if (!CollectionViews::IsGxpMode()) return;
  for (const auto& slot : _slots)
    if (slot && slot->View) slot->View->UpdateNotif();
}

void DeckScreen::OnSortingSettingChanged(SortBehaviour behaviour, bool descending, bool animated) {
  OnClickOutside();
  // RecalculateGrid receives only the animated flag, so the new order must be stored before the
  // call.
  _sortBehaviour = behaviour;
  _sortDirection = descending;
  RecalculateGrid(animated);
}

}  // namespace Items
