/*
 * Answers sign-in requests from one shared `Settings` by posting closures to the main thread. Each
 * closure reads the settings when it runs, so a `Configure` made between a request and its answer
 * counts. A successful manual sign-in writes to those settings.
 */
#include "engine/platform/GooglePlayGames.h"

#include "engine/async/Scheduler.h"
#include "engine/loop/Player.h"

namespace engine::GooglePlayGames {

namespace {
Settings& Configured() {
  static Settings settings;
  static const bool registered = (AddResetHook([] { settings = Settings(); }), true);
  (void)registered;
  return settings;
}
}  // namespace

void Configure(Settings settings) { Configured() = std::move(settings); }

bool IsAuthenticated() { return Configured().signedIn; }

void ManuallyAuthenticate(std::function<void(SignInStatus)> callback) {
  MainThread::Post([callback] {
    Settings& settings = Configured();
    // Set before the callback, so `IsAuthenticated` is already true inside it; another outcome
    // leaves an earlier sign-in as it was.
    if (settings.manualSignIn == SignInStatus::Success) settings.signedIn = true;
    callback(settings.manualSignIn);
  });
}

void RequestServerSideAccess(bool, std::function<void(const std::string&)> callback) {
  MainThread::Post([callback] {
    const Settings& settings = Configured();
    callback(settings.signedIn ? settings.serverAuthCode : std::string());
  });
}

const char* ToString(SignInStatus status) {
  switch (status) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::Canceled: return "Canceled";
  }
  // Reached only by a value outside the enumeration.
  return "Unknown";
}

}  // namespace engine::GooglePlayGames
