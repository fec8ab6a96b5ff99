#pragma once
// The game-server session: the environment (scheme, host, port and server key,
// settings of the game, never literals), the device identity kept across
// launches, the session token in the platform's credential store, device
// sign-in with retries and back-off, and re-authentication before the token
// runs out. With no server configured the game runs offline: start-up goes on
// at once and nothing is sent.
//
// Neither the device id nor any token ever reaches a log line.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/event/Event.h"
#include "game/data/CairnAuthProvider.h"
#include "game/data/ICairnAccountMergeHandler.h"
#include "game/server/transport/CairnHttpClient.h"
#include "game/server/transport/ICairnCallbacks.h"

// The saved device identity: {"_deviceID": "<guid>"} under "cairn.login_state".
class CairnLoginState {
 public:
  // Loads the saved id, or creates and saves a new one. A saved state that
  // cannot be read never yields an empty id: it is logged and replaced.
  void Init();
  void Save() const;
  const std::string& DeviceID() const { return _deviceID; }
  void SetDeviceID(std::string id);

 private:
  std::string _deviceID;
};

// Delayed and per-frame callbacks on real time since start-up (a token runs
// out in real time, even while the game is paused or stalled), run from the
// session's frame update.
class CairnTimer {
 public:
  using Handle = uint64_t;
  Handle DelayedCallback(double seconds, std::function<void()> callback);
  Handle UpdateCallback(std::function<void()> callback);
  void CancelCallback(Handle handle);
  // Runs the entries due now, in insertion order; entries added meanwhile wait
  // for the next frame.
  void Update();

 private:
  struct Entry {
    Handle handle;
    double callbackTime;
    std::function<void()> callback;
    bool periodic;
  };
  std::vector<Entry> _callbacks;
  std::vector<Handle> _due;  // kept from frame to frame, so that a steady frame allocates nothing
  Handle _next = 1;
};

class CairnServer final : public Cairn::ICairnCallbacks {
 public:
  struct Environment {
    std::string scheme = "https";
    std::string host;
    int32_t port = 7350;
    std::string serverKey;
  };
  // The environment of every later start; none (the default) runs offline.
  // An address other than loopback must use https.
  static void Configure(std::optional<Environment> environment);
  static const std::optional<Environment>& ConfiguredEnvironment();
  // Parses "scheme://host[:port]" into an environment with that key; none
  // (with the reason) for an address that is not http(s), or plain http to a
  // host other than this machine.
  static std::optional<Environment> ParseServerUrl(const std::string& url, const std::string& serverKey,
                                                   std::string* error = nullptr);

  static constexpr const char* PlayerPrefsLoginStateKey = "cairn.login_state";
  static constexpr const char* PlayerPrefsTokenKey = "cairn.token";
  // The crash-report key that names the signed-in user.
  static constexpr const char* CrashReportUserIdKey = "Cairn_UserID";
  static constexpr int32_t WriteToCloudBatchSizeLimit = 15000;
  static constexpr bool UseCloudBatchSizeLimit = true;
  static constexpr int32_t InitialSecondsToWait = 2;
  static constexpr int32_t MaxSecondsToWait = 120;
  // Re-authentication comes this long before the token runs out, and never
  // sooner than MinSecondsBetweenReAuthentications after a sign-in.
  static constexpr int64_t ReAuthenticateAheadSeconds = 60;
  static constexpr int64_t MinSecondsBetweenReAuthentications = 30;
  static constexpr int32_t RequestTimeoutSeconds = 15;

  CairnServer() = default;
  CairnServer(const CairnServer&) = delete;
  CairnServer& operator=(const CairnServer&) = delete;
  ~CairnServer() override;

  // Starts the session (offline when no environment is configured) with the
  // sign-in providers this platform supports. Returns at once; start-up waits
  // for the init-finished event.
  void StartServer(std::string orvaneId, std::vector<std::unique_ptr<CairnAuthProvider>> providers = {});
  void Dispose();
  // The frame update: runs the session's timer.
  void Update();

  void SubscribeOnInitFinishedEvent(std::function<void()> action);
  void ReAuthenticate() override;
  void Authenticate();
  // Forgets the device identity, the session token and every provider's link:
  // the next start signs in as a new device account.
  void ClearUserData();
  // A new client of the configured server, not signed in; null when offline.
  std::unique_ptr<Cairn::CairnHttpClient> NewClient();

  // The first provider that is a T, or null.
  template <class T>
  T* GetAuthProvider() const;
  // Links the identity of provider T to the account in use; true when it ended
  // up linked to the account in use (merging with the identity's owner, as
  // `merge` decides, when another account holds it). Nothing is unlinked
  // that this attempt did not link.
  template <class T>
  engine::Task<bool> LinkProvider(ICairnAccountMergeHandler& merge);
  template <class T>
  engine::Task<bool> UnlinkProvider();
  const std::vector<std::unique_ptr<CairnAuthProvider>>& AuthProviders() const { return _authProviders; }
  // Raised with the decision after the server merged two accounts.
  engine::Event<AccountMergeOption> OnAccountMerged;

  Cairn::CairnHttpClient* Client() const { return _client.get(); }
  bool IsInitFinished() const { return _isInitFinished; }
  bool IsUserAuthenticated() const { return _isUserAuthenticated; }
  // A sign-in request is in flight.
  bool IsAuthenticating() const { return _authenticating; }
  std::string UserId() const;
  const std::string& DeviceId() const { return _loginState.DeviceID(); }
  CairnTimer& Timer() { return _timer; }
  engine::Event<> OnUserAuthenticated;

  // The wait before the next device sign-in after `attempts` failures while
  // the network was reachable: 2 * 2^n seconds, at most 120, for any n.
  static int32_t RetrySeconds(int32_t attempts);

 private:
  void OnInitFinished();
  // `restored`: the token came from the credential store, not a sign-in just now.
  void SessionCreated(std::shared_ptr<Cairn::ISession> session, bool restored);
  engine::Task<> AuthenticateAsync();
  void ScheduleReAuthentication(double seconds);
  engine::Task<bool> LinkProviderAsync(CairnAuthProvider* provider, std::string typeName,
                                       ICairnAccountMergeHandler& merge);
  engine::Task<bool> MergeAsync(CairnAuthProvider& provider, ICairnAccountMergeHandler& merge);
  engine::Task<bool> UnlinkProviderAsync(CairnAuthProvider* provider, std::string typeName);

  std::unique_ptr<Cairn::CairnHttpClient> _client;
  bool _isInitFinished = false;
  bool _isUserAuthenticated = false;
  std::string _orvaneId;
  CairnLoginState _loginState;
  CairnTimer _timer;
  CairnTimer::Handle _reAuthentication = 0;
  std::vector<std::unique_ptr<CairnAuthProvider>> _authProviders;
  std::vector<std::function<void()>> _onInitFinishedEvent;
  int32_t _authenticationAttempts = 0;
  bool _authenticating = false;
  // Guards the sign-in task's continuation against a session disposed meanwhile.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

template <class T>
T* CairnServer::GetAuthProvider() const {
  for (const auto& provider : _authProviders)
    if (auto* found = dynamic_cast<T*>(provider.get())) return found;
  return nullptr;
}

template <class T>
engine::Task<bool> CairnServer::LinkProvider(ICairnAccountMergeHandler& merge) {
  return LinkProviderAsync(GetAuthProvider<T>(), engine::TypeName<T>(), merge);
}

template <class T>
engine::Task<bool> CairnServer::UnlinkProvider() {
  return UnlinkProviderAsync(GetAuthProvider<T>(), engine::TypeName<T>());
}
