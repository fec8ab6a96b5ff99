// The game's own API client against the real server, on both backends: the
// road the game takes (device sign-in, cloud save with versions, leaderboards,
// profile, linking), as the client's callers rely on it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/server/transport/CairnHttpClient.h"
#include "gameserver/support/TestServer.h"
#include "support/EngineTest.h"

namespace gameserver::testing {
namespace {

// Stands in for the game's sign-in and only counts how often the client asks for a new one.
class CountingCallbacks : public Cairn::ICairnCallbacks {
 public:
  void ReAuthenticate() override { ++calls; }
  int calls = 0;
};

// Each test runs once per backend, and SetUp starts a server of its own for each run.
class ClientIntegration : public testing_support::EngineTest, public ::testing::WithParamInterface<Backend> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The test verifier lets the server accept provider tokens such as test:google-9, so linking
    // can be tested without the real provider.
    server = std::make_unique<TestServer>(GetParam(), [](Settings& s) { s.testProviderVerifier = true; });
    BRASSMOOR_REQUIRE_SERVER(server);
    // Comes after the server's start, because NewClient reads the server's port and key.
    client = NewClient();
  }
  // A test can hold several clients on the one server, each with its own session. They all report
  // to the same callbacks object.
  std::unique_ptr<Cairn::CairnHttpClient> NewClient() {
    return std::make_unique<Cairn::CairnHttpClient>("http", "127.0.0.1", server->Server().Port(),
                                                     server->GetSettings().serverKey, &callbacks, true, 15, "1.0.0",
                                                     "Android");
  }
  // Runs frames until the task is done: the answer arrives from the client's
  // worker thread, so this waits for real I/O, at most ten seconds.
  template <class T>
  T Await(engine::Task<T> task) {
    EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    return task.Result();
  }
  // The gRPC code of the refusal the task ends with; -1 when it succeeds or fails otherwise.
  template <class T>
  int RefusalCode(engine::Task<T> task) {
    // A refusal leaves Await as an exception when the result is read. Other exceptions end in -1,
    // so a failed connection cannot pass for the expected code.
    try {
      Await(std::move(task));
    } catch (const Cairn::ApiResponseException& e) {
      return static_cast<int>(e.GrpcStatusCode());
    } catch (...) {
    }
    return -1;
  }
  void SignInDevice(Cairn::CairnHttpClient& c, const std::string& device) {
    CairnHttp::AuthenticateDeviceRequest req;
    req.Account = CairnHttp::AccountDevice{device};
    req.UtcOffset = 2;
    Await(c.AuthenticateDeviceAsync(req));
  }
  // Saves go to the PlayerData collection; a read has to name the same collection, the key and the
  // owner's id.
  static CairnHttp::WriteStorageObject Save(const std::string& key, const std::string& value, const std::string& version) {
    return {std::string("PlayerData"), key, value, version};
  }

  // Members are destroyed in reverse order: first the client, then the server, and last the
  // callbacks that the client points to. Declaring the client above them would leave it with a
  // dangling pointer.
  CountingCallbacks callbacks;
  std::unique_ptr<TestServer> server;
  std::unique_ptr<Cairn::CairnHttpClient> client;
};

TEST_P(ClientIntegration, SignsInSavesAndReadsRecordsWithVersions) {
  SignInDevice(*client, "client-device-0001");
  ASSERT_NE(client->Session(), nullptr);
  const std::string uid = client->Session()->UserId();
  EXPECT_FALSE(uid.empty());
  EXPECT_FALSE(client->Session()->IsExpired());
  // The device is new to this run's server, so signing in also creates the account.
  EXPECT_TRUE(client->Session()->Created());

  CairnHttp::WriteStorageObjectsRequest write;
  write.Objects = {Save("Wallet", R"({"Coins":10})", ""), Save("Deck", R"({"Cards":[1,2]})", "")};
  auto acks = Await(client->WriteStorageObjectsAsync(write));
  ASSERT_EQ(acks.Acks->size(), 2u);
  // The acknowledgements keep the order of the written objects, so index 0 is the wallet; its
  // version is compared with the one read back below.
  EXPECT_EQ(*(*acks.Acks)[0].Key, "Wallet");

  // The cloud save's conflict: a write with a version that is no longer current.
  CairnHttp::WriteStorageObjectsRequest stale;
  stale.Objects = {Save("Wallet", R"({"Coins":99})", "")};
  // 3 is gRPC's INVALID_ARGUMENT. The refused write must leave the old value in place, which the
  // read confirms with 10 coins instead of 99.
  EXPECT_EQ(RefusalCode(client->WriteStorageObjectsAsync(stale)), 3);

  CairnHttp::ReadStorageObjectsRequest read;
  for (const char* key : {"Wallet", "Deck", "NeverSaved"}) read.ObjectIds->push_back({std::string("PlayerData"), std::string(key), uid});
  auto objects = Await(client->ReadStorageObjectsAsync(read));
  ASSERT_EQ(objects.Objects->size(), 2u) << "an object never written is left out";
  const auto& wallet = (*objects.Objects)[0];
  EXPECT_EQ(*wallet.Value, R"({"Coins":10})");
  // Reading gives the same version as the write's acknowledgement, so the client can take it from
  // either.
  EXPECT_EQ(*wallet.Version, *(*acks.Acks)[0].Version);
  // The cloud save parses the update time and compares it with its own save time.
  auto when = engine::DateTime::ParseIso(*wallet.UpdateTime);
  ASSERT_TRUE(when.has_value()) << *wallet.UpdateTime;
}

TEST_P(ClientIntegration, WritesAndListsLeaderboardsAndTheProfile) {
  SignInDevice(*client, "client-device-0001");
  const std::string uid = client->Session()->UserId();
  CairnHttp::UpdatePlayerProfileReq profile;
  profile.DisplayName = "Cogsworth";
  profile.CountryCode = "GB";
  EXPECT_EQ(Await(client->UpdatePlayerProfileAsync(profile)).Result, CairnHttp::UpdatePlayerProfileResult::SUCCESS);
  Await(client->WriteLeaderboardRecordAsync(CairnHttp::WriteLeaderboardRecordRequest{std::string("weekly"), 42}));

  CairnHttp::ListLeaderboardRecordsRequest top;
  top.OwnerIds = std::vector<std::string>{uid};
  top.LeaderboardId = "weekly";
  top.SortOrder = "desc";
  top.Limit = 10;
  auto page = Await(client->ListLeaderboardPlayerDataRecordsAsync(top));
  ASSERT_EQ(page.Records->size(), 1u);
  // The entry joins two separate writes: the display name comes from the profile and the points
  // from the leaderboard record.
  const auto& entry = *(*page.Records)[0].PlayerData;
  EXPECT_EQ(entry.DisplayName, "Cogsworth");
  EXPECT_EQ(entry.Points, 42);
  EXPECT_EQ(entry.PositionInRanking, 1);

  CairnHttp::ListLeaderboardRecordsAroundOwnerRequest own;
  own.LeaderboardId = "weekly";
  own.OwnerId = uid;
  // With a limit of 1 the page has room only for the owner's own record.
  own.Limit = 1;
  auto mine = Await(client->ListLeaderboardPlayerDataRecordsAroundOwnerAsync(own));
  ASSERT_EQ(mine.Records->size(), 1u);
  EXPECT_EQ((*mine.Records)[0].PlayerData->UserId, uid);

  auto read = Await(client->GetPlayerProfileAsync(CairnHttp::GetPlayerProfileReq{}));
  ASSERT_TRUE(read.PlayerProfile);
  EXPECT_EQ(read.PlayerProfile->CountryCode, "GB");
}

TEST_P(ClientIntegration, LinkingAnotherAccountsIdentityLeadsToAMerge) {
  SignInDevice(*client, "client-device-0001");
  auto other = NewClient();
  SignInDevice(*other, "client-device-0002");
  Await(other->LinkGoogleAsync(CairnHttp::AccountGoogle{std::string("test:google-9")}));
  // The identity already belongs to the other account, so linking it here is refused with 6,
  // gRPC's ALREADY_EXISTS.
  EXPECT_EQ(RefusalCode(client->LinkGoogleAsync(CairnHttp::AccountGoogle{std::string("test:google-9")})), 6);

  // The provider signs in to the other account, and the current one keeps both.
  auto provider = NewClient();
  CairnHttp::AuthenticateGoogleRequest google;
  google.Account = CairnHttp::AccountGoogle{std::string("test:google-9")};
  // Without Create the sign-in has to find the account linked above and may not make a new one;
  // the equal user ids confirm it.
  google.Create = false;
  Await(provider->AuthenticateGoogleAsync(google));
  EXPECT_EQ(provider->Session()->UserId(), other->Session()->UserId());
  CairnHttp::MergeAccountRequest merge;
  // The other account's session token names the account to merge from, so the provider sign-in has
  // to come first.
  merge.FromAccountSessionToken = provider->Session()->AuthToken();
  auto merged = Await(client->MergeAccountAsync(merge));
  EXPECT_EQ(merged.Account->User->GoogleId, "google-9");
  // The merged account's old session no longer works: 16 is gRPC's UNAUTHENTICATED.
  EXPECT_EQ(RefusalCode(other->GetAccountAsync()), 16);
}

TEST_P(ClientIntegration, ARefusedSessionStartsTheReAuthentication) {
  SignInDevice(*client, "client-device-0001");
  std::string token = client->Session()->AuthToken();
  // Swaps the last character for B if it is A and for A otherwise, so the token is sure to differ
  // while keeping its length.
  token.back() = token.back() == 'A' ? 'B' : 'A';
  client->AssignSession(Cairn::Session::Restore(token, std::nullopt));
  EXPECT_EQ(RefusalCode(client->GetAccountAsync()), 16);
  // The caller gets the refusal, and the client also asks for a new sign-in, exactly once.
  EXPECT_EQ(callbacks.calls, 1);
}

// A backend missing from this list is not tested at all. BackendName supplies the suffix that
// tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Backends, ClientIntegration, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace gameserver::testing
