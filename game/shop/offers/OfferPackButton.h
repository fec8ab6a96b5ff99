#pragma once
// The menu button of one or more offer packs (the first is its main pack).
// It waits for the store's start before it decides: a store that failed to
// start, or packs none of which is on offer, lock the button for good. Its
// pill shows when a pack has a set to claim, its countdown the main pack's
// timed end; a press opens the preferred pack's popup.
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/records/TransactionLocation.h"

class LockedTabButtonController;
class OfferPackTabPopup;

class OfferPackButton final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _button;
  std::vector<OfferType> _offerTypes;
  engine::Ref<LockedTabButtonController> _lockedTabButtonController;
  engine::Ref<engine::GameObject> _notificationPill;  // may be absent
  engine::Ref<engine::Text> _countdownText;           // may be absent
  engine::Ref<engine::GameObject> _timerContainer;    // may be absent
  bool _isCalendarBasedOffer = false;

  void Refresh();
  void RefreshNotification();
  void OnClicked();
  OfferPackTabPopup* AssociatedPopup() const { return _associatedPopup.Get(); }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override { _click.Reset(); }
  void Update() override;
  void OnDestroy() override;

 private:
  void Initialize(bool storeReady);
  OfferType MainPack() const { return _offerTypes.empty() ? OfferType::None : _offerTypes.front(); }

  engine::Ref<OfferPackTabPopup> _associatedPopup;
  engine::Subscription _storeStatus, _click, _popupClosed;
};
