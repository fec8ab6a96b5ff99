#pragma once
// Google Play Games sign-in, as a local stand-in for the platform's plug-in.
// Tests configure whether the player is already signed in, how a manual
// sign-in ends, and the server authorisation code handed out for server-side
// access (a test makes it a token signed with its own key). Answers arrive on
// the main thread at the next frame, never inside the request.
#include <functional>
#include <string>

namespace engine::GooglePlayGames {

enum class SignInStatus { Success, InternalError, Canceled };

struct Settings {
  bool signedIn = false;
  SignInStatus manualSignIn = SignInStatus::Canceled;
  // What a successful manual sign-in leaves signed in: later checks see it.
  std::string serverAuthCode;
};

// Replaces the answers (an engine reset restores the defaults).
void Configure(Settings settings);
bool IsAuthenticated();
void ManuallyAuthenticate(std::function<void(SignInStatus)> callback);
// The authorisation code for our server; empty when not signed in.
void RequestServerSideAccess(bool forceRefreshToken, std::function<void(const std::string&)> callback);
const char* ToString(SignInStatus status);

}  // namespace engine::GooglePlayGames
