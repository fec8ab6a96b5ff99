#pragma once
// What the tutorials ask of the deck tab: whether its deck screen is open,
// and the event of it opening (true) or closing (false).
#include "engine/event/Event.h"

class IDeckScreenPort {
 public:
  virtual ~IDeckScreenPort() = default;
  virtual bool IsDeckScreenOpen() const = 0;
  virtual engine::Event<bool>& OnDeckScreenShown() = 0;
};
