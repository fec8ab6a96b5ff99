/*
 * Obtains an Apple identity token and uses it to link the account or open a session. EnsureLogin
 * tries the saved token, then a quick login, then the full sign-in, and stops at the first
 * success. The token is not returned along that path: Login stores it through SetCredential, and
 * Link and Authenticate read it back with StoredToken. Plug-in callbacks are turned into awaitable
 * tasks by a TaskCompletionSource, and OnUpdate must keep running for those tasks to finish. Init
 * comes first, since without a manager the login steps report failure.
 */
#include "game/data/signin/AppleAuthProvider.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/io/Preferences.h"
#include "engine/io/SecureStore.h"
#include "engine/json/Json.h"
#include "game/data/CairnLog.h"
#include "game/data/TrustedTime.h"
#include "game/server/transport/Session.h"

namespace {
// Serves the log texts only; a code outside the table reads as Unknown, just like 1000.
const char* ErrorCodeName(int32_t code) {
  switch (code) {
    case 1000: return "Unknown";
    case engine::AppleSignIn::kCanceledCode: return "Canceled";
    case 1002: return "InvalidResponse";
    case 1003: return "NotHandled";
    case 1004: return "Failed";
  }
  return "Unknown";
}
}  // namespace

void AppleAuthProvider::Init() {
  // Leaving here keeps _appleAuthManager null, which is the mark the other methods test, and
  // registers no frame callback.
  if (!engine::AppleSignIn::IsCurrentPlatformSupported()) {
    CairnLog::LogWarning("AppleAuth: platform not supported");
    return;
  }
  _appleAuthManager = std::make_unique<engine::AppleSignIn::AuthManager>();
  // The callback captures this, so it must be cancelled before the object goes away; the
  // destructor does so through Dispose.
  _update = _cairn.Timer().UpdateCallback([this] { OnUpdate(); });
  _appleAuthManager->SetCredentialsRevokedCallback([](const std::string& reason) {
    CairnLog::LogWarning("Apple credentials revoked! " + reason);
    DeleteCredential();
  });
}

// Handle 0 means that no callback is registered. Resetting it makes a repeated call harmless, as
// when Dispose is called explicitly and then again by the destructor.
void AppleAuthProvider::Dispose() {
  if (_update) _cairn.Timer().CancelCallback(_update);
  _update = 0;
}

void AppleAuthProvider::OnUpdate() {
  if (_appleAuthManager) _appleAuthManager->Update();
}

// The credential store wins: when it holds a token, the preferences are not consulted. An empty
// string means that neither place has one, and CheckLoginState treats that as not signed in.
std::string AppleAuthProvider::StoredToken() {
  engine::ISecureStore& store = engine::SecureStore::Current();
  if (auto token = store.Get(AppleTokenKey)) return *token;
  if (!engine::Preferences::HasKey(AppleTokenKey)) return {};
  std::string token = engine::Preferences::GetString(AppleTokenKey);
  store.Set(AppleTokenKey, token);
  engine::Preferences::DeleteKey(AppleTokenKey);
  engine::Preferences::Save();
  return token;
}

// The token is removed from both places, because StoredToken would otherwise move a leftover
// preference back into the credential store.
void AppleAuthProvider::DeleteCredential() {
  engine::Preferences::DeleteKey(AppleUserIdKey);
  engine::Preferences::DeleteKey(AppleTokenKey);
  engine::Preferences::Save();
  engine::SecureStore::Current().Delete(AppleTokenKey);
}

void AppleAuthProvider::SetCredential(const engine::AppleSignIn::AppleIdCredential& credential) {
  CairnLog::LogInfo("Apple token obtained for " + credential.user);
  engine::Preferences::SetString(AppleUserIdKey, credential.user);
  engine::Preferences::Save();
  if (!engine::SecureStore::Current().Set(AppleTokenKey, credential.identityToken))
    CairnLog::LogError("The Apple token could not be stored; the next link asks again.");
}

// Any result but Success from the first two steps falls through to the next, so cancelling the
// quick login still leads to the full sign-in. Only the last step's status, Canceled included,
// reaches the caller.
engine::Task<AppleSignInStatus> AppleAuthProvider::EnsureLogin() {
  if (!_appleAuthManager) co_return AppleSignInStatus::Failure;
  if (co_await CheckLoginState() == AppleSignInStatus::Success) co_return AppleSignInStatus::Success;
  if (co_await AttemptQuickLogin() == AppleSignInStatus::Success) co_return AppleSignInStatus::Success;
  co_return co_await SignInWithApple();
}

// Decides whether the saved token can be reused without a new login. Both parts must be present,
// Apple must confirm the user id, and the token must not have expired; failing either of the last
// two checks deletes the credential, so the next call starts from nothing.
engine::Task<AppleSignInStatus> AppleAuthProvider::CheckLoginState() {
  std::string userId = engine::Preferences::GetString(AppleUserIdKey);
  std::string token = StoredToken();
  if (userId.empty() || token.empty()) co_return AppleSignInStatus::Failure;
  if (!co_await CheckCredentialStatusForUserId(userId)) {
    DeleteCredential();
    co_return AppleSignInStatus::Failure;
  }
  // A token that cannot be unpacked or parsed, or that has no integer "exp", leaves expiry empty.
  // The swallowed exception therefore ends in the same branch below as a missing claim.
  std::optional<int64_t> expiry;
  try {
    auto claims = engine::json::Parse(Cairn::Session::JwtUnpack(token));
    if (claims && claims->is_object() && (*claims)["exp"].is_number_integer()) expiry = (*claims)["exp"].get<int64_t>();
  } catch (const std::exception&) {
  }
  if (!expiry) {
    CairnLog::LogError("Failed to parse saved token");
    DeleteCredential();
    co_return AppleSignInStatus::Failure;
  }
  // The comparison is strict: with an expiry of 1000, the token still passes when the clock reads
  // 1000 and is dropped at 1001.
  if (*expiry < TrustedTime::Timestamp()) {
    DeleteCredential();
    co_return AppleSignInStatus::Failure;
  }
  co_return AppleSignInStatus::Success;
}

// The id is taken by value because a coroutine's reference parameter could dangle once it
// suspends. An error from Apple counts as false, the same as a credential that is not authorised.
engine::Task<bool> AppleAuthProvider::CheckCredentialStatusForUserId(std::string appleUserId) {
  using engine::AppleSignIn::CredentialState;
  if (!_appleAuthManager) co_return false;
  engine::TaskCompletionSource<bool> answer;
  _appleAuthManager->GetCredentialState(
      appleUserId,
      [answer](CredentialState state) mutable {
        // A transferred credential belongs to another team's app: not ours to use.
        if (state != CredentialState::Authorized) {
          if (state != CredentialState::Transferred) {
            // Only the user id is forgotten here; the token is left to CheckLoginState, which
            // deletes the whole credential on a false answer.
            engine::Preferences::DeleteKey(AppleUserIdKey);
            engine::Preferences::Save();
          }
          answer.TrySetResult(false);
          return;
        }
        answer.TrySetResult(true);
      },
      [answer](const engine::AppleSignIn::Error& error) mutable {
        CairnLog::LogError("Error while trying to get credential state for AppleID " + std::string(ErrorCodeName(error.code)) +
                           " " + error.description);
        answer.TrySetResult(false);
      });
  co_return co_await answer.GetTask();
}

engine::Task<AppleSignInStatus> AppleAuthProvider::AttemptQuickLogin() { return Login(true); }

engine::Task<AppleSignInStatus> AppleAuthProvider::SignInWithApple() { return Login(false); }

// Runs either kind of login and waits for its single answer, which is a credential, a credential
// of another kind, or an error. Only the first is stored and counts as success.
engine::Task<AppleSignInStatus> AppleAuthProvider::Login(bool quick) {
  using namespace engine::AppleSignIn;
  if (!_appleAuthManager) co_return AppleSignInStatus::Failure;
  engine::TaskCompletionSource<LoginAnswer> answer;
  auto deliver = [answer](const LoginAnswer& a) mutable { answer.TrySetResult(a); };
  if (quick) _appleAuthManager->QuickLogin(deliver);
  else _appleAuthManager->LoginWithAppleId(deliver);
  LoginAnswer result = co_await answer.GetTask();
  if (const auto* credential = std::get_if<AppleIdCredential>(&result)) {
    SetCredential(*credential);
    co_return AppleSignInStatus::Success;
  }
  if (std::holds_alternative<OtherCredential>(result)) {
    CairnLog::LogError("Failed to retrieve Apple id credential");
    co_return AppleSignInStatus::Failure;
  }
  // std::get throws if the variant holds something else, so this line depends on both credential
  // kinds having returned above.
  const Error& error = std::get<Error>(result);
  CairnLog::LogError(std::string(quick ? "Quick Apple Login Failed " : "Sign in with Apple failed ") +
                     ErrorCodeName(error.code) + " " + error.description);
  // Cancelling is kept apart from failing so that Link can answer Cancel instead of Fail.
  co_return error.code == kCanceledCode ? AppleSignInStatus::Canceled : AppleSignInStatus::Failure;
}

engine::Task<LinkResult> AppleAuthProvider::Link() {
  AppleSignInStatus status = co_await EnsureLogin();
  if (status == AppleSignInStatus::Failure) co_return LinkResult::Fail;
  if (status == AppleSignInStatus::Canceled) co_return LinkResult::Cancel;
  // The token is read only after EnsureLogin, which may have replaced an expired one.
  CairnHttp::AccountApple account{StoredToken()};
  co_return co_await LinkWith([account](Cairn::CairnHttpClient& client) { return client.LinkAppleAsync(account); },
                              "Successfully linked Apple!", "Failed To link Apple. -> ");
}

engine::Task<bool> AppleAuthProvider::Unlink() {
  // An empty token: the server removes the account's Apple identity, whichever it is.
  CairnHttp::AccountApple account{std::string()};
  co_return co_await UnlinkWith([account](Cairn::CairnHttpClient& client) { return client.UnlinkAppleAsync(account); },
                                "Apple unlinked", "Failed to unlink Apple.");
}

engine::Task<std::unique_ptr<Cairn::CairnHttpClient>> AppleAuthProvider::Authenticate() {
  // Canceled and Failure look the same to the caller here: both give a null client.
  if (co_await EnsureLogin() != AppleSignInStatus::Success) co_return nullptr;
  CairnHttp::AuthenticateAppleRequest request{CairnHttp::AccountApple{StoredToken()}, false};
  co_return co_await SignInToOwner(
      [request](Cairn::CairnHttpClient& client) { return client.AuthenticateAppleAsync(request); },
      "Failed to create session with Apple.");
}
