// The sign-in providers and the merge decision on their own, without a
// server: credentials missing, Apple unsupported or its stored token stale,
// providers absent, and the decision without anyone to ask.
#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "engine/platform/AppleSignIn.h"
#include "game/data/CairnLog.h"
#include "game/data/CairnManager.h"
#include "game/data/DataTestSupport.h"
#include "game/data/signin/AppleAuthProvider.h"
#include "game/data/signin/EmailPasswordAuthProvider.h"
#include "game/data/signin/GooglePlayAuthProvider.h"
#include "game/data/TrustedTime.h"
#include "gameserver/support/SigningKey.h"

namespace data_testing {
namespace {

using engine::AppleSignIn::CredentialState;

class Providers : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    CairnLog::SetLevel(CairnLog::LogLevel::Info);
  }
  // An offline session with the three providers.
  CairnServer& Session() {
    server = std::make_unique<CairnServer>();
    std::vector<std::unique_ptr<CairnAuthProvider>> providers;
    providers.push_back(std::make_unique<AppleAuthProvider>(*server));
    providers.push_back(std::make_unique<EmailPasswordAuthProvider>(*server));
    server->StartServer("orvane-test", std::move(providers));
    return *server;
  }
  // Runs frames, with the session's timer (which pumps the Apple plug-in), until the task ends.
  template <class T>
  T Await(engine::Task<T> task) {
    EXPECT_TRUE(RunUntil([&] {
      if (server) server->Update();
      return task.IsCompleted();
    }));
    return std::move(task.Result());
  }
  void StoreAppleCredential(const std::string& token) {
    engine::Preferences::SetString(AppleAuthProvider::AppleUserIdKey, "001.apple");
    secure.Set(AppleAuthProvider::AppleTokenKey, token);
  }
  // Only the payload is read on the device: the signature is the server's to check.
  static std::string TokenExpiringAt(int64_t exp) {
    using gameserver::testing::Base64Url;
    return Base64Url(R"({"alg":"RS256"})") + "." + Base64Url(nlohmann::json{{"sub", "001.apple"}, {"exp", exp}}.dump()) +
           ".c2ln";
  }
};

TEST_F(Providers, AnEmailLinkWithoutCredentialsFailsAndSoDoesItsUnlink) {
  auto* email = Session().GetAuthProvider<EmailPasswordAuthProvider>();
  EXPECT_EQ(Await(email->Link()), LinkResult::Fail);
  EXPECT_FALSE(Await(email->Unlink()));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Email and password wasn't set correctly!"));
  EXPECT_EQ(server->GetAuthProvider<GooglePlayAuthProvider>(), nullptr) << "a provider not in the list";
  EXPECT_FALSE(Await(server->UnlinkProvider<GooglePlayAuthProvider>()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Auth Provider not found: GooglePlayAuthProvider"));
}

TEST_F(Providers, AppleOnAPlatformWithoutItFailsWithoutTouchingTheLink) {
  engine::AppleSignIn::Configure({.supported = false});
  auto* apple = Session().GetAuthProvider<AppleAuthProvider>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AppleAuth: platform not supported"));
  apple->SetLinked();  // linked earlier, perhaps from another device
  EXPECT_EQ(Await(apple->Link()), LinkResult::Fail);
  EXPECT_EQ(Await(apple->Authenticate()), nullptr);
  DataManager data(*server);
  CairnAccountMergeHandler noMerge(data);
  EXPECT_FALSE(Await(server->LinkProvider<AppleAuthProvider>(noMerge)));
  EXPECT_TRUE(apple->IsLinked()) << "a failed link unlinks nothing";
}

TEST_F(Providers, AStoredAppleTokenIsReusedOnlyWhileValid) {
  int64_t now = TrustedTime::Timestamp();
  struct Case {
    const char* name;
    std::string token;
    CredentialState state;
    AppleSignInStatus expected;
  };
  const Case cases[] = {
      {"valid and authorised", TokenExpiringAt(now + 600), CredentialState::Authorized, AppleSignInStatus::Success},
      {"expired by the trusted clock", TokenExpiringAt(now - 1), CredentialState::Authorized,
       AppleSignInStatus::Failure},
      {"unparseable", "not-a-token", CredentialState::Authorized, AppleSignInStatus::Failure},
      {"revoked", TokenExpiringAt(now + 600), CredentialState::Revoked, AppleSignInStatus::Failure},
  };
  auto* apple = Session().GetAuthProvider<AppleAuthProvider>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::AppleSignIn::Settings settings;
    settings.state = c.state;
    engine::AppleSignIn::Configure(settings);
    StoreAppleCredential(c.token);
    EXPECT_EQ(Await(apple->CheckLoginState()), c.expected);
    bool kept = c.expected == AppleSignInStatus::Success;
    EXPECT_EQ(secure.Get(AppleAuthProvider::AppleTokenKey).has_value(), kept);
    EXPECT_EQ(engine::Preferences::HasKey(AppleAuthProvider::AppleUserIdKey), kept);
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to parse saved token"));

  // Earlier versions kept the token among the preferences: it moves to the credential store.
  engine::AppleSignIn::Configure({});
  engine::Preferences::SetString(AppleAuthProvider::AppleUserIdKey, "001.apple");
  engine::Preferences::SetString(AppleAuthProvider::AppleTokenKey, TokenExpiringAt(now + 600));
  EXPECT_EQ(Await(apple->CheckLoginState()), AppleSignInStatus::Success);
  EXPECT_FALSE(engine::Preferences::HasKey(AppleAuthProvider::AppleTokenKey));
  EXPECT_TRUE(secure.Get(AppleAuthProvider::AppleTokenKey).has_value());

  // An expired token falls back to the silent login, which here hands out a fresh credential.
  engine::AppleSignIn::Settings quick;
  quick.quickLogin = engine::AppleSignIn::AppleIdCredential{"001.apple", TokenExpiringAt(now + 900)};
  engine::AppleSignIn::Configure(quick);
  StoreAppleCredential(TokenExpiringAt(now - 1));
  EXPECT_EQ(Await(apple->EnsureLogin()), AppleSignInStatus::Success);
  EXPECT_EQ(secure.Get(AppleAuthProvider::AppleTokenKey), TokenExpiringAt(now + 900));

  // Revoked in the phone's settings: the plug-in says so at its next pump.
  engine::AppleSignIn::RevokeCredentials("the user stopped using Apple ID with this app");
  server->Update();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Apple credentials revoked! the user stopped"));
  EXPECT_FALSE(secure.Get(AppleAuthProvider::AppleTokenKey).has_value());
  EXPECT_FALSE(engine::Preferences::HasKey(AppleAuthProvider::AppleUserIdKey));
}

TEST_F(Providers, TheMergeDecisionWithoutAnyoneToAsk) {
  engine::GameObject* go = engine::GameObject::Create("CairnManager");
  auto* cairn = go->AddComponent<CairnManager>();
  auto init = cairn->InitializeAsync(nullptr);
  ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }));
  std::vector<AccountMergeOption> answers;
  auto record = [&](AccountMergeOption option) { answers.push_back(option); };
  cairn->OnMergeConflict("other", nullptr, record);
  std::vector<std::unique_ptr<ServerBaseData>> none;
  cairn->OnMergeConflict("other", &none, record);  // the player would be asked; no UI is live
  cairn->SetMaxMergeConflictWeight(0);
  cairn->OnMergeConflict("other", &none, record);
  EXPECT_EQ(answers, (std::vector<AccountMergeOption>{AccountMergeOption::KeepCurrent, AccountMergeOption::Cancel,
                                                       AccountMergeOption::KeepCurrent}));
  EXPECT_FALSE(Await(cairn->LogIn(static_cast<ELoginType>(7))));
}

}  // namespace
}  // namespace data_testing
