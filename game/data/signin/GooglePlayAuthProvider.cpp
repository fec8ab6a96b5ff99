/*
 * Uses a Google Play Games sign-in to link the account or open a session. Link and Authenticate
 * share one path: EnsureLogin makes sure the player is signed in, GetServerToken asks for a server
 * code, and the code goes to the server in the request. Each step must succeed before the next,
 * and an empty code ends the path.
 */
#include "game/data/signin/GooglePlayAuthProvider.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/platform/GooglePlayGames.h"
#include "game/data/CairnLog.h"
#include "game/data/CairnServer.h"

// A player who is already authenticated passes at once; otherwise a manual sign-in is started and
// its callback completes the awaited task. Every status but Success is logged and becomes false,
// so callers cannot tell a cancelled sign-in from a failed one.
engine::Task<bool> GooglePlayAuthProvider::EnsureLogin() {
  using engine::GooglePlayGames::SignInStatus;
  if (engine::GooglePlayGames::IsAuthenticated()) co_return true;
  engine::TaskCompletionSource<SignInStatus> status;
  engine::GooglePlayGames::ManuallyAuthenticate([status](SignInStatus s) mutable { status.TrySetResult(s); });
  SignInStatus result = co_await status.GetTask();
  if (result == SignInStatus::Success) co_return true;
  CairnLog::LogError(std::string("[GooglePlayAuthProvider.EnsureLogin] Failed to login with Google Play Games. -> ") +
                     engine::GooglePlayGames::ToString(result));
  co_return false;
}

// Nothing is cached: each call requests a new code. Callers must test for an empty string, which
// they treat as failure.
engine::Task<std::string> GooglePlayAuthProvider::GetServerToken() {
  engine::TaskCompletionSource<std::string> code;
  engine::GooglePlayGames::RequestServerSideAccess(false, [code](const std::string& c) mutable { code.TrySetResult(c); });
  co_return co_await code.GetTask();
}

engine::Task<LinkResult> GooglePlayAuthProvider::Link() {
  CairnLog::LogInfo("Linking Google Play Games");
  if (!co_await EnsureLogin()) co_return LinkResult::Fail;
  std::string code = co_await GetServerToken();
  if (code.empty()) {
    CairnLog::LogError("Server token is null or empty.");
    co_return LinkResult::Fail;
  }
  // The client is tested after both waits, so the result reflects its state just before linking.
  if (!_cairn.Client()) {
    CairnLog::LogError("Cairn or Cairn.Client is null before LinkGoogleAsync");
    co_return LinkResult::Fail;
  }
  CairnHttp::AccountGoogle account{code};
  co_return co_await LinkWith([account](Cairn::CairnHttpClient& client) { return client.LinkGoogleAsync(account); },
                              "Successfully linked Google Play Games!", "Failed To link Google Play Games. -> ");
}

// Needs no Play Games sign-in, unlike Link, because no code is requested.
engine::Task<bool> GooglePlayAuthProvider::Unlink() {
  // An empty code: the server removes the account's Google identity, whichever it is.
  CairnHttp::AccountGoogle account{std::string()};
  co_return co_await UnlinkWith([account](Cairn::CairnHttpClient& client) { return client.UnlinkGoogleAsync(account); },
                                "Google Play Games unlinked", "Failed to unlink Google Play Games.");
}

engine::Task<std::unique_ptr<Cairn::CairnHttpClient>> GooglePlayAuthProvider::Authenticate() {
  if (!co_await EnsureLogin()) co_return nullptr;
  std::string code = co_await GetServerToken();
  // Null means no session, the same answer as for a failed sign-in.
  if (code.empty()) co_return nullptr;
  CairnHttp::AuthenticateGoogleRequest request{CairnHttp::AccountGoogle{code}, false};
  co_return co_await SignInToOwner(
      [request](Cairn::CairnHttpClient& client) { return client.AuthenticateGoogleAsync(request); },
      "Failed to create session with Google Play Games.");
}
