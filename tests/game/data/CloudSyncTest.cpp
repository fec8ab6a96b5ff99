// The records against the real game server, on both of its databases: sign-in,
// the first push, conflicts with another client, a corrupt local file, a
// server that is down at start, and records too large for the server.
#include <gtest/gtest.h>

#include <future>

#include "engine/io/BackgroundWriter.h"
#include "engine/loop/Application.h"

#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "game/data/DataTestSupport.h"
#include "game/data/TrustedTime.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/server/transport/Base64.h"
#include "game/server/transport/Session.h"
#include "gameserver/support/TestServer.h"

namespace data_testing {
namespace {

using gameserver::testing::Backend;

class NoCallbacks : public Cairn::ICairnCallbacks {
 public:
  void ReAuthenticate() override {}
};

class CloudSync : public DataTest, public ::testing::WithParamInterface<Backend> {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    game = std::make_unique<gameserver::testing::TestServer>(GetParam());
    BRASSMOOR_REQUIRE_SERVER(game);
    ConfigurePort(game->Server().Port());
    // The device's calendar lies in the past of the server's: a record saved
    // here is older than anything the server stamps now.
    clock.SetUtcNow(engine::DateTime(2020, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
  }
  void TearDown() override {
    manager.reset();
    server.reset();
    game.reset();
    DataTest::TearDown();
  }
  void ConfigurePort(int port) {
    CairnServer::Configure(CairnServer::Environment{"http", "127.0.0.1", port, game->GetSettings().serverKey});
  }
  // Forces the queued records out and waits until the push has settled.
  void Push() {
    manager->SavePendingData(true);
    CairnStorage::WaitForLocalWrites();
    ASSERT_TRUE(PumpUntil([&] { return !manager->Writer().IsBusy(); }));
  }
  // A second client of the same account, as another device signed in to it would be.
  std::unique_ptr<Cairn::CairnHttpClient> OtherClient() {
    auto client = std::make_unique<Cairn::CairnHttpClient>("http", "127.0.0.1", game->Server().Port(),
                                                           game->GetSettings().serverKey, &callbacks, true, 15,
                                                           "1.0.0", "Android");
    client->AssignSession(Cairn::Session::Restore(secure.Get(CairnServer::PlayerPrefsTokenKey)));
    return client;
  }
  std::map<std::string, CairnHttp::StorageObject> ServerObjects() {
    auto client = OtherClient();
    CairnHttp::ReadStorageObjectsRequest read;
    for (ServerBaseData* record : manager->InstalledRecords())
      read.ObjectIds->push_back({std::string("PlayerData"), record->Key(), server->UserId()});
    auto task = client->ReadStorageObjectsAsync(read);
    EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    std::map<std::string, CairnHttp::StorageObject> objects;
    for (auto& object : *task.Result().Objects) objects[*object.Key] = object;
    return objects;
  }
  void OtherClientWrites(const std::string& key, const std::string& value) {
    auto client = OtherClient();
    CairnHttp::WriteStorageObjectsRequest write;
    write.Objects = {{std::string("PlayerData"), key, value, ServerObjects().at(key).Version}};
    auto task = client->WriteStorageObjectsAsync(write);
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    task.Result();
  }
  // Frames with the session's timer, as the manager's frame update runs it.
  void Seconds(double seconds) {
    for (double t = 0; t < seconds; t += 0.25) {
      Frame(0.25);
      server->Update();
    }
  }

  NoCallbacks callbacks;
  std::unique_ptr<gameserver::testing::TestServer> game;
};

TEST_P(CloudSync, SignsInAndTheFirstPushCreatesEveryObject) {
  StartAndLoad();
  ASSERT_TRUE(server->IsUserAuthenticated());
  EXPECT_FALSE(server->UserId().empty());
  manager->GetData<GameParams>()->AnalyticsTracking = 3;
  manager->GetData<GameParams>()->Save();
  Push();
  EXPECT_FALSE(manager->Writer().HasPendingCloudData());
  auto objects = ServerObjects();
  EXPECT_EQ(objects.size(), 32u);
  EXPECT_EQ(objects.at("GameParams").Value, R"({"AnalyticsTracking":3})") << "plain JSON, not Base64";
  // The sign-in and the push are each said once, not once per record.
  const std::vector<std::string> lines = log.Texts(engine::LogLevel::Log);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Signed in to the game server."), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Synced 32 records with the game server."), 1);
  const std::string token = *secure.Get(CairnServer::PlayerPrefsTokenKey);
  for (const auto& entry : log.Entries()) {
    EXPECT_EQ(entry.text.find(server->DeviceId()), std::string::npos) << "the device id is never logged";
    EXPECT_EQ(entry.text.find(token), std::string::npos) << "nor the token";
  }
}

TEST_P(CloudSync, ARefusedBatchTakesTheNewerCloudCopyAndStillSendsTheRest) {
  StartAndLoad();
  Push();
  OtherClientWrites("GameParams", R"({"AnalyticsTracking":9})");
  manager->GetData<GameParams>()->NumFails = 2;
  manager->GetData<GameParams>()->Save();
  manager->GetData<GameVariables>()->Level = 3;
  manager->GetData<GameVariables>()->Save();
  Push();
  EXPECT_EQ(manager->GetData<GameParams>()->AnalyticsTracking, 9) << "the cloud copy was saved later";
  EXPECT_EQ(manager->GetData<GameParams>()->NumFails, 0);
  auto objects = ServerObjects();
  EXPECT_EQ(objects.at("GameParams").Value, R"({"AnalyticsTracking":9})");
  EXPECT_EQ(objects.at("GameVariables").Value, R"({"Level":3})") << "the innocent record of the batch got through";
  EXPECT_FALSE(manager->Writer().HasPendingCloudData());
  CairnStorage::WaitForLocalWrites();
  auto local = engine::File::ReadAllText(manager->Storage().GetFilePath("GameParams"));
  EXPECT_EQ(Cairn::Base64::Decode(*local), R"({"AnalyticsTracking":9})");
}

TEST_P(CloudSync, StoreReceiptsKeepEveryTransactionIdWhicheverCopyWins) {
  StartAndLoad();
  auto* receipts = manager->GetData<IapReceiptsSave>();
  receipts->Receipts["T1"] = {"gems_100", IapReceiptState::Granted, 1};
  receipts->Save();
  Push();
  // Another device, which never saw T1, writes later.
  OtherClientWrites("IapReceiptsSave", R"({"Receipts":{"T2":{"ProductId":"gems_100","State":1,"Time":2}}})");
  receipts = manager->GetData<IapReceiptsSave>();
  receipts->Receipts["T3"] = {"gems_100", IapReceiptState::Received, 3};
  receipts->Save();
  Push();
  Push();
  receipts = manager->GetData<IapReceiptsSave>();
  EXPECT_TRUE(receipts->IsGranted("T1")) << "the cloud copy won, and still knows T1";
  EXPECT_TRUE(receipts->IsGranted("T2"));
  EXPECT_NE(receipts->Find("T3"), nullptr);
  std::string stored = ServerObjects().at("IapReceiptsSave").Value.value_or("");
  for (const char* id : {"\"T1\"", "\"T2\"", "\"T3\""}) EXPECT_NE(stored.find(id), std::string::npos) << id;
}

// Between forced pushes the frame loop's flush pushes once 15 s of the trusted
// clock have passed since the last push; a clock the server's time sets back
// does not stretch that wait.
TEST_P(CloudSync, TheFlushPushesOnlyAfterTheCoolDownWhichAClockSetBackDoesNotStretch) {
  StartAndLoad();
  Push();
  auto pushedByTheFlush = [&](int fails) {
    manager->GetData<GameParams>()->NumFails = fails;
    manager->GetData<GameParams>()->Save();
    manager->SavePendingData(false);  // the file, and no push
    CairnStorage::WaitForLocalWrites();
    manager->Tick();  // the frame loop's flush: the file's text queued, and pushed when the cool-down allows
    EXPECT_TRUE(PumpUntil([&] { return !manager->Writer().IsBusy(); }));
    return !manager->Storage().IsUnacknowledged("GameParams");
  };
  TrustedTime::Update(14.0);
  EXPECT_FALSE(pushedByTheFlush(1)) << "14 s after the last push";
  TrustedTime::Update(1.0);
  EXPECT_TRUE(pushedByTheFlush(2)) << "15 s after it";
  clock.SetUtcNow(clock.UtcNow().AddTicks(-86400 * engine::TimeSpan::TicksPerSecond));
  TrustedTime::ResetTime();  // the device clock was a day fast
  EXPECT_TRUE(pushedByTheFlush(3)) << "the last push is stamped a day ahead of the clock";
  EXPECT_EQ(ServerObjects().at("GameParams").Value, R"({"NumFails":3})");
}

TEST_P(CloudSync, AnAckDuringTheNextLocalWriteOfTheRecordKeepsItsChangedMark) {
  StartAndLoad();
  manager->GetData<GameParams>()->AnalyticsTracking = 1;
  manager->GetData<GameParams>()->Save();
  manager->SavePendingData(true);
  CairnStorage::WaitForLocalWrites();
  ASSERT_TRUE(manager->Writer().IsBusy());
  // The disk is slow: the next text of the record is still queued when the push is acknowledged.
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  engine::BackgroundWriter::Shared().Write(engine::File::Combine(engine::Application::persistentDataPath(), "gate"),
                                           [gate] {
                                             gate.wait();
                                             return std::optional<std::string>("");
                                           });
  manager->GetData<GameParams>()->AnalyticsTracking = 2;
  manager->GetData<GameParams>()->Save();
  manager->SavePendingData(false);
  ASSERT_TRUE(PumpUntil([&] { return !manager->Writer().IsBusy(); }));
  EXPECT_TRUE(manager->Storage().IsUnacknowledged("GameParams")) << "the file about to land is not on the server";
  release.set_value();
  CairnStorage::WaitForLocalWrites();
  EXPECT_TRUE(manager->Storage().IsUnacknowledged("GameParams"));
  Push();
  EXPECT_FALSE(manager->Storage().IsUnacknowledged("GameParams"));
}

TEST_P(CloudSync, AnUnchangedLocalRecordYieldsToANewerCloudVersionWhateverTheDeviceClock) {
  StartAndLoad();
  Push();
  OtherClientWrites("GameParams", R"({"SceneOn":2})");
  clock.SetUtcNow(engine::DateTime(2040, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
  StartAndLoad();
  EXPECT_EQ(manager->GetData<GameParams>()->SceneOn, 2);
  Push();
  EXPECT_EQ(ServerObjects().at("GameParams").Value, R"({"SceneOn":2})");
}

TEST_P(CloudSync, ACorruptLocalFileTakesTheServerCopyAndLeavesItUnchanged) {
  StartAndLoad();
  manager->GetData<GameParams>()->AnalyticsTracking = 9;
  manager->GetData<GameParams>()->Save();
  Push();
  std::string version = *ServerObjects().at("GameParams").Version;
  const std::string path = manager->Storage().GetFilePath("GameParams");
  manager.reset();
  ASSERT_TRUE(engine::File::WriteAllText(path, "#corrupt#"));
  StartAndLoad();
  EXPECT_EQ(manager->GetData<GameParams>()->AnalyticsTracking, 9);
  Push();
  Seconds(20);
  Flush();
  ASSERT_TRUE(PumpUntil([&] { return !manager->Writer().IsBusy(); }));
  EXPECT_EQ(ServerObjects().at("GameParams").Version, version) << "defaults were never pushed over it";
  EXPECT_TRUE(engine::File::Exists(manager->Storage().GetFilePath("GameParams") + ".corrupt"));
}

// A record read badly is held back until the server's copy was read, across
// sessions: played offline in between, its defaults reach the local file, and
// the next online start must still not push them over the server's 777.
TEST_P(CloudSync, ARecordReadBadlyOfflineNeverPushesItsDefaultsOverTheServerCopy) {
  struct Case {
    const char* name;
    std::string file;
  };
  for (const Case& c : {Case{"truncated", "eyJDdXJyZW"}, Case{"deleted", ""},
                        Case{"a member of the wrong type",
                             Cairn::Base64::Encode(R"({"Currencies":{"Diamonds":{"Amount":"lots"}}})")}}) {
    SCOPED_TRACE(c.name);
    StartAndLoad();
    manager->GetData<CurrencySave>()->GetOrCreateData("Diamonds").Amount = 777;
    manager->GetData<CurrencySave>()->Save();
    Push();
    const std::string path = manager->Storage().GetFilePath("CurrencySave");
    manager.reset();
    if (c.file.empty()) std::filesystem::remove(path);
    else ASSERT_TRUE(engine::File::WriteAllText(path, c.file));

    const int port = game->Server().Port();
    game->Server().Stop();
    StartAndLoad();
    EXPECT_EQ(manager->GetData<CurrencySave>()->Currencies["Diamonds"].Amount, 0);
    manager->GetData<GameParams>()->NumFails = 1;  // played offline: the defaults reach the file
    manager->GetData<GameParams>()->Save();
    Flush();
    manager.reset();
    engine::Preferences::Reload();

    game->Restart([port](gameserver::Settings& s) { s.port = port; });
    StartAndLoad();
    ASSERT_TRUE(server->IsUserAuthenticated());
    EXPECT_EQ(manager->GetData<CurrencySave>()->Currencies["Diamonds"].Amount, 777);
    Push();
    Seconds(20);
    Flush();
    ASSERT_TRUE(PumpUntil([&] { return !manager->Writer().IsBusy(); }));
    EXPECT_NE(ServerObjects().at("CurrencySave").Value->find("777"), std::string::npos);
    EXPECT_FALSE(manager->Writer().IsHeldBack("CurrencySave")) << "released once the server's copy was read";
    manager.reset();
  }
}

TEST_P(CloudSync, AServerDownAtStartIsSyncedWithWhenItComesBack) {
  const int port = game->Server().Port();
  game->Server().Stop();
  StartAndLoad();
  EXPECT_FALSE(server->IsUserAuthenticated()) << "start-up went on offline";
  manager->GetData<GameParams>()->AnalyticsTracking = 5;
  manager->GetData<GameParams>()->Save();
  Flush();
  EXPECT_EQ(manager->GetData<GameParams>()->AnalyticsTracking, 5);
  game->Restart([port](gameserver::Settings& s) { s.port = port; });
  Seconds(5);  // past the first retry, 4 s after the failure
  ASSERT_TRUE(PumpUntil([&] {
    server->Update();
    return server->IsUserAuthenticated();
  }));
  Push();
  auto objects = ServerObjects();
  EXPECT_EQ(objects.size(), 32u);
  EXPECT_EQ(objects.at("GameParams").Value, R"({"AnalyticsTracking":5})");
}

TEST_P(CloudSync, ARecordTooLargeForTheServerStaysOnTheDeviceAndTheRestIsSent) {
  StartAndLoad();
  manager->GetData<GearData>()->GearStrings["CustomGears"] = std::string(700 * 1024, 'x');
  manager->GetData<GearData>()->Save();
  Push();
  auto objects = ServerObjects();
  EXPECT_EQ(objects.size(), 31u);
  EXPECT_FALSE(objects.contains("GearData"));
  EXPECT_EQ(manager->Writer().PendingKeys(), (std::vector<std::string>{"GearData"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GearData is too large for the server"));
}

BRASSMOOR_BOTH_BACKENDS(CloudSync);

}  // namespace
}  // namespace data_testing
