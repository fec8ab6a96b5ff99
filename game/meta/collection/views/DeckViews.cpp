/*
 * Drives three widgets of the deck screen. A slot holds an inventory index and fills its card from
 * the gear service, the action panel switches its buttons from a bit mask and reports closing
 * through an event, and the sort bar steps through a list of sort entries. The bar sorts nothing
 * itself: it raises onSortSettingChanged with its current choice, on a click and whenever it is
 * enabled.
 */
#include "game/meta/collection/views/DeckViews.h"

#include "game/core/localization/Localization.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/views/CollectionViews.h"

namespace Items {

// The index is stored before the checks, so Content() and IsEmpty() follow it even when there is
// no card to fill.
void GearSlotView::SetContent(int32_t index) {
  _content = index;
  if (!View) return;
  View->GetGameObject().SetActive(index != -1);
  if (index == -1) return;
  GearService* service = CollectionViews::Service();
  if (!service || index < 0 || index >= service->Inventory().Count()) return;
  View->Initialize(service->Inventory()[index]);
}

// IsLocked() reads the active state of the lock root, so no separate flag has to be kept in step.
void GearSlotView::SetLocked() {
  if (_lockRoot) _lockRoot->SetActive(true);
  SetContent(-1);
}

void GearSlotView::UnlockAnimation() {
  if (_lockRoot) _lockRoot->SetActive(false);
  if (!_animator) return;
  _animator->SetEnabled(true);
  _animator->SetTrigger("Unlock");
}

// A button whose flag is absent is switched off, not left alone: Upgrade | Add is 5, and 5 & 2 is
// 0, so Remove is hidden. Break has its own setter below.
engine::RectTransform* GearActionView::Open(Actions actions) {
  _isOpen = true;
  auto has = [actions](Actions flag) { return (static_cast<int32_t>(actions) & static_cast<int32_t>(flag)) != 0; };
  if (Upgrade) Upgrade->GetGameObject().SetActive(has(Actions::Upgrade));
  if (Remove) Remove->GetGameObject().SetActive(has(Actions::Remove));
  if (Add) Add->GetGameObject().SetActive(has(Actions::Add));
  if (!_panel) return nullptr;
  _panel->GetGameObject().SetActive(true);
  _panel->SetAsLastSibling();
  return _panel.Get();
}

engine::RectTransform* GearActionView::SetBreakButtonActive(bool active) {
  if (Break) Break->GetGameObject().SetActive(active);
  if (!_panel) return nullptr;
  _panel->SetSizeDelta({_panel->SizeDelta().x, active ? _panelSizeWithBreakButton : _panelSizeWithoutBreakButton});
  return _panel.Get();
}

void GearActionView::Close() {
  if (!_isOpen) return;
  // Cleared before the event, so a handler that calls Close() again returns at once.
  _isOpen = false;
  if (_panel) _panel->GetGameObject().SetActive(false);
  onClose.Invoke();
}

const std::vector<GearSortingView::SortData>& GearSortingView::Entries() const {
  return CollectionViews::ShowsFactions() ? _sortDatas : _sortDatasAbGxp;
}

SortBehaviour GearSortingView::DefaultBehaviour() const {
  return Entries().empty() ? SortBehaviour::Rarity : Entries().front().Behaviour;
}

void GearSortingView::Awake() {
  if (_sortBehaviour) _clicks.push_back(_sortBehaviour->onClick.Subscribe([this] { OnSortBehaviourClick(); }));
  if (_sortDirection) _clicks.push_back(_sortDirection->onClick.Subscribe([this] { OnSortDirectionClick(); }));
}

void GearSortingView::OnEnable() {
  _sortIndex = 0;
  _direction = DefaultDirection();
  UpdateLabel();
  UpdateIcon();
  // Listeners get the default order on each enable, without animation.
  Raise(false);
}

void GearSortingView::OnSortBehaviourClick() {
  const int32_t count = static_cast<int32_t>(Entries().size());
  // Wraps to the first entry: with three entries, index 2 gives 3 % 3 = 0. An empty list would
  // otherwise divide by zero.
  _sortIndex = count > 0 ? (_sortIndex + 1) % count : 0;
  UpdateLabel();
  Raise(true);
}

void GearSortingView::OnSortDirectionClick() {
  _direction = !_direction;
  UpdateIcon();
  Raise(true);
}

void GearSortingView::UpdateLabel() {
  if (!_sortName || Entries().empty()) return;
  const std::string& name = Entries()[static_cast<size_t>(_sortIndex)].Name;
  _sortName->SetText(_isLocalizedName ? Orvane::Distribution::Localization::GetTranslation(name) : name);
}

void GearSortingView::UpdateIcon() {
  if (_sortDirectionIcon) _sortDirectionIcon->sprite = _direction ? _descending : _ascending;
}

void GearSortingView::Raise(bool animated) {
  const SortBehaviour behaviour =
      Entries().empty() ? SortBehaviour::Rarity : Entries()[static_cast<size_t>(_sortIndex)].Behaviour;
  onSortSettingChanged.Invoke(behaviour, _direction, animated);
}

}  // namespace Items
