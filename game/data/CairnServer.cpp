/*
 * Keeps the player signed in to the game server and links or merges accounts. StartServer reuses a
 * stored token that is still valid and otherwise signs in with the device id; both ways lead to
 * SessionCreated, which stores the token, schedules the next sign-in and tells the listeners. A
 * failed sign-in still finishes the start-up, so the game goes on without a session, and is tried
 * again after growing pauses. Update must run each frame, because these pauses are timer entries.
 * Coroutines waiting for the server watch `_alive`, which tells them after Dispose to stop.
 */
#include "game/data/CairnServer.h"

#include "engine/log/Log.h"

#include <algorithm>

#include "engine/io/Preferences.h"
#include "engine/io/SecureStore.h"
#include "engine/json/Json.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/CrashReports.h"
#include "engine/text/Guid.h"
#include "engine/time/Time.h"
#include "game/core/platform/PlatformName.h"
#include "game/data/CairnLog.h"
#include "game/data/IAccountScreens.h"
#include "game/ui/screens/ProcessingPopup.h"
#include "game/server/transport/Session.h"

namespace {
std::optional<CairnServer::Environment>& Configured() {
  static std::optional<CairnServer::Environment> environment;
  return environment;
}
[[maybe_unused]] const bool resetHooked = [] {
  engine::AddResetHook([] { Configured().reset(); });
  return true;
}();

// The whole hours of the local offset from UTC, truncated toward zero (+05:30 is 5).
int32_t UtcOffsetHours() {
  // Integer division drops the minutes on both sides of zero: -03:30 gives -3, not -4.
  return static_cast<int32_t>(engine::Time::GetClock().LocalOffset().Ticks() / engine::TimeSpan::TicksPerHour);
}

// The token's own lifetime (exp - iat), read from its claims: the device clock
// may be far off the server's, so it is never compared with the expiry.
std::optional<int64_t> TokenLifetime(const std::string& token) {
  try {
    auto claims = engine::json::Parse(Cairn::Session::JwtUnpack(token));
    if (!claims || !claims->is_object()) return std::nullopt;
    const auto& exp = (*claims)["exp"];
    const auto& iat = (*claims)["iat"];
    // A claim that is absent or not an integer gives no lifetime, which SessionCreated counts as
    // 0.
    if (!exp.is_number_integer() || !iat.is_number_integer()) return std::nullopt;
    // Issued at 1000 and expiring at 4600, a token lives 3600 seconds, whatever the device clock
    // shows.
    return exp.get<int64_t>() - iat.get<int64_t>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Seconds after which the blocking popup of a link closes itself, whatever the link does.
constexpr float LinkPopupTimeOutSeconds = 10;

// Dispose sets the old flag to false and then lets go of it, so a disposed session shows up either
// as false or as an expired pointer.
bool Alive(const std::weak_ptr<bool>& alive) { return !alive.expired() && *alive.lock(); }
}  // namespace

void CairnLoginState::Init() {
  std::string stored = engine::Preferences::GetString(CairnServer::PlayerPrefsLoginStateKey);
  if (!stored.empty()) {
    auto parsed = engine::json::Parse(stored);
    if (parsed && parsed->is_object() && (*parsed)["_deviceID"].is_string() &&
        engine::Guid::Parse((*parsed)["_deviceID"].get<std::string>())) {
      _deviceID = (*parsed)["_deviceID"].get<std::string>();
      CairnLog::LogInfo("Loaded device id.");
      return;
    }
    // Never sign in with an empty or malformed id: keep the old text aside, start anew.
    engine::Preferences::SetString(std::string(CairnServer::PlayerPrefsLoginStateKey) + ".unreadable", stored);
    CairnLog::LogError("The saved login state is unreadable; a new device id is created.");
  }
  // SetDeviceID saves at once, so the next start finds the same id and signs in with it again.
  SetDeviceID(engine::Guid::NewGuid().ToString());
  CairnLog::LogInfo("Created new device id.");
}

void CairnLoginState::Save() const {
  engine::json::Json state = engine::json::Json::object();
  state["_deviceID"] = _deviceID;
  engine::Preferences::SetString(CairnServer::PlayerPrefsLoginStateKey, state.dump());
  engine::Preferences::Save();
}

void CairnLoginState::SetDeviceID(std::string id) {
  _deviceID = std::move(id);
  Save();
}

CairnTimer::Handle CairnTimer::DelayedCallback(double seconds, std::function<void()> callback) {
  Handle handle = _next++;
  _callbacks.push_back({handle, engine::Time::realtimeSinceStartup() + seconds, std::move(callback), false});
  return handle;
}

CairnTimer::Handle CairnTimer::UpdateCallback(std::function<void()> callback) {
  Handle handle = _next++;
  // A due time of 0 is never later than the clock, so the entry is due at every Update until it is
  // cancelled.
  _callbacks.push_back({handle, 0, std::move(callback), true});
  return handle;
}

void CairnTimer::CancelCallback(Handle handle) {
  // A handle that has already run or been cancelled matches nothing, so callers may cancel without
  // checking first.
  std::erase_if(_callbacks, [handle](const Entry& e) { return e.handle == handle; });
}

// Works in two passes, because a callback may add or cancel entries and so move the others in
// memory. The due handles are collected first and each is looked up again before its call. An
// entry added by a callback is not part of the pass already under way.
void CairnTimer::Update() {
  double now = engine::Time::realtimeSinceStartup();
  std::vector<Handle> due = std::move(_due);  // a callback that runs the timer again gets a list of its own
  due.clear();
  for (const Entry& e : _callbacks)
    if (e.callbackTime <= now) due.push_back(e.handle);
  for (Handle handle : due) {
    auto it = std::find_if(_callbacks.begin(), _callbacks.end(), [handle](const Entry& e) { return e.handle == handle; });
    if (it == _callbacks.end()) continue;  // cancelled by an earlier callback
    // Copied because the entry may be erased or moved while the callback runs. A one-shot entry is
    // removed before its call, so it cannot come due a second time if the callback runs the timer
    // again.
    std::function<void()> callback = it->callback;
    if (!it->periodic) _callbacks.erase(it);
    if (callback) callback();
  }
  // Gives the buffer back, so its capacity is reused at the next Update.
  _due = std::move(due);
}

void CairnServer::Configure(std::optional<Environment> environment) { Configured() = std::move(environment); }

const std::optional<CairnServer::Environment>& CairnServer::ConfiguredEnvironment() { return Configured(); }

// Checks the parts in turn and leaves with the first reason that applies; `error` may be null and
// is written only on failure. The server key is taken over as it is, without a check.
std::optional<CairnServer::Environment> CairnServer::ParseServerUrl(const std::string& url, const std::string& serverKey,
                                                                    std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Environment> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return fail("the server address needs a scheme: https://host[:port]");
  Environment env;
  env.scheme = url.substr(0, schemeEnd);
  if (env.scheme != "https" && env.scheme != "http") return fail("the server address must be http or https");
  std::string origin = url.substr(schemeEnd + 3);
  // One closing slash is dropped. A slash left after that means a path and is refused, as is an
  // '@', which would put user details before the host.
  if (!origin.empty() && origin.back() == '/') origin.pop_back();
  if (origin.empty() || origin.find('/') != std::string::npos || origin.find('@') != std::string::npos)
    return fail("the server address must be scheme://host[:port] and nothing more");
  // The port is checked before the host: a loopback address with a bad port
  // would not read as loopback and be refused for the wrong reason.
  const std::string hostAndPort = origin;
  env.port = env.scheme == "https" ? 443 : 80;
  size_t colon = origin.rfind(':');
  // A ']' after the last colon means that the colon lies inside a bracketed IPv6 host, so there is
  // no port to read and the scheme's default stays.
  if (colon != std::string::npos && origin.find(']', colon) == std::string::npos) {
    std::string port = origin.substr(colon + 1);
    bool digits = !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), ::isdigit);
    // std::stoi sees only one to five digits, since `digits` is tested first, so it can neither
    // throw nor overflow. The range then refuses 0 and, for example, 70000.
    if (!digits || std::stoi(port) < 1 || std::stoi(port) > 65535) return fail("the server port must be 1 to 65535");
    env.port = std::stoi(port);
    origin.resize(colon);
  }
  if (env.scheme == "http" && !engine::IsLoopbackOrigin(hostAndPort))
    return fail("plain http is allowed only to this machine; use https");
  env.host = origin;
  env.serverKey = serverKey;
  return env;
}

CairnServer::~CairnServer() { Dispose(); }

// Reports the start-up finished before it returns when no server is configured or the stored
// session is still valid; otherwise the outcome of the first sign-in does so, success or failure.
// Login state and providers are set up before the configuration is looked at, so they are there
// offline as well.
void CairnServer::StartServer(std::string orvaneId, std::vector<std::unique_ptr<CairnAuthProvider>> providers) {
  _orvaneId = std::move(orvaneId);
  _authProviders = std::move(providers);
  _isUserAuthenticated = false;
  _loginState.Init();
  for (const auto& provider : _authProviders) provider->Init();
  const auto& environment = Configured();
  if (!environment) {
    CairnLog::LogInfo("No game server is configured: playing offline.");
    OnInitFinished();
    return;
  }
  _client = NewClient();
  std::optional<std::string> token = engine::SecureStore::Current().Get(PlayerPrefsTokenKey);
  if (!token && engine::Preferences::HasKey(PlayerPrefsTokenKey)) {
    // Earlier versions kept the token among the preferences: move it once.
    token = engine::Preferences::GetString(PlayerPrefsTokenKey);
    engine::SecureStore::Current().Set(PlayerPrefsTokenKey, *token);
    engine::Preferences::DeleteKey(PlayerPrefsTokenKey);
    engine::Preferences::Save();
  }
  if (token && !token->empty()) {
    try {
      std::shared_ptr<Cairn::Session> restored = Cairn::Session::Restore(*token);
      // An expired session is treated like an unreadable token: both fall through to the device
      // sign-in below.
      if (restored && !restored->IsExpired()) {
        // The client needs the session before SessionCreated runs, because a listener called there
        // may ask for UserId, which reads it from the client.
        _client->AssignSession(restored);
        SessionCreated(restored, true);
        return;
      }
    } catch (const std::exception&) {
      CairnLog::LogWarning("The stored session cannot be read; signing in again.");
    }
  }
  Authenticate();
}

// Leaves the object ready for another StartServer. The old `_alive` turns false for coroutines
// still waiting, and a new flag replaces it, so those of the next session are not stopped with
// them.
void CairnServer::Dispose() {
  *_alive = false;
  _alive = std::make_shared<bool>(true);
  // Before the timer goes: a provider's per-frame callback is an entry of it.
  _authProviders.clear();
  _client.reset();
  _isInitFinished = false;
  _isUserAuthenticated = false;
  _authenticationAttempts = 0;
  _authenticating = false;
  _timer = CairnTimer();
  // The new timer numbers its handles afresh, so the old handle must be forgotten: it could come
  // to name an unrelated entry.
  _reAuthentication = 0;
}

void CairnServer::Update() { _timer.Update(); }

void CairnServer::SubscribeOnInitFinishedEvent(std::function<void()> action) {
  if (_isInitFinished) {
    action();
    return;
  }
  _onInitFinishedEvent.push_back(std::move(action));
}

void CairnServer::OnInitFinished() {
  if (_isInitFinished) return;
  _isInitFinished = true;
  // The flag is already set and the list moved out, so a listener that subscribes another has it
  // run at once and does not change the list being walked. Each listener is called once.
  std::vector<std::function<void()>> listeners = std::move(_onInitFinishedEvent);
  _onInitFinishedEvent.clear();
  for (auto& listener : listeners) listener();
}

void CairnServer::ReAuthenticate() {
  _isUserAuthenticated = false;
  Authenticate();
}

void CairnServer::Authenticate() { engine::Forget(AuthenticateAsync()); }

engine::Task<> CairnServer::AuthenticateAsync() {
  // A retry or renewal still pending is dropped, or it would sign in again soon after this
  // attempt.
  _timer.CancelCallback(_reAuthentication);
  // Taken before the first await: afterwards this object may have been disposed or destroyed, so
  // no member is touched until the flag has been checked.
  std::weak_ptr<bool> alive = _alive;
  std::string failure;
  try {
    if (!_client) throw engine::InvalidOperation("No game server is configured.");
    CairnHttp::AuthenticateDeviceRequest request;
    request.Account = CairnHttp::AccountDevice{_loginState.DeviceID()};
    request.OrvaneId = _orvaneId;
    request.UtcOffset = UtcOffsetHours();
    Cairn::CairnHttpClient* client = _client.get();
    _authenticating = true;
    co_await client->AuthenticateDeviceAsync(std::move(request));
    if (alive.expired() || !*alive.lock()) co_return;
    _authenticating = false;
    SessionCreated(client->Session(), false);
    co_return;
  } catch (const engine::OperationCanceled&) {
    co_return;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (alive.expired() || !*alive.lock()) co_return;
  _authenticating = false;
  // A failed sign-in finishes the start-up too, so whoever waits to load the records goes on
  // without a session. On later failures the call does nothing.
  OnInitFinished();
  // Only failures with a network lengthen the pause. Without one the count goes back to 0, so the
  // shortest pause applies and the sign-in follows soon after the connection returns.
  if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
    ++_authenticationAttempts;
    CairnLog::LogError("Failed to log in. \n" + failure);
    ScheduleReAuthentication(RetrySeconds(_authenticationAttempts));
  } else {
    _authenticationAttempts = 0;
    ScheduleReAuthentication(RetrySeconds(0));
  }
}

// The pause doubles with each attempt. From a first wait of 2 seconds, 0 attempts give 2, 3 give
// 16, and 6 or more give 128, each limited to MaxSecondsToWait.
int32_t CairnServer::RetrySeconds(int32_t attempts) {
  // 2 << n overflows for large n: the exponent stops growing once the cap is passed.
  int32_t exponent = std::clamp(attempts, 0, 6);
  return std::min(InitialSecondsToWait << exponent, MaxSecondsToWait);
}

void CairnServer::ScheduleReAuthentication(double seconds) {
  // Cancelling the previous entry keeps at most one sign-in scheduled. The callback can hold a
  // bare `this` because the timer is a member and its entries go with the server.
  _timer.CancelCallback(_reAuthentication);
  _reAuthentication = _timer.DelayedCallback(seconds, [this] { ReAuthenticate(); });
}

// The common end of a device sign-in, a restored token and a merge that took the other account.
// `restored` decides only how the remaining time is worked out.
void CairnServer::SessionCreated(std::shared_ptr<Cairn::ISession> session, bool restored) {
  _timer.CancelCallback(_reAuthentication);
  if (!session) {
    CairnLog::LogError("Session is null");
    _isUserAuthenticated = false;
    Authenticate();
    OnInitFinished();
    return;
  }
  if (!engine::SecureStore::Current().Set(PlayerPrefsTokenKey, session->AuthToken()))
    CairnLog::LogError("The session token could not be stored; the next start signs in again.");
  // Said once per sign-in, not at each renewal of the session.
  if (!_isUserAuthenticated) engine::Log::Info("Signed in to the game server.");
  _isUserAuthenticated = true;
  _authenticationAttempts = 0;
  // An unreadable lifetime counts as 0. For a restored token with a lifetime of 3600, a device
  // clock that leaves 1200 seconds gives 1200, while one running far behind that leaves 9000 gives
  // 3600.
  int64_t lifetime = TokenLifetime(session->AuthToken()).value_or(0);
  // A restored token has already lived a while: the device clock is all there
  // is to tell how long, and the token's lifetime bounds what it may claim.
  int64_t remaining = !restored ? lifetime
                                         : std::min(lifetime, session->ExpireTime() -
                                                                  engine::DateTime::UtcNow().ToUnixTimeSeconds());
  // Signs in again a little before the token runs out, but never sooner than the minimum. Say the
  // lead is 60 and the minimum 30: 3600 seconds remaining give 3540, and 40 remaining give 30
  // instead of -20. The minimum also keeps a token of unknown lifetime from causing one sign-in
  // straight after another.
  int64_t delay = std::max(remaining - ReAuthenticateAheadSeconds, MinSecondsBetweenReAuthentications);
  ScheduleReAuthentication(static_cast<double>(delay));
  // The user id is copied into the callback, which therefore does not depend on the session still
  // being there when it runs.
  engine::CrashReports::Subscribe([userId = session->UserId()](bool succeeded) {
    if (succeeded) engine::CrashReports::SetCustomData(CrashReportUserIdKey, userId);
  });
  CairnLog::LogInfo("Session expires in " + std::to_string(remaining) + " seconds. Logged in with id. " +
                    session->UserId());
  // Listeners for the sign-in are called before those for the start-up, so at a first sign-in they
  // run ahead of the loading of the records. At a renewal OnInitFinished does nothing.
  OnUserAuthenticated.Invoke();
  OnInitFinished();
}

std::string CairnServer::UserId() const {
  if (!_client || !_client->Session()) return {};
  return _client->Session()->UserId();
}

// Token and device id go together: with either one left, the next start would sign in to the same
// account. The running client keeps its session until Dispose.
void CairnServer::ClearUserData() {
  for (const auto& provider : _authProviders) provider->SetUnlinked();
  engine::SecureStore::Current().Delete(PlayerPrefsTokenKey);
  engine::Preferences::DeleteKey(PlayerPrefsLoginStateKey);
  engine::Preferences::Save();
}

std::unique_ptr<Cairn::CairnHttpClient> CairnServer::NewClient() {
  const auto& environment = Configured();
  // Null without a configured server; SignInToOwner reports this as its own failure.
  if (!environment) return nullptr;
  return std::make_unique<Cairn::CairnHttpClient>(environment->scheme, environment->host, environment->port,
                                                  environment->serverKey, this, true, RequestTimeoutSeconds,
                                                  engine::Application::version(), std::string(PlatformName()));
}

engine::Task<bool> CairnServer::LinkProviderAsync(CairnAuthProvider* provider, std::string typeName,
                                                  ICairnAccountMergeHandler& merge) {
  if (!provider) {
    CairnLog::LogError("Auth Provider not found: " + typeName);
    co_return false;
  }
  std::weak_ptr<bool> alive = _alive;
  PopupBuilder<ProcessingPopup> popup = ProcessingPopup::Request(LinkPopupTimeOutSeconds);
  // Set once the server linked the identity to the account in use: only then
  // is there anything of this attempt's to unlink. Unlinking after a failed or
  // cancelled link would remove an identity linked earlier, perhaps from
  // another device, since the providers unlink whatever identity is there.
  bool linkedNow = false;
  // Carries the message out of the handler, because C++ does not allow co_await inside a catch
  // block and the Unlink at the end needs it.
  std::string failure;
  try {
    LinkResult result = co_await provider->Link();
    if (!Alive(alive)) co_return false;
    // Closed before the result is handled, since a merge may have to ask the player and the popup
    // would block the answer.
    ProcessingPopup::Cancel(popup);
    switch (result) {
      case LinkResult::Success:
        linkedNow = true;
        if (IAccountScreens* screens = AccountScreens::Get()) screens->RefreshSettings();
        co_return true;
      case LinkResult::Fail:
      case LinkResult::Cancel:
        co_return false;
      case LinkResult::AnotherAccountAlreadyExists:
        // Awaited inside the try, so an exception from the merge is logged below. `linkedNow` is
        // still false then, and no identity is unlinked.
        co_return co_await MergeAsync(*provider, merge);
    }
    co_return false;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!Alive(alive)) co_return false;
  ProcessingPopup::Cancel(popup);
  CairnLog::LogError("Failed to link with " + provider->Name() + "\n: " + failure);
  // Runs only when something after the successful link threw, such as the refresh of the settings;
  // the new link is then taken back to match the false result.
  if (linkedNow) co_await provider->Unlink();
  co_return false;
}

// Signs in to the other account, gets the decision, lets the server merge, and only then switches
// over locally. Each exit before the server has merged returns false and leaves the client in use
// and the linked flag unchanged.
engine::Task<bool> CairnServer::MergeAsync(CairnAuthProvider& provider, ICairnAccountMergeHandler& merge) {
  std::weak_ptr<bool> alive = _alive;
  Cairn::CairnHttpClient* current = _client.get();
  std::unique_ptr<Cairn::CairnHttpClient> other = co_await provider.Authenticate();
  if (!Alive(alive) || !current || !current->Session() || !other || !other->Session()) co_return false;
  AccountMergeOption decision = co_await merge.MergeAccounts(*current, *other);
  if (!Alive(alive) || decision == AccountMergeOption::Cancel) co_return false;
  try {
    // KeepOther merges the current account into the other, KeepCurrent the other into the current.
    Cairn::CairnHttpClient& into = decision == AccountMergeOption::KeepOther ? *other : *current;
    Cairn::CairnHttpClient& from = decision == AccountMergeOption::KeepOther ? *current : *other;
    // The account that stays sends the request, and the one to be merged into it is given by its
    // session token. Both clients therefore need a session, which was checked before the decision.
    co_await into.MergeAccountAsync(CairnHttp::MergeAccountRequest{from.Session()->AuthToken()});
  } catch (const std::exception& e) {
    // The server merged nothing, so nothing here changes: the local records
    // stay the current account's and the session stays in use.
    CairnLog::LogError(std::string("Can't merge accounts. Decision was ") + ToString(decision) +
                       " Error: " + e.what());
    co_return false;
  }
  if (!Alive(alive)) co_return false;
  if (decision == AccountMergeOption::KeepOther) {
    // The records change before the client does, so listeners that SessionCreated calls find the
    // other account's records and session together.
    merge.AcceptOtherAccount();
    // The move destroys the previous client, so `current` must not be used from here on.
    _client = std::move(other);
    SessionCreated(_client->Session(), false);
  }
  // Set before the merge is announced, because the restart that can follow disposes the providers,
  // this one included.
  provider.SetLinked();
  // Last: taking the other account restarts the game, which disposes this session.
  OnAccountMerged.Invoke(decision);
  co_return true;
}

engine::Task<bool> CairnServer::UnlinkProviderAsync(CairnAuthProvider* provider, std::string typeName) {
  if (!provider) {
    CairnLog::LogError("Auth Provider not found: " + typeName);
    co_return false;
  }
  std::string failure;
  try {
    // Awaited inside the try, so an exception is logged here and reaches the caller as false.
    co_return co_await provider->Unlink();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  CairnLog::LogError("Failed to unlink with " + typeName + "\n: " + failure);
  co_return false;
}
