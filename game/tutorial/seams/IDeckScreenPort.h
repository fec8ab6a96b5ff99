#pragma once
// What the tutorials ask of the deck tab: whether its deck screen is open
// (and the event of it opening, true, or closing, false), and the gear whose
// panel the deck screen opened last.
#include <memory>

#include "engine/event/Event.h"

class Gear;

class IDeckScreenPort {
 public:
  virtual ~IDeckScreenPort() = default;
  virtual bool IsDeckScreenOpen() const = 0;
  virtual engine::Event<bool>& OnDeckScreenShown() = 0;
  virtual std::shared_ptr<Gear> UpgradingGear() const = 0;
};
