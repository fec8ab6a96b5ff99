#pragma once
// Sign in with Apple. The Apple user id is a preference ("AppleUserId"); the
// identity token lives in the credential store ("AppleTokenKey") and is reused
// while Apple still reports the credential authorised and the token's expiry
// lies ahead on the trusted clock. The plug-in's callbacks arrive only while
// its manager is pumped, once a frame, from the session's timer.
#include <memory>

#include "engine/platform/AppleSignIn.h"
#include "game/data/CairnAuthProvider.h"
#include "game/data/CairnServer.h"

enum class AppleSignInStatus { Success = 0, Failure = 1, Canceled = 2 };

class AppleAuthProvider final : public CairnAuthProvider {
 public:
  static constexpr const char* AppleUserIdKey = "AppleUserId";
  static constexpr const char* AppleTokenKey = "AppleTokenKey";

  using CairnAuthProvider::CairnAuthProvider;
  ~AppleAuthProvider() override { Dispose(); }

  std::string Name() const override { return "AppleAuthProvider"; }
  void Init() override;
  engine::Task<LinkResult> Link() override;
  engine::Task<bool> Unlink() override;
  engine::Task<std::unique_ptr<Cairn::CairnHttpClient>> Authenticate() override;
  void Dispose();

  engine::Task<AppleSignInStatus> EnsureLogin();
  engine::Task<AppleSignInStatus> CheckLoginState();
  engine::Task<AppleSignInStatus> AttemptQuickLogin();
  engine::Task<AppleSignInStatus> SignInWithApple();
  engine::Task<bool> CheckCredentialStatusForUserId(std::string appleUserId);
  static void SetCredential(const engine::AppleSignIn::AppleIdCredential& credential);
  void OnUpdate();

 private:
  // The stored identity token; a value an earlier version left among the
  // preferences is moved to the credential store first.
  static std::string StoredToken();
  static void DeleteCredential();
  engine::Task<AppleSignInStatus> Login(bool quick);

  std::unique_ptr<engine::AppleSignIn::AuthManager> _appleAuthManager;
  CairnTimer::Handle _update = 0;
};
