#pragma once
// What the tutorials ask of the live-ops offers: the event raised each time
// an offer popup has been opened and set up, and whether a popup is a
// chained offer's (its class or one derived from it).
#include "engine/event/Event.h"

class Popup;

class ILiveOpsPort {
 public:
  virtual ~ILiveOpsPort() = default;
  virtual engine::Event<Popup&>& OnLiveOpsPopupShown() = 0;
  virtual bool IsChainedOfferPopup(const Popup& popup) const = 0;
};
