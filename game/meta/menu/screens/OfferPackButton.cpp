/*
 * Drives a menu button that stands for a group of offers: it locks or unlocks itself, starts its
 * offers, shows a countdown and a claim pill, and opens the offer popup. Start waits for the
 * store's initialization, whose outcome decides between a permanent lock and a Refresh of the
 * offers. Refresh runs again from the callback handed to the popup, and the pill is read again
 * when the popup closes. The offer service is looked up on each use and may be absent.
 */
#include "game/meta/menu/screens/OfferPackButton.h"

#include <algorithm>

#include "game/core/time/Realtime.h"
#include "game/core/utilities/UsefulExtensions.h"
#include "game/meta/menu/locks/LockedTabButtonController.h"
#include "game/shop/offers/IapOfferView.h"
#include "game/shop/offers/OfferPackConfig.h"
#include "game/shop/offers/OfferPackTabPopup.h"
#include "game/shop/purchase/IAPPurchaseHandler.h"

void OfferPackButton::Start() {
  IOfferService* offers = IapOfferViews::Offers();
  // The unlock id is handed over before Initialize, so that Evaluate runs with it in place.
  if (const OfferPackConfig* config = offers && _lockedTabButtonController ? offers->GetConfig(MainPack()) : nullptr)
    _lockedTabButtonController->uniqueIDForUnlockDisplay = config->UnlockTabId;
  if (IAPPurchaseHandler::IsInitialized()) Initialize(IAPPurchaseHandler::IsReady());
  else
    _storeStatus = IAPPurchaseHandler::OnInitializationCompleted().Subscribe([this](bool ready) {
      _storeStatus.Reset();
      Initialize(ready);
    });
  RefreshNotification();
}

void OfferPackButton::OnEnable() {
  if (_button) _click = _button->onClick.Subscribe([this] { OnClicked(); });
}

void OfferPackButton::OnDestroy() {
  _storeStatus.Reset();
  _popupClosed.Reset();
}

void OfferPackButton::Initialize(bool storeReady) {
  if (!_lockedTabButtonController) return;
  // Nothing can be bought without a store.
  if (!storeReady) {
    _lockedTabButtonController->LockThisForever();
    return;
  }
  _lockedTabButtonController->Evaluate();
  Refresh();
}

void OfferPackButton::Refresh() {
  IOfferService* offers = IapOfferViews::Offers();
  if (!offers) return;
  auto any = [&](auto rule) { return std::any_of(_offerTypes.begin(), _offerTypes.end(), rule); };
  // A calendar offer is only checked for today: it is not started here and its timer is left
  // alone. An empty offer list satisfies no rule, so either kind of button locks.
  if (_isCalendarBasedOffer) {
    if (!any([offers](OfferType type) { return offers->IsOfferAvailableForToday(type); }) &&
        _lockedTabButtonController)
      _lockedTabButtonController->LockThisForever();
    return;
  }
  if (!any([offers](OfferType type) { return offers->IsActive(type); })) {
    if (_lockedTabButtonController) _lockedTabButtonController->LockThisForever();
    return;
  }
  // One active offer is enough to reach this point, and then every type of the group is started,
  // not just the active one.
  for (OfferType type : _offerTypes) offers->StartOffer(type);
  if (_timerContainer && !any([offers](OfferType type) { return offers->CanPurchase(type); }))
    _timerContainer->SetActive(false);
}

void OfferPackButton::RefreshNotification() {
  IOfferService* offers = IapOfferViews::Offers();
  if (!_notificationPill || !offers) return;
  _notificationPill->SetActive(std::any_of(_offerTypes.begin(), _offerTypes.end(), [offers](OfferType type) {
    return offers->GetOfferState(type) == OfferState::Claimable;
  }));
}

void OfferPackButton::Update() {
  IOfferService* offers = IapOfferViews::Offers();
  engine::DateTime end;
  if (!_countdownText || !offers || !offers->TryGetTimedOfferEnd(MainPack(), end)) return;
  // An end already passed gives a negative span, which is raised to zero: 5 s past the end shows
  // as zero, not as -5 s.
  _countdownText->SetText(UsefulExtensions::ToTimerString(std::max(engine::TimeSpan(), end - Realtime::UtcNow())));
}

void OfferPackButton::OnClicked() {
  IOfferService* offers = IapOfferViews::Offers();
  if (!offers || _offerTypes.empty()) return;
  // The callback belongs to the offer service's side and may run after this button is gone, hence
  // the checked reference. The Closed subscription below is the button's own and is dropped in
  // OnDestroy, so it can use this directly.
  engine::Ref<OfferPackButton> self = this;
  OfferPackTabPopup* popup = offers->Open(offers->GetPreferredOffer(_offerTypes), [self] {
    if (self) self->Refresh();
  });
  if (!popup) return;
  _associatedPopup = popup;
  _popupClosed = popup->Closed().Subscribe([this] {
    _popupClosed.Reset();
    RefreshNotification();
  });
}
