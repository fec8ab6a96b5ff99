// Linking sign-in identities and merging accounts against the real game
// server, on both of its databases: Apple and Google identity tokens signed
// with the test's own key, e-mail on two devices ending in the account choice,
// failures that must change nothing, and account deletion from the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/io/Preferences.h"
#include "engine/platform/AppleSignIn.h"
#include "engine/platform/GooglePlayGames.h"
#include "engine/platform/PublisherSdk.h"
#include "game/data/CairnLog.h"
#include "game/data/CairnManager.h"
#include "game/data/DataTestSupport.h"
#include "game/data/AccountTestSupport.h"
#include "game/data/records/EconomyRecords.h"
#include "game/meta/menu/account/CloudSaveAccountResolutionPopup.h"
#include "game/data/signin/AppleAuthProvider.h"
#include "game/data/signin/EmailPasswordAuthProvider.h"
#include "game/data/signin/GooglePlayAuthProvider.h"
#include "game/meta/menu/ConfirmationPopup.h"
#include "game/ui/screens/ProcessingPopup.h"
#include "game/meta/menu/UISettingsMenuController.h"
#include "game/server/transport/Session.h"
#include "gameserver/auth/TokenService.h"
#include "gameserver/support/SigningKey.h"
#include "gameserver/support/TestServer.h"

namespace data_testing {
namespace {

using gameserver::testing::Backend;
using gameserver::testing::SigningKey;
using nlohmann::json;

// Signs in through Apple, Google and e-mail and checks what the server, the device's stores and
// the popups hold afterwards. SetUp writes the test keys where the server is told to look for
// them, starts it and points the client at it. A test sets what the simulated Apple or Google
// plug-in will answer, calls LogIn and runs frames until its task ends. One process plays both
// devices: NewDevice empties the device's stores and makes a new CairnManager, while the accounts
// stay on the server.
constexpr const char* AppleIssuer = "https://appleid.apple.com";
constexpr const char* AppleAudience = "com.brassmoor.game";
constexpr const char* GoogleIssuer = "https://accounts.google.com";
constexpr const char* GoogleAudience = "brassmoor.apps.example";
constexpr const char* Email = "player@example.com";
constexpr const char* Password = "password1";

// Made once, at first use, and kept for the whole process: the key written out in SetUp must be
// the one that signs the tokens later, or the server would refuse them all.
const SigningKey& AppleKey() {
  static const SigningKey key("apple-test-key");
  return key;
}
const SigningKey& GoogleKey() {
  static const SigningKey key("google-test-key");
  return key;
}

// A negative lifetime makes a token that is already out of date: -30 puts its end 30 s before the
// moment of issue.
std::string Token(const SigningKey& key, const char* issuer, const char* audience, const std::string& subject,
                  int64_t expiresIn = 600) {
  int64_t now = gameserver::UnixNow();
  return key.Sign({{"iss", issuer}, {"aud", audience}, {"sub", subject}, {"iat", now}, {"exp", now + expiresIn}});
}

// Nothing is signed in here; this only decides what the plug-in answers at the next login. The
// settings start from their defaults, so an error set by an earlier case does not linger.
void SignInToAppleAs(const std::string& subject) {
  engine::AppleSignIn::Settings apple;
  apple.login = engine::AppleSignIn::AppleIdCredential{subject, Token(AppleKey(), AppleIssuer, AppleAudience, subject)};
  engine::AppleSignIn::Configure(apple);
}

void SignInToGoogleAs(const std::string& subject, int64_t expiresIn = 600) {
  // With signedIn false the link has to go through the manual sign-in. The signed identity token
  // takes the place of the server auth code, which is what the client hands on to the server.
  engine::GooglePlayGames::Configure({.signedIn = false,
                                      .manualSignIn = engine::GooglePlayGames::SignInStatus::Success,
                                      .serverAuthCode = Token(GoogleKey(), GoogleIssuer, GoogleAudience, subject, expiresIn)});
}

// A refused reply carries no token and gives an empty id, so callers can compare with "" to say
// that no account answered. Otherwise the id is read out of the session token itself.
std::string UserIdOf(const gameserver::testing::Reply& reply) {
  if (!reply.body.is_object() || !reply.body.contains("token") || !reply.body.at("token").is_string()) return {};
  return Cairn::Session::Restore(reply.body.at("token").get<std::string>())->UserId();
}

// Fixture for one device at a time against one server, run with the backend given as the
// parameter.
class SignIn : public DataTest, public ::testing::WithParamInterface<Backend> {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    CairnLog::SetLevel(CairnLog::LogLevel::Info);  // so that no line escapes the credential checks
    // The process id keeps the folders of test processes running side by side apart.
    keys = std::filesystem::path(::testing::TempDir()) / ("signin-keys-" + std::to_string(::getpid()));
    std::filesystem::create_directories(keys);
    // The key files must be complete before the server is created with their paths. Each stream is
    // a temporary, so its file is flushed and closed at the end of the statement.
    std::ofstream(keys / "apple.json") << json{{"keys", {AppleKey().Jwk()}}}.dump();
    std::ofstream(keys / "google.json") << json{{"keys", {GoogleKey().Jwk()}}}.dump();
    game = std::make_unique<gameserver::testing::TestServer>(GetParam(), [&](gameserver::Settings& s) {
      s.identityProviders["apple"] = {{AppleIssuer}, AppleAudience, (keys / "apple.json").string()};
      s.identityProviders["google"] = {{GoogleIssuer}, GoogleAudience, (keys / "google.json").string()};
    });
    BRASSMOOR_REQUIRE_SERVER(game);
    // Comes before any NewDevice, whose manager starts its session with this configuration.
    CairnServer::Configure(
        CairnServer::Environment{"http", "127.0.0.1", game->Server().Port(), game->GetSettings().serverKey});
    popups = BuildAccountUi();
  }
  void TearDown() override {
    cairn = nullptr;
    // The server goes before the key files that its settings name.
    game.reset();
    std::filesystem::remove_all(keys);
    DataTest::TearDown();
  }

  // A new install: empty preferences and credential store, hence a new device
  // id and a new device account on the server.
  CairnManager& NewDevice() {
    // The old manager is destroyed, and a frame run, before the stores are emptied. Anything it
    // still wrote on its way out would otherwise end up on the new device.
    if (cairn) {
      engine::Object::Destroy(&cairn->GetGameObject());
      Frame(0);
    }
    engine::Preferences::DeleteAll();
    secure = engine::MemorySecureStore();
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    // Initialisation includes the sign-in, so the tests can use UserId and the stored token as
    // soon as this returns.
    auto init = cairn->InitializeAsync(nullptr);
    EXPECT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    EXPECT_TRUE(cairn->Server().IsUserAuthenticated());
    return *cairn;
  }
  template <class T>
  T Await(engine::Task<T> task) {
    EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    return std::move(task.Result());
  }
  // The same while the clock runs half a second a frame: for calls to a
  // server that stopped answering, given up on at their time-out.
  template <class T>
  T AwaitGivingUp(engine::Task<T> task) {
    // Two clocks are at work: ten real seconds bound the loop, while each frame adds half a second
    // of game time. A time-out of 30 s, for example, is reached after 60 frames instead of half a
    // minute.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < limit) {
      Frame(0.5);
      std::this_thread::yield();
    }
    EXPECT_TRUE(task.IsCompleted());
    return std::move(task.Result());
  }
  void SetBalances(double diamonds, double blueCoins) {
    auto* save = cairn->GetData<CurrencySave>();
    // GetOrCreateData hands out the entry itself, so assigning to Amount changes the save; Save
    // then passes the change on. Reaching the server takes a Push as well.
    save->GetOrCreateData("Diamonds").Amount = diamonds;
    save->GetOrCreateData("BlueCoins").Amount = blueCoins;
    save->Save();
  }
  // The "log_in" events the SDK was handed so far, as their text.
  static std::vector<std::string> LogInEvents() {
    std::vector<std::string> found;
    // The list keeps growing through a test, so callers compare counts taken before and after a
    // step.
    for (const auto& line : engine::PublisherSdk::RecordedEvents())
      if (line["event"] == "TrackCustomEvent" && line["params"]["eventName"] == "log_in")
        found.push_back(line["params"].dump());
    return found;
  }
  double Diamonds() { return cairn->GetData<CurrencySave>()->GetOrCreateData("Diamonds").Amount; }
  // Hands over the pending data, waits for the local files, then for the sync, and ends with
  // nothing left to send. A failed ASSERT leaves only this helper, not the test that called it.
  void Push() {
    cairn->SavePendingData();
    CairnStorage::WaitForLocalWrites();
    ASSERT_TRUE(PumpUntil([&] { return cairn->IsSyncSettled(); }));
    ASSERT_FALSE(cairn->Data()->Writer().HasPendingCloudData());
  }
  // Device A: an e-mail-linked account holding 500 Diamonds and 1200 BlueCoins.
  std::string DeviceAWithEmail() {
    NewDevice();
    // The balances reach the server before the link is made. Device B later sees this account only
    // through the server, so unsent amounts would be missing from its choice.
    SetBalances(500, 1200);
    Push();
    cairn->SetEmailCredentials(Email, Password);
    EXPECT_TRUE(Await(cairn->LogIn(ELoginType::Email)));
    return cairn->UserId();
  }
  // Device B links the same address and waits for the account choice.
  CloudSaveAccountResolutionPopup* DeviceBMeetsTheChoice(engine::Task<bool>& link) {
    NewDevice();
    SetBalances(7, 30);
    Push();
    cairn->SetEmailCredentials(Email, Password);
    // The task cannot end before an account is chosen, so it goes back to the caller unfinished,
    // to be awaited after the button press.
    link = cairn->LogIn(ELoginType::Email);
    CloudSaveAccountResolutionPopup* choice = nullptr;
    // Also stops when the link ends without asking. The popup is then null and the caller's
    // ASSERT_NE reports it at once, without waiting for the pump to give up.
    EXPECT_TRUE(PumpUntil([&] { return popups->TryGetActive(choice) || link.IsCompleted(); }));
    return choice;
  }
  // The account that now owns the e-mail identity (empty when none).
  std::string EmailOwner() {
    // With create=false the question has no side effect: an address nobody owns stays unowned
    // instead of getting a new account.
    return UserIdOf(game->Basic("POST", "/v2/account/authenticate/email?create=false",
                                json{{"email", Email}, {"password", Password}}.dump()));
  }
  json ServerAccount() {
    // Asks with the token stored on the device at this moment, so the answer is about the account
    // signed in now.
    return game->Bearer(*secure.Get(CairnServer::PlayerPrefsTokenKey), "GET", "/v2/account").body;
  }
  bool ProcessingPopupOpen() {
    ProcessingPopup* processing = nullptr;
    return popups->TryGetActive(processing);
  }

  std::filesystem::path keys;
  std::unique_ptr<gameserver::testing::TestServer> game;
  // Neither pointer owns its object. The manager belongs to its GameObject, and NewDevice points
  // cairn at a new one, so a reference taken from the old one must not be used after that call.
  PopupSystem* popups = nullptr;
  CairnManager* cairn = nullptr;
};

TEST_P(SignIn, KeepingTheOtherAccountMergesOnTheServerFirstThenTheRestartShowsItsProgress) {
  std::string accountA = DeviceAWithEmail();
  // The preference named after the provider records the link on this device: 1 when linked, -1
  // after a log-out.
  EXPECT_EQ(engine::Preferences::GetInt("EmailPasswordAuthProvider"), 1);
  EXPECT_TRUE(cairn->IsLoggedIn());
  EXPECT_FALSE(ProcessingPopupOpen());

  engine::Task<bool> link;
  CloudSaveAccountResolutionPopup* choice = DeviceBMeetsTheChoice(link);
  ASSERT_NE(choice, nullptr);
  std::string accountB = cairn->UserId();
  // Noted before the merge, to ask the server afterwards which account this device signs in to.
  std::string deviceB = cairn->Server().DeviceId();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "MERGE Accounts!"));
  EXPECT_FALSE(ProcessingPopupOpen()) << "the processing popup is gone before the choice opens";
  // The rows are Diamonds, then BlueCoins. The current account is B with 7 and 30, the new one A
  // with 500 and 1200.
  EXPECT_EQ(ShownRows(*choice->_currentAccountDisplay), (std::vector<std::string>{"7", "30"}));
  EXPECT_EQ(ShownRows(*choice->_newAccountDisplay), (std::vector<std::string>{"500", "1200"}));

  // Choosing A's side lets the waiting link go on. The server merges first; only after that does
  // the client move to A's session and ask for a restart.
  choice->_newAccountDisplay->_button->onClick.Invoke();
  EXPECT_TRUE(Await(std::move(link)));
  EXPECT_TRUE(CairnManager::ReloadingGame);
  EXPECT_EQ(cairn->UserId(), accountA) << "the session is the other account's";
  EXPECT_EQ(EmailOwner(), accountA);
  EXPECT_EQ(UserIdOf(game->Basic("POST", "/v2/account/authenticate/device?create=false", json{{"id", deviceB}}.dump())),
            accountA)
      << "B's device now signs in to A";

  // Stands in for the scene load of the restart. It clears ReloadingGame and brings in A's
  // progress, which is why Diamonds is checked only after it.
  auto restart = cairn->OnBeforeSceneLoadAsync("MainScene");
  ASSERT_TRUE(PumpUntil([&] { return restart.IsCompleted(); }));
  EXPECT_FALSE(CairnManager::ReloadingGame);
  EXPECT_EQ(cairn->UserId(), accountA);
  EXPECT_EQ(Diamonds(), 500);
  EXPECT_TRUE(cairn->IsLoggedIn());
  EXPECT_NE(accountA, accountB);
}

// An account not converted yet holds its Diamonds only in the legacy per-asset
// entry: the choice shows what the conversion will give it, not 0.
TEST_P(SignIn, TheChoiceShowsABalanceTheOtherAccountHoldsOnlyInItsLegacyEntry) {
  NewDevice();
  auto* save = cairn->GetData<CurrencySave>();
  // Only the legacy entry gets the 500; no "Diamonds" entry is written, so a choice reading just
  // the new form would show 0. BlueCoins is in the new form, so both forms are met in one save.
  save->GetOrCreateScriptableCurrency("5faeed92cf85e4c4198773250fb2c2c7").Value = 500;
  save->GetOrCreateData("BlueCoins").Amount = 1200;
  save->Save();
  Push();
  cairn->SetEmailCredentials(Email, Password);
  ASSERT_TRUE(Await(cairn->LogIn(ELoginType::Email)));
  engine::Task<bool> link;
  CloudSaveAccountResolutionPopup* choice = DeviceBMeetsTheChoice(link);
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(ShownRows(*choice->_newAccountDisplay), (std::vector<std::string>{"500", "1200"}));
  // The link is still waiting for an answer; choosing ends it before the fixture is taken down.
  choice->_currentAccountDisplay->_button->onClick.Invoke();
  EXPECT_TRUE(Await(std::move(link)));
}

TEST_P(SignIn, KeepingTheCurrentAccountTakesTheOtherIntoItWithoutARestart) {
  DeviceAWithEmail();
  engine::Task<bool> link;
  CloudSaveAccountResolutionPopup* choice = DeviceBMeetsTheChoice(link);
  ASSERT_NE(choice, nullptr);
  std::string accountB = cairn->UserId();
  // The kept account is the one already signed in, so session and data can stay as they are and no
  // restart is asked for. Only the e-mail identity changes hands on the server.
  choice->_currentAccountDisplay->_button->onClick.Invoke();
  EXPECT_TRUE(Await(std::move(link)));
  EXPECT_FALSE(CairnManager::ReloadingGame);
  EXPECT_EQ(cairn->UserId(), accountB);
  EXPECT_EQ(EmailOwner(), accountB) << "the address moved to the account kept";
  EXPECT_TRUE(cairn->IsLoggedIn());
  EXPECT_EQ(Diamonds(), 7);
}

TEST_P(SignIn, AFailedServerMergeChangesNothingHere) {
  std::string accountA = DeviceAWithEmail();
  engine::Task<bool> link;
  CloudSaveAccountResolutionPopup* choice = DeviceBMeetsTheChoice(link);
  ASSERT_NE(choice, nullptr);
  std::string accountB = cairn->UserId();
  std::string folder = cairn->Data()->Storage().GetFolderPath();
  // Stopped only once the choice is open: sign-in and the loading of both accounts have succeeded,
  // so the failure falls on the merge request.
  game->Server().Stop();
  choice->_newAccountDisplay->_button->onClick.Invoke();
  // No answer will come, so the task ends only when the request times out, which needs game time
  // to pass.
  EXPECT_FALSE(AwaitGivingUp(std::move(link)));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't merge accounts. Decision was KeepOther Error: "));
  EXPECT_FALSE(CairnManager::ReloadingGame);
  EXPECT_EQ(cairn->UserId(), accountB);
  EXPECT_EQ(Diamonds(), 7);
  // B had linked nothing before, and the failed merge must not leave the e-mail marked as linked.
  EXPECT_FALSE(cairn->IsLoggedIn());
  CairnStorage::WaitForLocalWrites();
  // The balance above was read from memory; this looks at the local copy too, once its writes are
  // finished.
  auto local = cairn->Data()->Storage().ReadFromLocal("CurrencySave");
  ASSERT_TRUE(local.json);
  EXPECT_NE(local.json->find("\"Amount\":7"), std::string::npos) << *local.json;
  EXPECT_TRUE(std::filesystem::exists(folder));
}

TEST_P(SignIn, AppleAndGoogleTokensSignedWithThePublishedKeysLinkAndSignIn) {
  NewDevice();
  std::string account = cairn->UserId();
  // Counted first, because events recorded before the two links are not this test's concern.
  const size_t logInsBefore = LogInEvents().size();
  SignInToAppleAs("001.apple");
  EXPECT_TRUE(Await(cairn->LogIn(ELoginType::Apple)));
  SignInToGoogleAs("g-42");
  EXPECT_TRUE(Await(cairn->LogIn(ELoginType::Google)));
  // Each link is told once, to the publisher's own analytics only.
  const std::vector<std::string> logIns = LogInEvents();
  ASSERT_EQ(logIns.size(), logInsBefore + 2);
  // Compares the whole text, so another analytics provider, an extra field or a changed field
  // order would fail here.
  EXPECT_EQ(logIns.back(), R"({"eventName":"log_in","type":"custom","analyticsProviders":["OrvaneAnalytics"],)"
                           R"("eventProperties":null,"eventContextProperties":null})");
  json user = ServerAccount()["user"];
  EXPECT_EQ(user["apple_id"], "001.apple");
  EXPECT_EQ(user["google_id"], "g-42");
  EXPECT_EQ(engine::Preferences::GetInt("AppleAuthProvider"), 1);
  EXPECT_EQ(engine::Preferences::GetInt("GooglePlayAuthProvider"), 1);

  // The identities sign in to their owner without creating an account.
  auto* apple = cairn->Server().GetAuthProvider<AppleAuthProvider>();
  // Authenticate returns a client of its own; its user id shows which account the identity belongs
  // to on the server.
  auto appleClient = Await(apple->Authenticate());
  ASSERT_NE(appleClient, nullptr);
  EXPECT_EQ(appleClient->Session()->UserId(), account);
  auto googleClient = Await(cairn->Server().GetAuthProvider<GooglePlayAuthProvider>()->Authenticate());
  ASSERT_NE(googleClient, nullptr);
  EXPECT_EQ(googleClient->Session()->UserId(), account);

  const std::string appleToken = *secure.Get(AppleAuthProvider::AppleTokenKey);
  // The fixture sets the log level to Info, so informational lines are searched as well as errors.
  for (const auto& entry : log.Entries())
    EXPECT_EQ(entry.text.find(appleToken), std::string::npos) << "the identity token is never logged";
}

TEST_P(SignIn, TokensTheServerRefusesLinkNothing) {
  NewDevice();
  gameserver::testing::SigningKey foreign("apple-test-key");  // the published key id, another key
  int64_t now = gameserver::UnixNow();
  // Each token is wrong in one way. The foreign key carries the published id, so the key is found
  // and only the signature can give it away. The last token has valid claims but names no
  // algorithm and ends in a dot with an empty signature.
  const std::pair<const char*, std::string> tokens[] = {
      {"wrong audience", Token(AppleKey(), AppleIssuer, "another.app", "001.apple")},
      {"expired", Token(AppleKey(), AppleIssuer, AppleAudience, "001.apple", -30)},
      {"foreign key", Token(foreign, AppleIssuer, AppleAudience, "001.apple")},
      {"alg none", gameserver::testing::Base64Url(R"({"alg":"none","kid":"apple-test-key"})") + "." +
                       gameserver::testing::Base64Url(json{{"iss", AppleIssuer}, {"aud", AppleAudience},
                                                           {"sub", "001.apple"}, {"exp", now + 600}}
                                                          .dump()) +
                       "."},
  };
  for (const auto& [name, token] : tokens) {
    SCOPED_TRACE(name);
    // A stored token could be used again without asking the plug-in, and the case would then not
    // test its own token.
    secure.Delete(AppleAuthProvider::AppleTokenKey);
    engine::AppleSignIn::Settings apple;
    apple.login = engine::AppleSignIn::AppleIdCredential{"001.apple", token};
    engine::AppleSignIn::Configure(apple);
    log.Clear();
    const size_t logIns = LogInEvents().size();
    EXPECT_FALSE(Await(cairn->LogIn(ELoginType::Apple)));
    EXPECT_EQ(LogInEvents().size(), logIns) << "a refused link is not told as a log-in";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed To link Apple. -> the apple credential was not accepted"));
    EXPECT_FALSE(cairn->IsLoggedIn());
    // The refusal is checked on the server's side too, not only by the client's result.
    EXPECT_FALSE(ServerAccount()["user"].contains("apple_id"));
  }
}

TEST_P(SignIn, AFailedOrCancelledLinkNeverUnlinksAnIdentityLinkedBefore) {
  NewDevice();
  SignInToGoogleAs("g-7");
  ASSERT_TRUE(Await(cairn->LogIn(ELoginType::Google)));
  SignInToAppleAs("001.apple");
  ASSERT_TRUE(Await(cairn->LogIn(ELoginType::Apple)));

  struct Case {
    const char* name;
    // Run just before its own attempt, because each call replaces the plug-in's settings;
    // arranging all cases up front would leave only the last one in force.
    std::function<void()> arrange;
    ELoginType type;
  };
  // The first and last cases fail on the device before the server is asked. In the middle one
  // Google's sign-in succeeds and the server refuses the token, 30 s out of date.
  const Case cases[] = {
      {"Play Games sign-in cancelled",
       [] { engine::GooglePlayGames::Configure({.manualSignIn = engine::GooglePlayGames::SignInStatus::Canceled}); },
       ELoginType::Google},
      {"the server refuses an expired code", [] { SignInToGoogleAs("g-7", -30); }, ELoginType::Google},
      {"the Apple sheet closed by the player",
       [] {
         engine::AppleSignIn::Settings apple;
         apple.login = engine::AppleSignIn::Error{engine::AppleSignIn::kCanceledCode, "canceled"};
         engine::AppleSignIn::Configure(apple);
       },
       ELoginType::Apple},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    secure.Delete(AppleAuthProvider::AppleTokenKey);  // the next Apple link must ask again
    c.arrange();
    EXPECT_FALSE(Await(cairn->LogIn(c.type)));
    // Both sides are compared after each failure: the identities the server holds and the link
    // marks on the device. The provider that was not tried must keep its link as well.
    json user = ServerAccount()["user"];
    EXPECT_EQ(user["google_id"], "g-7");
    EXPECT_EQ(user["apple_id"], "001.apple");
    EXPECT_TRUE(cairn->Server().GetAuthProvider<GooglePlayAuthProvider>()->IsLinked());
    EXPECT_TRUE(cairn->Server().GetAuthProvider<AppleAuthProvider>()->IsLinked());
    EXPECT_FALSE(ProcessingPopupOpen());
  }
}

TEST_P(SignIn, DeletingTheAccountFromTheSettingsStartsAgainAsANewDeviceAccount) {
  NewDevice();
  std::string account = cairn->UserId();
  // Token and folder are noted now, since the deletion takes both away and they are needed to show
  // that it did.
  std::string token = *secure.Get(CairnServer::PlayerPrefsTokenKey);
  std::string folder = cairn->Data()->Storage().GetFolderPath();

  Popup::New<UISettingsMenuController>();
  UISettingsMenuController* settings = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return popups->TryGetActive(settings); }));
  CloudSettingsUI& cloud = *settings->_cloudSettings;
  EXPECT_TRUE(cloud._loginRoot->ActiveSelf());
  // Whether this press opened a confirmation is checked further down, after frames have run in
  // which one could have appeared.
  cloud._deleteAccountButton->onClick.Invoke();  // not signed in: nothing to delete
  cairn->SetEmailCredentials(Email, Password);
  // The buttons are indexed by the value of ELoginType, so their order in the settings has to
  // follow the enum.
  cloud._loginButtons[static_cast<size_t>(ELoginType::Email)]->GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_TRUE(PumpUntil([&] { return cloud._loggedInRoot->ActiveSelf(); })) << "the link refreshes the open settings";
  EXPECT_FALSE(cloud._loginRoot->ActiveSelf());
  EXPECT_EQ(cloud._idText->GetText(), "User ID : " + account);
  ConfirmationPopup* confirm = nullptr;
  EXPECT_FALSE(popups->TryGetActive(confirm));
  cloud._deleteAccountButton->onClick.Invoke();
  ASSERT_TRUE(PumpUntil([&] { return popups->TryGetActive(confirm); }));
  EXPECT_EQ(confirm->_confirmImage->sprite, ConfirmationPopup::DangerousChoiceSprite);
  EXPECT_EQ(cairn->UserId(), account) << "nothing happens before the confirmation";
  confirm->_confirmButton->onClick.Invoke();
  ASSERT_TRUE(PumpUntil([&] { return CairnManager::ReloadingGame; }));

  // Uses the token noted before the deletion, since the device's own may be gone or replaced by
  // now.
  EXPECT_EQ(game->Bearer(token, "GET", "/v2/account").status, 401) << "the server account is gone";
  EXPECT_EQ(EmailOwner(), "");
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_FALSE(popups->TryGetActive(settings)) << "the settings close before the restart";

  // The restart signs in again and gets a different account, with no identity linked to it.
  auto restart = cairn->OnBeforeSceneLoadAsync("MainScene");
  ASSERT_TRUE(PumpUntil([&] { return restart.IsCompleted(); }));
  EXPECT_TRUE(cairn->Server().IsUserAuthenticated());
  EXPECT_NE(cairn->UserId(), account);
  EXPECT_FALSE(cairn->IsLoggedIn());
}

TEST_P(SignIn, LoggingOutForgetsTheLinksHereButTheAccountKeepsItsIdentity) {
  NewDevice();
  cairn->SetEmailCredentials(Email, Password);
  ASSERT_TRUE(Await(cairn->LogIn(ELoginType::Email)));
  std::string account = cairn->UserId();
  // Changed but not pushed, so the log-out starts with a balance the test has not sent.
  SetBalances(3, 4);
  auto logOut = cairn->LogOutAsync();
  bool waitedBehindPopup = false;
  ASSERT_TRUE(PumpUntil([&] {
    // The popup is open only while the log-out runs, so it is looked for in every frame and a
    // single sighting is remembered.
    waitedBehindPopup = waitedBehindPopup || ProcessingPopupOpen();
    return logOut.IsCompleted();
  }));
  EXPECT_TRUE(waitedBehindPopup);
  ASSERT_TRUE(logOut.Result());
  EXPECT_FALSE(ProcessingPopupOpen());
  EXPECT_EQ(engine::Preferences::GetInt("EmailPasswordAuthProvider"), -1);
  auto restart = cairn->OnBeforeSceneLoadAsync("MainScene");
  ASSERT_TRUE(PumpUntil([&] { return restart.IsCompleted(); }));
  EXPECT_NE(cairn->UserId(), account) << "a new device account";
  EXPECT_FALSE(cairn->IsLoggedIn());
  // Logging out removes the link marks on the device only; the server still finds the old account
  // by its address.
  EXPECT_EQ(EmailOwner(), account) << "the address still signs in to the account";
}

// Supplies the backends to the tests above; a TEST_P without an instantiation does not run its
// body.
BRASSMOOR_BOTH_BACKENDS(SignIn);

}  // namespace
}  // namespace data_testing
