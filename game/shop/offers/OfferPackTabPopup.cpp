/*
 * Runs the tabbed offer popup from opening to close. OnOpen hides the tabs whose pack is not on
 * offer, picks the starting tab and the countdown's end, and hands over to OpenTab, which also
 * serves later tab presses. OpenTab sets every tab's badges and records the selection that Update
 * needs to draw the countdown. OnClose clears this state so that the next opening starts afresh.
 */
#include "game/shop/offers/OfferPackTabPopup.h"

#include <algorithm>

#include "game/core/time/Realtime.h"
#include "game/core/utilities/UsefulExtensions.h"
#include "game/items/IFlyingCurrency.h"
#include "game/kernel/ContextLookup.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void ForceSideInventory(bool force) {
  if (auto* flying = ContextLookup::Find<IFlyingCurrency>()) flying->SetForceSideInventory(force);
}

}  // namespace

void OfferPackTabPopup::OnOpen() {
  // Set before any early return; OnClose releases it without needing the offer service.
  ForceSideInventory(true);
  IOfferService* offers = IapOfferViews::Offers();
  if (!offers) return;
  _tabClicks.clear();
  for (size_t i = 0; i < _tabs.size(); ++i) {
    OfferPackTab& tab = _tabs[i];
    if (!tab.KeepOpen && !offers->IsActive(tab.OfferType)) {
      if (tab.View) tab.View->GetGameObject().SetActive(false);
      if (tab.SelectButton) tab.SelectButton->GetGameObject().SetActive(false);
      continue;
    }
    // Captures the tab's index by value, which is what OpenTab takes.
    if (tab.SelectButton) _tabClicks.push_back(tab.SelectButton->onClick.Subscribe([this, i] { OnTabSelected(i); }));
    if (tab.View) tab.View->Refresh(tab.OfferType);
  }
  if (_tabs.empty()) return;
  // Chosen before OpenTab runs, because that marks the tabs as shown. If CanAutoShow answers no,
  // yes, yes, tab 1 opens.
  auto autoShown = std::find_if(_tabs.begin(), _tabs.end(),
                                [offers](const OfferPackTab& tab) { return offers->CanAutoShow(tab.OfferType); });
  const auto open = static_cast<size_t>(autoShown == _tabs.end() ? 0 : autoShown - _tabs.begin());
  _rotationEndTime = offers->GetOfferRotationEndTime(_tabs[open].OfferType);
  engine::DateTime end;
  if (!_rotationEndTime && offers->TryGetTimedOfferEnd(_tabs[open].OfferType, end)) _rotationEndTime = end;
  OpenTab(open);
}

void OfferPackTabPopup::OpenTab(size_t open) {
  IOfferService* offers = IapOfferViews::Offers();
  // An empty _currentTab equals no index, so the first call after opening gets through even for
  // tab 0.
  if (!offers || open >= _tabs.size() || _currentTab == open) return;
  bool anyPurchasable = false;
  for (size_t i = 0; i < _tabs.size(); ++i) {
    OfferPackTab& tab = _tabs[i];
    const bool selected = i == open;
    if (tab.View && !tab.KeepOpen) tab.View->GetGameObject().SetActive(selected);
    Show(tab.SelectedElement, selected);
    if (tab.SelectButton) tab.SelectButton->SetInteractable(!selected);
    const OfferState state = offers->GetOfferState(tab.OfferType);
    Show(tab.NotificationElement,
         !selected && (state == OfferState::Claimable || state == OfferState::Purchasable));
    Show(tab.ShineElement, state == OfferState::Purchasable);
    offers->MarkAsShown(tab.OfferType);
    // Counts only packs whose view stays on screen: the selected one and those kept open.
    if ((tab.KeepOpen || selected) && offers->CanPurchase(tab.OfferType)) anyPurchasable = true;
  }
  OfferPackTab& tab = _tabs[open];
  // Done once after the loop because tabs may share one container; inside the loop the last tab
  // would decide.
  Show(tab.CountdownContainer, anyPurchasable);
  if (tab.View) tab.View->Refresh(tab.OfferType);
  _currentTab = open;
}

void OfferPackTabPopup::Update() {
  if (!_currentTab || !_rotationEndTime) return;
  const OfferPackTab& tab = _tabs[*_currentTab];
  if (!tab.CountdownText) return;
  // Clamped at zero, so five seconds past the end still shows an empty countdown and not a
  // negative one.
  const engine::TimeSpan left = std::max(engine::TimeSpan(), *_rotationEndTime - Realtime::UtcNow());
  tab.CountdownText->SetText(UsefulExtensions::ToTimerString(left));
}

void OfferPackTabPopup::OnClose() {
  _currentTab.reset();
  _rotationEndTime.reset();
  ForceSideInventory(false);
  _tabClicks.clear();
}
