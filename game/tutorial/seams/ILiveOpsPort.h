#pragma once
// What the tutorials ask of the live-ops offers: the event raised each time
// an offer popup has been opened and set up, whether a popup is a chained
// offer's (its class or one derived from it), and the first step button of
// the chained offer's popup that is open.
#include "engine/event/Event.h"

namespace engine {
class Button;
class Component;
}  // namespace engine
class Popup;

// The first step button of the open chained offer's popup: the step button
// (null while no chained offer's popup is open) and its purchase button
// (null when the step has none).
struct ChainedOfferFirstStep {
  engine::Component* button = nullptr;
  engine::Button* purchase = nullptr;
};

class ILiveOpsPort {
 public:
  virtual ~ILiveOpsPort() = default;
  virtual engine::Event<Popup&>& OnLiveOpsPopupShown() = 0;
  virtual bool IsChainedOfferPopup(const Popup& popup) const = 0;
  virtual ChainedOfferFirstStep ActiveChainedOfferFirstButton() const = 0;
};
