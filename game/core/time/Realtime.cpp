/*
 * Gives the whole process one time source, built on first use from the settings held at that
 * moment. The free functions forward to it, so even a mere query for the time starts the
 * synchronisation.
 */
#include "game/core/time/Realtime.h"

#include <memory>

#include "engine/loop/Player.h"
#include "game/core/time/CheatTimeSource.h"
#include "game/core/platform/AccessGate.h"

namespace Realtime {
namespace {

struct State {
  RealTimeSource::Settings settings;
  std::unique_ptr<ITimeSource> source;
};

State& S() {
  // A local static is built on first call, so it is ready whichever file's initialisers run first.
  static State state;
  return state;
}

[[maybe_unused]] const bool hooked = [] {
  // Tests start without hosts: nothing reaches outside the machine unless a
  // test names its own local servers.
  engine::AddResetHook([] {
    // Dropping the source makes the next use build a new one, which then runs on device time
    // unless Configure names hosts first.
    S() = State{};
    S().settings.hosts.clear();
  });
  return true;
}();

}  // namespace

ITimeSource& Source() {
  State& s = S();
  if (!s.source) {
    auto real = std::make_unique<RealTimeSource>(s.settings);
    if (AccessProcess::IsTrusted() && AccessProcess::HasAccess()) s.source = std::make_unique<CheatTimeSource>(std::move(real));
    else s.source = std::move(real);
  }
  return *s.source;
}

engine::DateTime UtcNow() { return Source().UtcNow(); }
bool IsInitialized() { return Source().IsInitialized(); }
void SubscribeOnInitFinishedEvent(std::function<void()> callback) {
  Source().SubscribeOnInitFinishedEventInternal(std::move(callback));
}
// A source that already exists keeps its settings, so this must come before the first use.
void Configure(RealTimeSource::Settings settings) { S().settings = std::move(settings); }

}  // namespace Realtime
