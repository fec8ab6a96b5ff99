#pragma once
// Sign in with Apple, as a local stand-in for the platform's plug-in. Tests
// configure what it answers: a credential (a user id and an identity token,
// which a test signs with its own key), a credential of another kind, or an
// error (code 1001 is the user closing the sheet). Answers are queued by each
// request and delivered only when the manager is pumped (`Update`), as the
// real plug-in delivers its callbacks from the game's per-frame update.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine::AppleSignIn {

enum class CredentialState { Revoked, Authorized, NotFound, Transferred };

struct AppleIdCredential {
  std::string user;
  std::string identityToken;  // UTF-8 bytes of the JWT
};
// A password credential or anything else that is not an Apple-id credential.
struct OtherCredential {};
struct Error {
  int32_t code = 1000;
  std::string description;
};
using LoginAnswer = std::variant<AppleIdCredential, OtherCredential, Error>;

inline constexpr int32_t kCanceledCode = 1001;

struct Settings {
  bool supported = true;
  LoginAnswer quickLogin = Error{1000, "no credential is stored on this device"};
  LoginAnswer login = Error{kCanceledCode, "the user canceled the sign-in"};
  // The credential state of every user id, unless `stateError` is set.
  CredentialState state = CredentialState::Authorized;
  bool stateError = false;
};

// Replaces the answers (an engine reset restores the defaults).
void Configure(Settings settings);
const Settings& Current();
bool IsCurrentPlatformSupported();
// Every live manager's revoked callback gets `reason` at its next pump.
void RevokeCredentials(const std::string& reason);

class AuthManager {
 public:
  AuthManager();
  ~AuthManager();
  AuthManager(const AuthManager&) = delete;
  AuthManager& operator=(const AuthManager&) = delete;

  using LoginCallback = std::function<void(const LoginAnswer&)>;
  void QuickLogin(LoginCallback callback);
  // Interactive; the e-mail scope is asked for, which the stand-in ignores.
  void LoginWithAppleId(LoginCallback callback);
  void GetCredentialState(const std::string& userId, std::function<void(CredentialState)> success,
                          std::function<void(const Error&)> failure);
  void SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback);
  // Delivers the answers queued since the last pump, in request order.
  void Update();

 private:
  friend void RevokeCredentials(const std::string& reason);
  std::vector<std::function<void()>> _pending;
  std::function<void(const std::string&)> _revoked;
};

}  // namespace engine::AppleSignIn
