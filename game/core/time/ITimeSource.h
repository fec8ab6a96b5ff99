#pragma once
// A source of trusted UTC time.
#include <functional>

#include "engine/time/DateTime.h"

class ITimeSource {
 public:
  virtual ~ITimeSource() = default;
  virtual engine::DateTime UtcNow() const = 0;
  virtual bool IsInitialized() const = 0;
  // Called once synchronisation has ended; at once when it already has.
  virtual void SubscribeOnInitFinishedEventInternal(std::function<void()> callback) = 0;
};
