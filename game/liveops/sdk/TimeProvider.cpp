/*
 * Keeps one process-wide date provider and forwards the namespace's clock reads to it. SetCurrent
 * swaps it, and a reset hook puts the UTC clock back, so a provider installed before an engine
 * reset does not outlive it.
 */
#include "game/liveops/sdk/TimeProvider.h"

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/core/time/Realtime.h"

engine::DateTime BrassmoorDateTimeProvider::Now() const { return Realtime::UtcNow(); }
engine::DateTime BrassmoorDateTimeProvider::Today() const { return Realtime::UtcNow().Date(); }

engine::DateTime DefaultDateTimeProvider::Now() const { return engine::DateTime::Now(); }
engine::DateTime DefaultDateTimeProvider::Today() const { return engine::DateTime::Now().Date(); }

namespace TimeProvider {
namespace {

// A function-local static is built on first use, so the slot is ready even for code that runs
// during static initialisation.
std::shared_ptr<IDateTimeProvider>& Installed() {
  static std::shared_ptr<IDateTimeProvider> provider = std::make_shared<BrassmoorDateTimeProvider>();
  return provider;
}

[[maybe_unused]] const bool hooked = [] {
  engine::AddResetHook([] { Installed() = std::make_shared<BrassmoorDateTimeProvider>(); });
  return true;
}();

}  // namespace

// This is a reference to the slot itself and follows later swaps; copy the pointer to hold on to
// one provider.
const std::shared_ptr<IDateTimeProvider>& Current() { return Installed(); }

void SetCurrent(std::shared_ptr<IDateTimeProvider> provider) {
  if (!provider) {
    engine::Log::Error("DateTime provider cannot be null.");
    return;
  }
  Installed() = std::move(provider);
}

engine::DateTime Now() { return Installed()->Now(); }
engine::DateTime Today() { return Installed()->Today(); }

}  // namespace TimeProvider
