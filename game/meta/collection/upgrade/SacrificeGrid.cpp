/*
 * Runs the grid where gears are picked as food for another gear. BuildGrid lists the inventory;
 * from then on the statuses, the experience total and the preview record hold the selection, kept
 * by gear because a card can be bound to another index. A tap goes through OnGearSelected to
 * Select or Unselect, which change the status and then bring the text, preview, price and lock up
 * to date. A successful purchase feeds the selected gears and queues the animation and result
 * popups.
 */
#include "game/meta/collection/upgrade/SacrificeGrid.h"

#include <algorithm>

#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/core/localization/Localization.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/upgrade/UpgradeAnimationPopups.h"
#include "game/meta/collection/upgrade/UpgradeResultPopups.h"
#include "game/meta/collection/upgrade/UpgradeScreen.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/meta/collection/views/GearSorting.h"
#include "game/ui/effects/IViewRoot.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/ScrollRectExtensions.h"

namespace Items::UI {

namespace {

std::string Translate(const std::string& key) { return Orvane::Distribution::Localization::GetTranslation(key); }

GearService* Service() { return CollectionViews::Service(); }

}  // namespace

void LevelupPurchaseButton::SetStateNogear(bool noGear) {
  if (_noGearSelected) _noGearSelected->SetActive(noGear);
}

bool LevelupPurchaseButton::NeedsConfirmation(const std::vector<GearPtr>& selection) {
  // Dummies do not ask. Other gears do from rank 4 or from 4 stars, so rank 3 with 3 stars passes
  // without a question; a gear without a rarity is judged by rank alone.
  return std::any_of(selection.begin(), selection.end(), [](const GearPtr& gear) {
    return !gear->IsDummy() && (gear->Rank() > 3 || (gear->Rarity() && gear->Rarity()->Stars >= 4));
  });
}

void LevelupPurchaseButton::ExecutePurchase() {
  auto* screen = dynamic_cast<ILevelupScreen*>(_screen.Get());
  if (!screen) return;
  const std::vector<GearPtr> selection = screen->SelectedGears();
  if (selection.empty()) return;
  if (!NeedsConfirmation(selection)) return PurchaseButton::ExecutePurchase();
  engine::Ref<LevelupPurchaseButton> self(this);
  Popup::New<SacrificePopup>().SetBackdrop(BackdropUsage::TriggerEvent).OnOpen([self](SacrificePopup* popup) {
    // The qualified call goes straight to the base purchase; calling this class's own method would
    // ask the same question again. The handle covers a button that went away while the popup was
    // open.
    popup->SetMessage(Translate("l_high_rank_gear_description"), [] {}, [self] {
      if (self) self->PurchaseButton::ExecutePurchase();
    });
  });
}

// Keys are raw pointers, which stay valid because _gears shares ownership of the same gears. The
// map and the list therefore have to be refilled or cleared together.
void SacrificeGrid::RebuildStatuses() {
  _status.clear();
  for (const GearPtr& gear : _gears) _status[gear.get()] = gear->IsEquipped() ? GearStatus::Locked : GearStatus::None;
}

void SacrificeGrid::BuildGrid(const GearPtr& gear) {
  _levelingUpGear = gear;
  _tutorialPort.Install();
  GearService* service = Service();
  if (!gear || !service) return;
  _maxLevel = service->UpgradeSystem().GetMaxLevel(*gear);
  // Counted once per build; the lock and the tap check both compare against this number.
  _emptySlotAmount = service->Deckbuilding().GetEmptySlotAmount();
  // A copy, so previewing levels does not touch the gear's own record.
  _previewData = *gear->Data;
  _totalExp = 0;
  _gears.clear();
  for (const GearPtr& other : service->Inventory())
    if (other.get() != gear.get()) _gears.push_back(other);
  // Cells are bound by index into this list, so its order is settled before the grid is rebuilt.
  GearSorting::SortGearLevelupScreen(_gears, gear->Faction());
  RebuildStatuses();
  if (!_scrollGrid) return;
  // The cells' callbacks are set up once. They read _gears when a cell is bound, so a later gear
  // needs just a new size and a rebuild.
  if (!_gridCreated) {
    _gridCreated = true;
    _scrollGrid->Initialize(
        static_cast<int32_t>(_gears.size()),
        [this](engine::Transform& parent) -> engine::RectTransform* {
          auto* view = engine::Instantiate<GearView>(_gearViewPrefab, &parent);
          if (!view) return nullptr;
          auto* cell = &static_cast<engine::RectTransform&>(view->GetTransform());
          // Remembers which view belongs to the cell, so that BindCell and GetViews can get from
          // the rectangle back to the card.
          _views[cell] = view;
          return cell;
        },
        [this](engine::RectTransform& cell, int32_t index) { BindCell(cell, index); });
  } else {
    _scrollGrid->SetSize(static_cast<int32_t>(_gears.size()));
  }
  _scrollGrid->Rebuild();
}

void SacrificeGrid::ResetSelection() {
  // ShouldLockGearSelection does not return this value, so the next SetGearSelectionLock with its
  // result gets past the equality check and applies the lock afresh.
  _lockGearSelection = LockReason::Unitialized;
  if (_levelingUpGear) _previewData = *_levelingUpGear->Data;
  _totalExp = 0;
  RebuildStatuses();
}

// The created cells, their views and the gear being upgraded are kept for the next build.
void SacrificeGrid::ClearGrid() {
  _status.clear();
  _gears.clear();
}

// Two gears without a faction do not count as sharing one.
bool SacrificeGrid::IsSameFaction(const Gear& gear) const {
  return _levelingUpGear && gear.Faction() && gear.Faction() == _levelingUpGear->Faction();
}

void SacrificeGrid::BindCell(engine::RectTransform& cell, int32_t index) {
  // After ClearGrid the list is empty, and a bind for an old index ends here.
  if (index < 0 || index >= static_cast<int32_t>(_gears.size())) return;
  auto it = _views.find(&cell);
  if (it == _views.end() || !it->second) return;
  GearView& view = *it->second;
  GearPtr gear = _gears[static_cast<size_t>(index)];
  // Set at each bind, so a reused card acts for its new gear. The lambda shares ownership of that
  // gear.
  view.SetOnSelect([this, gear](ItemView& card) { OnGearSelected(gear, static_cast<GearView&>(card)); });
  view.Initialize(gear);
  const GearStatus status = StatusOf(gear);
  view.SetSelected(status == GearStatus::Selected);
  view.SetSameFaction(status == GearStatus::None && IsSameFaction(*gear));
}

SacrificeGrid::GearStatus SacrificeGrid::StatusOf(const GearPtr& gear) const {
  auto it = _status.find(gear.get());
  return it == _status.end() ? GearStatus::None : it->second;
}

// The result follows the grid's order, not the order of the taps.
std::vector<GearPtr> SacrificeGrid::SelectedGears() const {
  std::vector<GearPtr> selected;
  for (const GearPtr& gear : _gears)
    if (StatusOf(gear) == GearStatus::Selected) selected.push_back(gear);
  return selected;
}

std::vector<GearView*> SacrificeGrid::GetViews() const {
  std::vector<GearView*> views;
  if (!_scrollGrid) return views;
  std::vector<ScrollElement> shown = _scrollGrid->ScrollElements();
  // Tutorials and the pop-in count on index order, so the elements are sorted rather than taken as
  // the grid lists them.
  std::sort(shown.begin(), shown.end(), [](const ScrollElement& a, const ScrollElement& b) { return a.Index < b.Index; });
  for (const ScrollElement& element : shown)
    if (auto it = _views.find(element.Rect.Get()); it != _views.end() && it->second) views.push_back(it->second.Get());
  return views;
}

void SacrificeGrid::PopIn() {
  std::vector<IViewRoot*> roots;
  for (GearView* view : GetViews()) roots.push_back(view);
  IViewRootExtension::DoChain(roots, 0.015f);
}

int32_t SacrificeGrid::UnequippedInGrid() const {
  return static_cast<int32_t>(std::count_if(_gears.begin(), _gears.end(), [](const GearPtr& g) { return !g->IsEquipped(); }));
}

// The maximum level comes first and holds even when deck restrictions are ignored. Otherwise, with
// a free deck slot, enough spare gears must remain: with 2 empty slots, 3 spares leave the grid
// open, and selecting one of them leaves 2 and locks it. Equipped gears, dummies and selected
// gears are not spares.
SacrificeGrid::LockReason SacrificeGrid::ShouldLockGearSelection() const {
  if (_previewData.Level >= _maxLevel) return LockReason::MaxLevel;
  GearService* service = Service();
  if (!service || service->IgnoreDeckUpgradeRestrictions || !service->Deckbuilding().HasFreeSlot()) return LockReason::None;
  int32_t spare = 0;
  for (const GearPtr& gear : _gears)
    if (!gear->IsEquipped() && !gear->IsDummy() && StatusOf(gear) != GearStatus::Selected) ++spare;
  return _emptySlotAmount >= spare ? LockReason::NotEnoughGearInDeck : LockReason::None;
}

void SacrificeGrid::SetGearSelectionLock(LockReason reason, bool popup) {
  // An unchanged reason stops here, which also keeps the popup from opening again at every tap.
  if (reason == _lockGearSelection) return;
  if (reason == LockReason::NotEnoughGearInDeck && popup)
    Popup::New<CannotSacrificePopup>().SetBackdrop(BackdropUsage::TriggerEvent);
  _lockGearSelection = reason;
  for (const GearPtr& gear : _gears) {
    GearStatus& status = _status[gear.get()];
    // Selected gears keep their status so that they can still be tapped off, and equipped ones
    // stay locked whatever the reason.
    if (status == GearStatus::Selected || gear->IsEquipped()) continue;
    status = reason == LockReason::None ? GearStatus::None : GearStatus::Locked;
  }
  if (_scrollGrid) _scrollGrid->Refresh();
}

void SacrificeGrid::OnGearSelected(const GearPtr& gear, GearView& view) {
  GearService* service = Service();
  if (!gear || !service || !_levelingUpGear) return;
  switch (StatusOf(gear)) {
    case GearStatus::Locked:
      if (engine::Transform* root = view.Root()) {
        engine::Tweens::Kill(root, false);
        engine::DOPunchScale(*root, {-0.15f, -0.15f, -0.15f}, 0.5f, 1, 1);
      }
      return ExplainLockedTap(gear, view);
    case GearStatus::Selected: return Unselect(gear, view);
    case GearStatus::None: break;
  }
  // Counts the unequipped gears that are left, with the upgraded gear itself if it is not in the
  // deck. With 2 empty slots, 4 unequipped gears in the grid and an equipped gear being upgraded,
  // the first two picks see room 4 and 3 and pass; the third sees 2 and is refused.
  const int32_t room = UnequippedInGrid() + (_levelingUpGear->IsEquipped() ? 0 : 1) -
                       static_cast<int32_t>(SelectedGears().size());
  if (_lockGearSelection == LockReason::None && (service->IgnoreDeckUpgradeRestrictions || _emptySlotAmount < room))
    Select(gear, view);
  else
    Popup::New<CannotSacrificePopup>().SetBackdrop(BackdropUsage::TriggerEvent);
}

// Status and total change together here, or the preview and price would no longer match the
// selection. Nothing is redrawn, so callers do the updates.
void SacrificeGrid::MarkSelected(const GearPtr& gear, double exp) {
  _status[gear.get()] = GearStatus::Selected;
  _totalExp += exp;
}

void SacrificeGrid::Select(const GearPtr& gear, GearView& view) {
  ShowSelectHint(false);
  view.SetSelected(true);
  view.SetSameFaction(false);
  MarkSelected(gear, Service()->UpgradeSystem().GetSacrificeExp(*_levelingUpGear, *gear));
  UpdateSelectedText();
  UpdateExperience();
  UpdateLevelupTransaction();
  // Comes after UpdateExperience, because the reason depends on the new preview level.
  SetGearSelectionLock(ShouldLockGearSelection(), true);
  ScrollIntoView(view);
}

void SacrificeGrid::Unselect(const GearPtr& gear, GearView& view) {
  view.SetSelected(false);
  view.SetSameFaction(IsSameFaction(*gear));
  _status[gear.get()] = GearStatus::None;
  UpdateSelectedText();
  // Takes back what Select added, which relies on GetSacrificeExp giving the same amount for the
  // same pair of gears.
  _totalExp -= Service()->UpgradeSystem().GetSacrificeExp(*_levelingUpGear, *gear);
  UpdateExperience();
  UpdateLevelupTransaction();
  SetGearSelectionLock(LockAfterUnselect(), true);
  // Reads the lock that the line above has just set: the hint returns when nothing is selected and
  // the grid is open.
  ShowSelectHint(_lockGearSelection == LockReason::None && SelectedGears().empty());
  ScrollIntoView(view);
}

void SacrificeGrid::ScrollIntoView(GearView& view) {
  if (_scrollRect && _autoScrollRect)
    ScrollRectExtensions::TryScrollToTarget(*_scrollRect, *_autoScrollRect,
                                            &static_cast<engine::RectTransform&>(view.GetTransform()), {},
                                            _autoScrollOffset, false);
}

void SacrificeGrid::UpdateExperience() {
  GearService* service = Service();
  if (!service || !_levelingUpGear) return;
  // Worked out from the real gear and the whole total, not from the last preview, so removing food
  // lowers the level again.
  _previewData = service->UpgradeSystem().CreateGearSerializerWithExp(*_levelingUpGear, _totalExp);
  if (GearPreview* preview = Preview()) preview->PreviewLevelup(_totalExp);
}

void SacrificeGrid::UpdateLevelupTransaction() {
  GearService* service = Service();
  if (!service || !_levelingUpGear) return;
  _currentTransaction =
      std::shared_ptr<ITransaction>(service->UpgradeSystem().GetLevelupTransaction(*_levelingUpGear, _totalExp));
  const bool none = SelectedGears().empty();
  if (!_purchaseButton) return;
  _purchaseButton->Initialize(_currentTransaction, [this](bool success) { OnLevelupPurchased(success); });
  // A transaction is made even for an empty selection, so the button has to be blocked separately.
  _purchaseButton->SetForceBlockPurchase(none);
  _purchaseButton->SetStateNogear(none);
}

void SacrificeGrid::UpdateSelectedText() {
  if (!_currentlySelectedAmount) return;
  // The second line is at half size and starts with the count, as in "<size=50%>3" for three
  // gears.
  _currentlySelectedAmount->SetText(engine::Strings::Format("{0}\n<size={1}%>{2} {3}</size>", Translate("l_select_gear"), 50,
                                                            static_cast<int32_t>(SelectedGears().size()),
                                                            Translate("l_selected_gear")));
}

void SacrificeGrid::OnLevelupPurchased(bool success) {
  GearService* service = Service();
  if (!success || !service || !_levelingUpGear) return;
  const GearPtr gear = _levelingUpGear;
  // Level, total and food are copied before feeding, so the popups can show the change from the
  // old state. The shared pointers keep the eaten gears alive for the animation.
  const GearSerializer before = *gear->Data;
  const double fed = _totalExp;
  const std::vector<GearPtr> food = SelectedGears();
  service->UpgradeSystem().FeedGear(gear, food);
  // Read after feeding, so it tells whether this purchase reached the maximum.
  const bool maxLevel = gear->Level() == _maxLevel;
  // The animation first (priority 0), then the result (priority 1); the
  // screen stays under them until the result closes it.
  Popup::New<GearLevelupAnimationPopup>().SetPriority(0).OnOpen(
      [gear, before, fed, food](GearLevelupAnimationPopup* popup) { popup->Initialize(gear, before, fed, food); });
  Popup::New<GearLevelupPopup>()
      .SetPriority(1)
      .SetBackdrop(BackdropUsage::TriggerEvent)
      .OnOpen([gear, before, fed, maxLevel](GearLevelupPopup* popup) { popup->Initialize(gear, before, fed, maxLevel); })
      .OnClose([after = OnResultClosed()](GearLevelupPopup*) {
        // The callback was fetched when the popup was queued, not at its close; an empty one means
        // there is nothing to do.
        if (after) after();
      });
}

}  // namespace Items::UI
