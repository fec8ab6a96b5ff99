#pragma once
// What the tutorials ask of the live-ops offers: the event raised each time
// an offer popup has been opened and set up, whether a popup is a chained
// offer's (its class or one derived from it), and the first step button of
// the chained offer's popup that is open.
#include "engine/event/Event.h"

class ChainedOfferButton;
class Popup;

class ILiveOpsPort {
 public:
  virtual ~ILiveOpsPort() = default;
  virtual engine::Event<Popup&>& OnLiveOpsPopupShown() = 0;
  virtual bool IsChainedOfferPopup(const Popup& popup) const = 0;
  // Null while no chained offer's popup is open.
  virtual ChainedOfferButton* ActiveChainedOfferFirstButton() const = 0;
};
