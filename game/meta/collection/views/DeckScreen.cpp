/*
 * Shows the equipped gear in slot views and the rest in a sorted grid, and drives the action view
 * that opens over a tapped card. OnOpen builds everything once through Initialize, and later
 * openings resynchronise when the service has loaded again or the unequipped list is marked stale.
 * A tap sets _selectedGear, which the equip, unequip, break and upgrade handlers read. Closing the
 * action view clears it, so code that needs the gear afterwards copies it first. Equipping into a
 * full deck enters a replace mode, in which the next slot tap performs the swap.
 */
#include "game/meta/collection/views/DeckScreen.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/core/localization/Localization.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"
#include "game/meta/menu/InfoPopupController.h"
#include "game/ui/effects/IViewRoot.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/ScrollRectExtensions.h"
#include "game/ui/screens/TabsController.h"

namespace Items {

namespace {

constexpr float kSortTime = 0.4f;

std::string Translate(const std::string& key) { return Orvane::Distribution::Localization::GetTranslation(key); }

// Does nothing when the main menu's tab bar is not up, since MenuTabs is then null.
void FadeTabs(float alpha) {
  if (TabsController* tabs = CollectionViews::MenuTabs()) tabs->FadeBottomTray(alpha, true);
}

}  // namespace

GearService* DeckScreen::Service() const { return CollectionViews::Service(); }

// Runs its body once. Without a service or grid it leaves before subscribing to anything and
// _isInitialized stays false, so the next opening tries again.
void DeckScreen::Initialize() {
  if (_isInitialized) return;
  GearService* service = Service();
  if (!service || !_scrollGrid) {
    engine::Log::Error("DeckScreen: no gear service or grid; the deck cannot be shown.");
    return;
  }
  _unequipedGears = service->Unequipped();
  // Sorted before the grid's first fill, which is the first opening's fill.
  ResetInventorySettings();
  GearSorting::SortDeckScreen(_unequipedGears, _sortBehaviour, _sortDirection);
  // The grid works with cells and indices only: the first callback creates a cell's view, the
  // second fills it with the gear at that index of _unequipedGears. The list and the grid must
  // therefore agree on size and order.
  _scrollGrid->Initialize(
      static_cast<int32_t>(_unequipedGears.size()),
      [this](engine::Transform& parent) { return SpawnGearView(parent); },
      [this](engine::RectTransform& cell, int32_t index) { SetGearView(cell, index); });
  // Model subscriptions are kept apart from the view subscriptions below because Follow drops and
  // renews them after each service load, while the views are subscribed to once.
  Follow(*service);
  for (const auto& button : _oustideClickable)
    if (button) _viewSubscriptions.push_back(button->onClick.Subscribe([this] { OnClickOutside(); }));
  if (_actionView) {
    _viewSubscriptions.push_back(_actionView->onClose.Subscribe([this] { OnCloseGearAction(); }));
    if (_actionView->Upgrade)
      _viewSubscriptions.push_back(_actionView->Upgrade->onClick.Subscribe([this](bool ok) { OpenUpgradePopup(ok); }));
    if (_actionView->Add)
      _viewSubscriptions.push_back(_actionView->Add->onClick.Subscribe([this](bool ok) { EquipGear(ok); }));
    if (_actionView->Break)
      _viewSubscriptions.push_back(_actionView->Break->onClick.Subscribe([this](bool ok) { BreakGear(ok); }));
    if (_actionView->Remove) _viewSubscriptions.push_back(_actionView->Remove->onClick.Subscribe([this] { UnequipGear(); }));
  }
  if (_sortingView)
    _viewSubscriptions.push_back(_sortingView->onSortSettingChanged.Subscribe(
        [this](SortBehaviour behaviour, bool descending, bool animated) {
          OnSortingSettingChanged(behaviour, descending, animated);
        }));
  _selectedGear.reset();
  _selectedView = nullptr;
  // One slot view per deck slot: a saved deck of another length was resized at load.
  for (int32_t i = 0; i < service->Deckbuilding().EquipableAmount() && _gearSlotContainer; ++i) {
    auto* slot = engine::Instantiate<GearSlotView>(_gearSlotPrefab, _gearSlotContainer.Get());
    if (!slot) continue;
    // The handler captures the slot number, not a gear, because the slot's content changes with
    // each equip or swap.
    if (slot->View) slot->View->SetOnSelect([this, i](ItemView&) { OnEquipedGearSelected(i); });
    _slots.emplace_back(slot);
  }
  _isInitialized = true;
}

// Clearing first releases the handlers of the model followed before, so none of them fires for a
// replaced one. The load count stored here is what OnOpen compares to notice a newer load.
void DeckScreen::Follow(GearService& service) {
  _modelSubscriptions.clear();
  _followedLoad = service.Loads();
  GearDeckbuilding& deck = service.Deckbuilding();
  _modelSubscriptions.push_back(deck.onReloadEquiped.Subscribe([this] { Reload(); }));
  _modelSubscriptions.push_back(service.Inventory().onAdd.Subscribe([this](int32_t i) { OnInventoryAdd(i); }));
  _modelSubscriptions.push_back(service.Inventory().onRemove.Subscribe([this](int32_t i) { OnInventoryRemove(i); }));
  _modelSubscriptions.push_back(service.UpgradeSystem().onUpgrade.Subscribe([this](int32_t i) { OnUpgradeGear(i); }));
  _modelSubscriptions.push_back(deck.onEquip.Subscribe([this](const EquipEvent& e) { OnEquip(e); }));
  _modelSubscriptions.push_back(deck.onUnequip.Subscribe([this](const EquipEvent& e) { OnUnEquip(e); }));
  _modelSubscriptions.push_back(
      deck.onSwap.Subscribe([this](const EquipEvent& removed, const EquipEvent& added) { OnSwap(removed, added); }));
  _modelSubscriptions.push_back(service.onNotifUpdate.Subscribe([this] { OnNotifUpdate(); }));
}

// Goes back to the default sorting and redraws everything. RecalculateGrid(false) only reorders
// the list; the cells show the new order after Rebuild, which must come last.
void DeckScreen::Reload() {
  if (!Service()) return;
  ResetInventorySettings();
  ReloadSlots();
  RecalculateGrid(false);
  if (_scrollGrid) _scrollGrid->Rebuild();
}

void DeckScreen::ReloadSlots() {
  GearService* service = Service();
  if (!service) return;
  const Deck<Gear>* deck = service->Deckbuilding().CurrentDeck();
  for (int32_t i = 0; i < static_cast<int32_t>(_slots.size()); ++i) {
    GearSlotView* view = _slots[static_cast<size_t>(i)].Get();
    if (!view) continue;
    // A view is shown locked when there is no deck, when the deck is shorter than the row of
    // views, or when the slot itself is locked. With five views and a deck of four, view 4 is
    // locked.
    if (!deck || i >= deck->Count() || (*deck)[i].IsLocked()) {
      view->SetLocked();
      continue;
    }
    // A slot view stores an inventory index rather than the gear, so that index has to be
    // refreshed whenever the inventory's order or size changes; UpdateContentIndex does this.
    view->SetContent(service->Inventory().IndexOf((*deck)[i].Content()));
  }
}

void DeckScreen::ResetInventorySettings() {
  _sortBehaviour = _sortingView ? _sortingView->DefaultBehaviour() : SortBehaviour::Rarity;
  _sortDirection = GearSortingView::DefaultDirection();
}

// Sorts the unequipped list, with or without moving the cells. It does nothing while the screen is
// inactive; RefreshUnequipped has no such test and can sort then.
void DeckScreen::RecalculateGrid(bool animated) {
  if (!GetGameObject().ActiveInHierarchy()) return;
  // A sort still in progress is ended first, along with its delayed call, which carries the same
  // id.
  engine::Tweens::KillById(TWEEN_SORTING_GEAR_ID, true);
  if (!animated) {
    GearSorting::SortDeckScreen(_unequipedGears, _sortBehaviour, _sortDirection);
    return;
  }
  // The sort works in place, so the old order is copied to pair each old index with its new one.
  // If A, B, C becomes C, A, B, the moves are 0 to 1, 1 to 2 and 2 to 0.
  const std::vector<GearPtr> before = _unequipedGears;
  GearSorting::SortDeckScreen(_unequipedGears, _sortBehaviour, _sortDirection);
  std::vector<SortElement> moves;
  moves.reserve(before.size());
  for (size_t i = 0; i < before.size(); ++i)
    moves.push_back(SortElement{static_cast<int32_t>(i), IndexInGrid(before[i].get())});
  // While this is set, taps on grid cards are ignored, and so are slot taps outside replace mode.
  // The delayed call lifts it after the same time the grid is given for the move.
  _isAnimating = true;
  if (_scrollGrid) _scrollGrid->Sort(moves, kSortTime);
  engine::Tweens::DelayedCall(kSortTime, [this] { _isAnimating = false; }).SetId(TWEEN_SORTING_GEAR_ID);
}

// Takes a fresh list from the service and sorts it by the current settings. The grid is not told,
// so the caller must pass it the new size, as OnOpen does.
void DeckScreen::RefreshUnequipped() {
  if (GearService* service = Service()) _unequipedGears = service->Unequipped();
  GearSorting::SortDeckScreen(_unequipedGears, _sortBehaviour, _sortDirection);
}

// Renews only the stored indices: adding or removing an inventory entry can shift the position of
// gear that stays in its slot.
void DeckScreen::UpdateContentIndex() {
  GearService* service = Service();
  const Deck<Gear>* deck = service ? service->Deckbuilding().CurrentDeck() : nullptr;
  for (int32_t i = 0; deck && i < static_cast<int32_t>(_slots.size()) && i < deck->Count(); ++i)
    if (_slots[static_cast<size_t>(i)])
      _slots[static_cast<size_t>(i)]->UpdateIndex(service->Inventory().IndexOf((*deck)[i].Content()));
}

engine::RectTransform* DeckScreen::SpawnGearView(engine::Transform& parent) {
  auto* view = engine::Instantiate<GearView>(_gearViewPrefab, &parent);
  if (!view) return nullptr;
  auto* cell = &static_cast<engine::RectTransform&>(view->GetTransform());
  // The grid hands back only the cell's transform, so this map is how SetGearView, GetViews and
  // GetGearView find the card that belongs to it.
  _views[cell] = view;
  return cell;
}

void DeckScreen::SetGearView(engine::RectTransform& cell, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_unequipedGears.size())) return;
  auto it = _views.find(&cell);
  if (it == _views.end() || !it->second) return;
  GearView* view = it->second.Get();
  GearPtr gear = _unequipedGears[static_cast<size_t>(index)];
  // The gear is captured instead of the index: a later sort may put another gear at that index,
  // but the tap must still select the one this card shows.
  view->SetOnSelect([this, gear](ItemView& card) { OnGearSelected(static_cast<GearView&>(card), gear); });
  view->Initialize(gear);
}

// Compares with Equals, not by pointer. Returns -1 for a null gear and for one that is not in the
// grid, such as an equipped one.
int32_t DeckScreen::IndexInGrid(const Gear* gear) const {
  for (size_t i = 0; gear && i < _unequipedGears.size(); ++i)
    if (_unequipedGears[i]->Equals(*gear)) return static_cast<int32_t>(i);
  return -1;
}

// A tap on the gear already selected closes its action view. A tap on another closes the open view
// first, so that the clearing done on close happens before the new selection is stored.
void DeckScreen::OnGearSelected(GearView& view, const GearPtr& gear) {
  if (_isSelectingGearToUnequip || _isAnimating || !gear) return;
  if (_selectedGear) {
    if (_selectedGear->Equals(*gear)) {
      OnClickOutside();
      return;
    }
    if (_actionView) _actionView->Close();
  }
  ForceOpenGearAction(gear, &view);
}

void DeckScreen::OnEquipedGearSelected(int32_t slot) {
  if (slot < 0 || slot >= static_cast<int32_t>(_slots.size())) return;
  // Replace mode is tested before the animation flag, so a slot tap completes the swap even while
  // the grid is still moving.
  if (_isSelectingGearToUnequip) {
    ReplaceGearAction(slot);
    return;
  }
  if (_isAnimating) return;
  GearService* service = Service();
  GearSlotView* view = _slots[static_cast<size_t>(slot)].Get();
  // The stored index is checked against the inventory, so a slot with a negative or outdated index
  // opens nothing.
  if (!service || !view || view->Content() < 0 || view->Content() >= service->Inventory().Count()) return;
  GearPtr gear = service->Inventory()[view->Content()];
  if (_selectedGear) {
    if (_selectedGear->Equals(*gear)) {
      OnClickOutside();
      return;
    }
    if (_actionView) _actionView->Close();
  }
  ForceOpenGearAction(gear, view->View.Get());
}

// Selects a gear and opens the action view on it. The view may be null, for instance when the gear
// has no cell on show; the action view then keeps its position.
void DeckScreen::ForceOpenGearAction(const GearPtr& gear, GearView* view) {
  _selectedView = view;
  _selectedGear = gear;
  UpgradingGear = gear;
  // Seen: the new mark goes (in memory; the next load badges it again until a claim changes it).
  gear->NotifTag = gear->NotifTag & ~GearNotifTag::New;
  if (view) view->HideNewNotif();
  if (!_actionView) return;
  if (view) _actionView->GetTransform().SetPosition(view->GetTransform().Position());
  if (_actionView->View) _actionView->View->Initialize(gear);
  _actionView->SetBreakButtonActive(CanShowBreakButton(*gear));
  using A = GearActionView::Actions;
  // Upgrade is offered in both cases. Equipped gear adds Remove to it, and other gear adds Add.
  _actionView->Open(A::Upgrade | (gear->IsEquipped() ? A::Remove : A::Add));
  // Dummy gear keeps its Add and Upgrade buttons, but in the locked state. EquipGear and
  // OpenUpgradePopup answer a click reported as not unlocked with the l_training_only text.
  const AccessState access = gear->IsDummy() ? AccessState::Locked : AccessState::Unlocked;
  for (AccessControlButton* button : {_actionView->Add.Get(), _actionView->Upgrade.Get()}) {
    if (!button) continue;
    button->SetAccessState(access);
    button->UpdateUI();
  }
  // The New flag was masked out above, so this mark lights up only for the flags that remain.
  if (_actionView->NotifUpgrade) _actionView->NotifUpgrade->SetActive(gear->NotifTag != GearNotifTag::None);
  ScrollToGear(gear);
}

// Breaking is offered in GXP mode for unequipped gear, as long as enough gear stays to fill the
// deck. With two empty slots and three unequipped gears the button shows, since two are left after
// a break; with two and two it does not. A full deck sets no such limit.
bool DeckScreen::CanShowBreakButton(const Gear& gear) const {
  GearService* service = Service();
  if (!service || !CollectionViews::IsGxpMode() || gear.IsEquipped()) return false;
  const GearDeckbuilding& deck = service->Deckbuilding();
  if (!deck.HasFreeSlot()) return true;
  return deck.GetEmptySlotAmount() < static_cast<int32_t>(service->Unequipped().size());
}

// In replace mode this cancels the pending swap and forgets the gear. Otherwise it closes the
// action view, whose close handler clears the selection.
void DeckScreen::OnClickOutside() {
  if (_isSelectingGearToUnequip) {
    SetGearReplacerActive(false);
    _selectedGear.reset();
    return;
  }
  if (_actionView) _actionView->Close();
}

// Also drops replace mode, which is why EquipGear enters that mode only after it has closed the
// action view.
void DeckScreen::OnCloseGearAction() {
  _selectedGear.reset();
  _selectedView = nullptr;
  _isSelectingGearToUnequip = false;
}

void DeckScreen::ShowInfo(const std::string& key) {
  const std::string text = Translate(key);
  engine::Ref<GearActionView> anchor = _actionView;
  Popup::New<InfoPopupController>().OnOpen([text, anchor](InfoPopupController* popup) {
    if (anchor) popup->Activate(text, anchor->GetTransform());
  });
}

void DeckScreen::EquipGear(bool unlocked) {
  if (!unlocked) return ShowInfo("l_training_only");
  GearService* service = Service();
  if (!_selectedGear || !service) return;
  // Copied because closing the action view below resets _selectedGear.
  GearPtr gear = _selectedGear;
  if (service->Deckbuilding().HasFreeSlot()) {
    if (_actionView) _actionView->Close();
    service->Deckbuilding().Equip(gear);
    return;
  }
  // A full deck: the gear waits in the replacer until a deck card is tapped.
  if (_actionView) _actionView->Close();
  // The close has just cleared the selection, so it is stored again for ReplaceGearAction, which
  // reads it when a slot is tapped.
  _selectedGear = gear;
  SetGearReplacerActive(true);
  if (!_replaceGearView) return;
  _replaceGearView->Initialize(gear);
  engine::Transform* root = _replaceGearView->Root();
  if (!root || !_actionView) return;
  // Stops tweens left from an earlier replacement, which would otherwise compete with the ones
  // started below.
  engine::Tweens::Kill(root, false);
  // The card's root is lent to the action view, which stands where the tapped card was, so that
  // the card seems to start from there. After 0.1 it returns to its own parent and slides to that
  // parent's origin.
  root->SetParent(&_actionView->GetTransform(), false);
  root->SetLocalPosition(engine::Vector3::zero());
  engine::DOScale(*root, 1.2f, 0.25f).SetEase(engine::Ease::OutBack);
  engine::Ref<GearView> card = _replaceGearView;
  engine::Tweens::DelayedCall(0.1f, [card] {
    if (!card || !card->Root()) return;
    card->Root()->SetParent(&card->GetTransform(), true);
    engine::DOLocalMove(*card->Root(), engine::Vector3::zero(), 0.25f);
  });
}

void DeckScreen::UnequipGear() {
  GearService* service = Service();
  if (service && _selectedGear) service->Deckbuilding().Unequip(_selectedGear);
  RefreshUpgradeBanner();
}

void DeckScreen::BreakGear(bool unlocked) {
  if (!unlocked || !_selectedGear) return;
  // The callback runs only once the gear is broken, so cancelling the popup leaves the action view
  // and the selection as they were.
  if (_deckBuildingScreen) _deckBuildingScreen->OpenBreakPopup(_selectedGear, [this] {
    if (_actionView) _actionView->Close();
  });
}

void DeckScreen::OpenUpgradePopup(bool unlocked) {
  if (!unlocked) return ShowInfo("l_training_only");
  if (!_selectedGear || !_deckBuildingScreen) return;
  _deckBuildingScreen->OpenUpgrade(_selectedGear, *this);
}

// Swaps the grid's content, sorting bar and gradient for the replacer, or back, and marks the
// slots as targets. Both directions go through here so that the flag, the tab bar and the banner
// change together.
void DeckScreen::SetGearReplacerActive(bool on) {
  _isSelectingGearToUnequip = on;
  if (_collectionSorting) _collectionSorting->SetActive(!on);
  if (_scrollGrid && _scrollGrid->_content) _scrollGrid->_content->GetGameObject().SetActive(!on);
  if (_bottomGrad) _bottomGrad->SetActive(!on);
  if (_replacer) _replacer->SetActive(on);
  FadeTabs(on ? TabsController::FADE_MIN : TabsController::FADE_MAX);
  for (const auto& slot : _slots)
    if (slot && slot->View) slot->View->SetReplaceable(on);
  if (on) HideUpgradeBanner();
  else RefreshUpgradeBanner();
}

void DeckScreen::ReplaceGearAction(int32_t slot) {
  GearPtr gear = _selectedGear;
  // Replace mode ends before Swap, so whatever the swap sets off finds the flag down and the
  // grid's content active again.
  SetGearReplacerActive(false);
  if (GearService* service = Service(); service && gear) service->Deckbuilding().Swap(gear, slot);
}

void DeckScreen::ReopenGearAction() {
  if (_selectedGear) ForceOpenGearAction(_selectedGear, _selectedView.Get());
}

// Moves the upgrade popup to the neighbouring gear. The current gear is copied before the action
// view closes, because it is the starting point of the search.
void DeckScreen::OpenNextGearInDirection(bool next) {
  Popup::Close(DeckBuildingScreen::kUpgradePopupId);
  GearPtr gear = _selectedGear;
  if (_actionView) _actionView->Close();
  auto [found, view] = GetNextGear(gear, next ? 1 : -1);
  if (!found) return;
  ForceOpenGearAction(found, view);
  OpenUpgradePopup(true);
}

// Walks the deck slots and the grid cells as one ring, skipping empty slots, and returns the gear
// with its view, which may be null. Take four slots, the last two empty, and three cells: forward
// from slot 1 leads to cell 0, backward from slot 0 to cell 2, and forward from cell 2 to slot 0.
// If nothing else is found, the lap ends at the starting gear itself.
std::pair<DeckScreen::GearPtr, GearView*> DeckScreen::GetNextGear(const GearPtr& gear, int32_t step) {
  GearService* service = Service();
  if (!gear || !service || (step != 1 && step != -1)) return {};
  const Deck<Gear>* deck = service->Deckbuilding().CurrentDeck();
  const int32_t slots = deck ? deck->Count() : 0;
  const int32_t grid = static_cast<int32_t>(_unequipedGears.size());
  bool inDeck = gear->IsEquipped() && deck;
  int32_t i = (inDeck ? deck->IndexOf(gear.get()) : IndexInGrid(gear.get())) + step;
  // One lap at most: every slot and every cell once.
  for (int32_t guard = 0; guard <= slots + grid + 1; ++guard) {
    if (inDeck) {
      while (i >= 0 && i < slots && (*deck)[i].IsEmpty()) i += step;
      if (i >= 0 && i < slots) {
        GearSlotView* slot = i < static_cast<int32_t>(_slots.size()) ? _slots[static_cast<size_t>(i)].Get() : nullptr;
        return {(*deck)[i].Content(), slot ? slot->View.Get() : nullptr};
      }
      // Running off the deck enters the grid at its near end: cell 0 going forward, the last cell
      // going backward. Running off the grid enters the deck the same way.
      inDeck = false;
      i = step > 0 ? 0 : grid - 1;
      continue;
    }
    if (i >= 0 && i < grid) {
      const GearPtr& found = _unequipedGears[static_cast<size_t>(i)];
      GearView* view = GetGearView(found);
      // Only cells on show have a view. The grid is moved to the end where the walk enters it and
      // rebuilt, and the view is looked up once more.
      if (!view && _scrollRect && _scrollGrid) {
        _scrollRect->SetVerticalNormalizedPosition(step > 0 ? 1.0f : 0.0f);
        _scrollGrid->Rebuild();
        view = GetGearView(found);
      }
      return {found, view};
    }
    inDeck = deck != nullptr;
    i = step > 0 ? 0 : slots - 1;
  }
  return {};
}

// Scrolls to a gear whether or not it has a view. If the gear, the service or a scroll component
// is missing, it returns without calling onComplete.
void DeckScreen::ScrollToGear(const GearPtr& gear, std::function<void()> onComplete, bool center) {
  GearService* service = Service();
  if (!gear || !service || !_scrollRect || !_autoScrollRect) return;
  engine::RectTransform* target = nullptr;
  if (gear->IsEquipped()) {
    const int32_t slot = service->Deckbuilding().FindEquipedIndex(gear);
    if (slot >= 0 && slot < static_cast<int32_t>(_slots.size()) && _slots[static_cast<size_t>(slot)])
      target = &static_cast<engine::RectTransform&>(_slots[static_cast<size_t>(slot)]->GetTransform());
  } else if (_fakeGear && _scrollGrid) {
    _fakeGear->SetAnchoredPosition(_scrollGrid->GetPosition(IndexInGrid(gear.get())));
    target = _fakeGear.Get();
  }
  ScrollRectExtensions::TryScrollToTarget(*_scrollRect, *_autoScrollRect, target, std::move(onComplete), kScrollOffset,
                                          center);
}

void DeckScreen::ScrollToGear(GearView* view, std::function<void()> onComplete, bool center) {
  if (!view || !_scrollRect || !_autoScrollRect) return;
  ScrollRectExtensions::TryScrollToTarget(*_scrollRect, *_autoScrollRect,
                                          &static_cast<engine::RectTransform&>(view->GetTransform()),
                                          std::move(onComplete), kScrollOffset, center);
}

std::vector<GearView*> DeckScreen::GetViews() const {
  std::vector<GearView*> views;
  if (!_scrollGrid) return views;
  std::vector<ScrollElement> shown = _scrollGrid->ScrollElements();
  // Sorted by index so that callers get the cards in grid order; AnimateScreen chains its effect
  // in that order.
  std::sort(shown.begin(), shown.end(), [](const ScrollElement& a, const ScrollElement& b) { return a.Index < b.Index; });
  for (const ScrollElement& element : shown) {
    auto it = _views.find(element.Rect.Get());
    if (it != _views.end() && it->second) views.push_back(it->second.Get());
  }
  return views;
}

// Null has two meanings here: the gear is not in the grid, or its cell is not on show at the
// moment. GetNextGear handles the second by scrolling.
GearView* DeckScreen::GetGearView(const GearPtr& gear) const {
  const int32_t index = IndexInGrid(gear.get());
  engine::RectTransform* cell = nullptr;
  if (index < 0 || !_scrollGrid || !_scrollGrid->TryGet(index, cell)) return nullptr;
  auto it = _views.find(cell);
  return it != _views.end() ? it->second.Get() : nullptr;
}

void DeckScreen::OnOpen() {
  ::UI::Screen::OnOpen();
  if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1);
  // Read before Initialize, which sets the flag, because the first opening needs only its slots
  // loaded further down.
  const bool firstOpening = !_isInitialized;
  Initialize();
  GearService* service = Service();
  if (!_isInitialized || !service) return;
  if (_followedLoad != service->Loads()) {
    // The service loaded again (a scene change): its new model replaces the one followed.
    Follow(*service);
    _reCalculateUnequipedGears = true;
  }
  // The list is renewed before the grid gets its size, so that the cells are filled from the new
  // entries.
  if (_reCalculateUnequipedGears) {
    UpdateContentIndex();
    RefreshUnequipped();
    if (_scrollGrid) _scrollGrid->SetSize(static_cast<int32_t>(_unequipedGears.size()));
    _reCalculateUnequipedGears = false;
  }
  FadeTabs(TabsController::FADE_MAX);
  // The first opening's grid was sorted and filled by Initialize.
  if (firstOpening) ReloadSlots();
  else Reload();
  AnimateScreen();
  UpdateInfoText();
  UpdateDeckCountText();
  RefreshUpgradeBanner();
}

// Leaves no selection and no replace mode behind. Turning the replacer off also brings back the
// grid's content and the tab bar for the next opening.
void DeckScreen::OnClose() {
  ::UI::Screen::OnClose();
  if (_actionView) _actionView->Close();
  _selectedGear.reset();
  SetGearReplacerActive(false);
}

void DeckScreen::AnimateScreen() {
  std::vector<IViewRoot*> roots;
  for (GearView* view : GetViews()) roots.push_back(view);
  IViewRootExtension::DoChain(roots, 0.015f);
}

void DeckScreen::UpdateInfoText() {
  GearService* service = Service();
  if (!_deckInfos || !service) return;
  _deckInfos->SetText(engine::Strings::Format("{0}: {1}", Translate("l_total_power"),
                                              engine::Strings::ToString(service->GetTotalPower())));
}

void DeckScreen::UpdateDeckCountText() {
  GearService* service = Service();
  if (!_deckCount || !service) return;
  // Counts the whole inventory, equipped gear included: with 12 gears, 4 of them in the deck, the
  // number shown is 12.
  _deckCount->SetText(engine::Strings::Format("{0}: {1}", Translate("l_collected"), service->Inventory().Count()));
}

// The two modes have separate banners, and only the one for the mode in force is refreshed.
void DeckScreen::RefreshUpgradeBanner() {
  Game::DeckSystem::UpgradeBanner* banner = CollectionViews::IsGxpMode() ? _upgradeBannerVariant.Get() : _upgradeBanner.Get();
  if (banner) banner->RefreshOnTabBattleClicked();
}

// Hides both banners without asking for the mode, so neither can stay up during a replacement.
void DeckScreen::HideUpgradeBanner() {
  for (Game::DeckSystem::UpgradeBanner* banner : {_upgradeBanner.Get(), _upgradeBannerVariant.Get()})
    if (banner) banner->Hide();
}

}  // namespace Items
