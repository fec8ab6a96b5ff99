/*
 * Answers sign-in requests from one shared `Settings`, through a queue that each `AuthManager`
 * owns. A request picks its answer when it is made and queues a closure; `Update` runs the
 * closures later, so no callback fires inside the request. A list of live managers, kept by the
 * constructor and destructor, lets `RevokeCredentials` reach them.
 */
#include "engine/platform/AppleSignIn.h"

#include <algorithm>

#include "engine/loop/Player.h"

namespace engine::AppleSignIn {

namespace {
// The reset hook is added on first use and restores only the settings; answers already queued in a
// manager stay queued.
Settings& Configured() {
  static Settings settings;
  static const bool registered = (AddResetHook([] { settings = Settings(); }), true);
  (void)registered;
  return settings;
}
std::vector<AuthManager*>& LiveManagers() {
  // Never destroyed: a manager owned by an object that outlives static
  // destruction (the data session at exit) still unregisters itself.
  static auto* managers = new std::vector<AuthManager*>;
  return *managers;
}
}  // namespace

void Configure(Settings settings) { Configured() = std::move(settings); }
const Settings& Current() { return Configured(); }
bool IsCurrentPlatformSupported() { return Configured().supported; }

void RevokeCredentials(const std::string& reason) {
  for (AuthManager* manager : LiveManagers())
    manager->_pending.push_back([manager, reason] {
      // Read at delivery, so a callback set after the revocation but before the pump is still
      // told.
      if (manager->_revoked) manager->_revoked(reason);
    });
}

AuthManager::AuthManager() { LiveManagers().push_back(this); }

AuthManager::~AuthManager() { std::erase(LiveManagers(), this); }

void AuthManager::QuickLogin(LoginCallback callback) {
  // The answer is copied now, so a `Configure` before the next pump does not change it.
  _pending.push_back([callback, answer = Configured().quickLogin] { callback(answer); });
}

void AuthManager::LoginWithAppleId(LoginCallback callback) {
  _pending.push_back([callback, answer = Configured().login] { callback(answer); });
}

void AuthManager::GetCredentialState(const std::string&, std::function<void(CredentialState)> success,
                                     std::function<void(const Error&)> failure) {
  const Settings& settings = Configured();
  if (settings.stateError)
    _pending.push_back([failure] { failure(Error{1000, "the credential state could not be read"}); });
  else
    _pending.push_back([success, state = settings.state] { success(state); });
}

void AuthManager::SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback) {
  _revoked = std::move(callback);
}

void AuthManager::Update() {
  // A callback may queue a further request: it waits for the next pump.
  std::vector<std::function<void()>> due = std::move(_pending);
  // A moved-from vector has unspecified contents, so it is cleared explicitly.
  _pending.clear();
  for (auto& answer : due) answer();
}

}  // namespace engine::AppleSignIn
