#pragma once
// The live-ops clock: every date and time the live-ops client reads (download
// durations, request stamps, condition windows, cool-downs, daily resets,
// campaigns) comes from the provider installed here, by default the game's
// trusted UTC clock rather than the device's.
#include <memory>

#include "engine/time/DateTime.h"

class IDateTimeProvider {
 public:
  virtual ~IDateTimeProvider() = default;
  virtual engine::DateTime Now() const = 0;
  virtual engine::DateTime Today() const = 0;
};

// The game's trusted time, in UTC.
class BrassmoorDateTimeProvider : public IDateTimeProvider {
 public:
  engine::DateTime Now() const override;
  engine::DateTime Today() const override;
};

// The device's local date and time.
class DefaultDateTimeProvider : public IDateTimeProvider {
 public:
  engine::DateTime Now() const override;
  engine::DateTime Today() const override;
};

namespace TimeProvider {

const std::shared_ptr<IDateTimeProvider>& Current();
// An empty provider is refused (logged): the clock keeps the one it had.
void SetCurrent(std::shared_ptr<IDateTimeProvider> provider);
// Asked of the provider at every call; nothing is cached.
engine::DateTime Now();
engine::DateTime Today();

}  // namespace TimeProvider
