// The manager as the game runs it: the flush on every 120th frame, the
// batches of a push, and a log-out that never deletes what the server has not
// acknowledged.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "game/data/CairnManager.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/ProgressRecords.h"
#include "gameserver/support/TestServer.h"

namespace data_testing {
namespace {

// Holds at most one manager per test. The pointer stays null until Manager is first called, which
// lets a test look at the state with no manager in the scene.
class CairnManagerTest : public DataTest {
 protected:
  // The scene's manager, created at the first call; `load` runs its start-up.
  CairnManager& Manager(bool load = true) {
    if (!cairn) cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    // Start-up runs once: Manager(false) followed by Manager() loads the same object, and later
    // calls just return it.
    if (load && !cairn->IsInitialized()) {
      auto init = cairn->InitializeAsync(nullptr);
      EXPECT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    }
    return *cairn;
  }
  CairnManager* cairn = nullptr;
};

TEST_F(CairnManagerTest, FindAnswersTheSceneManagersLoadedRecordOnly) {
  EXPECT_EQ(CairnManager::Find<GameParams>(), nullptr) << "no manager";
  Manager(false);
  EXPECT_EQ(CairnManager::Find<GameParams>(), nullptr) << "a manager whose records are not loaded yet";
  CairnManager& manager = Manager();
  ASSERT_NE(manager.GetData<GameParams>(), nullptr);
  // The pointers are compared, so Find must return the manager's own record and not an equal copy.
  EXPECT_EQ(CairnManager::Find<GameParams>(), manager.GetData<GameParams>());
}

TEST_F(CairnManagerTest, QueuedRecordsAreFlushedOnEvery120thFrame) {
  CairnManager& manager = Manager();
  ASSERT_NE(manager.GetData<GameParams>(), nullptr);
  // Stops two frames before a multiple of 120, at remainder 118. The next frame is 119, where the
  // records must still be queued, and the one after has remainder 0 and flushes them.
  while (engine::Time::frameCount() % CairnManager::FramesBetweenFlushes != CairnManager::FramesBetweenFlushes - 2)
    Frame();
  Frame();  // frame 119 of the cycle
  EXPECT_TRUE(manager.Data()->HasQueuedRecords());
  Frame();  // frame 120
  EXPECT_FALSE(manager.Data()->HasQueuedRecords());
}

TEST_F(CairnManagerTest, AWaitForTheRecordsInstallationRunsOnceTheyAreInstalledAndAtOnceAfterwards) {
  CairnManager& manager = Manager(false);
  int early = 0;
  manager.WaitForDataInstallationAndDo([&] { ++early; });
  Frame();
  EXPECT_EQ(early, 0) << "nothing is installed before the start-up";
  // Runs the start-up of the manager created above, which is what installs the records the first
  // callback waits for.
  Manager();
  Frame();
  EXPECT_EQ(early, 1);
  int late = 0;
  manager.WaitForDataInstallationAndDo([&] { ++late; });
  EXPECT_EQ(late, 1) << "installed already: called inside the call";
  Frame();
  // Another frame shows that neither callback is kept and called again.
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 1);
}

TEST(CloudBatches, AreLimitedBySizeWithTheFirstAlwaysIn) {
  // Each number is the whole size of one entry: 6000 gives a value of 5989 characters, plus 10 for
  // the collection and 1 for the key. Sizes must be at least 11, since the subtraction is unsigned
  // and would wrap.
  auto queued = [](std::vector<size_t> sizes) {
    std::vector<CairnStorageWriter::Queued> queue;
    // Collection "PlayerData" (10) and a one-letter key count too.
    for (size_t i = 0; i < sizes.size(); ++i)
      queue.push_back({std::string(1, static_cast<char>('A' + i)), std::string(sizes[i] - 11, 'x'), ""});
    return queue;
  };
  auto keys = [](const std::vector<CairnHttp::WriteStorageObject>& batch) {
    std::string out;
    for (const auto& object : batch) out += *object.Key;
    return out;
  };
  // Two entries make 12000 and fit; the third would bring the batch to 18000, over the limit of
  // 15000.
  EXPECT_EQ(keys(CairnStorageWriter::BuildBatch(queued({6000, 6000, 6000}), 15000)), "AB");
  // The first entry goes in although it exceeds the limit by itself; otherwise it could never
  // leave the queue. Nothing may join it, not even the 12.
  EXPECT_EQ(keys(CairnStorageWriter::BuildBatch(queued({20000, 12}), 15000)), "A") << "alone, but sent";
  // 120 entries of 20 are only 2400 in size, so it is the cap of 100 objects that ends this batch.
  EXPECT_EQ(keys(CairnStorageWriter::BuildBatch(queued(std::vector<size_t>(120, 20)), 15000)).size(), 100u);
  CairnHttp::WriteStorageObject text{std::string("PlayerData"), std::string("K"), std::string("\xC3\xA9\xF0\x9F\x98\x80"),
                                     std::string("v1")};
  // The value is one accented letter (2 bytes in UTF-8, 1 unit) and one emoji (4 bytes, 2 units),
  // so it counts 3. With "v1" the total is 16, where counting bytes would give 19.
  EXPECT_EQ(CairnStorageWriter::CalculateWriteStorageObjectSize(text), 10u + 1 + 3 + 2) << "UTF-16 units";
}

// Runs the manager against a real game server on this machine. SetUp starts the server and
// configures its port before any test calls Manager, so that the start-up signs in there.
class LogOut : public CairnManagerTest {
 protected:
  void SetUp() override {
    CairnManagerTest::SetUp();
    game = std::make_unique<gameserver::testing::TestServer>(gameserver::testing::Backend::Sqlite);
    CairnServer::Configure(
        CairnServer::Environment{"http", "127.0.0.1", game->Server().Port(), game->GetSettings().serverKey});
  }
  void TearDown() override {
    game.reset();
    CairnManagerTest::TearDown();
  }
  // `step`: seconds of the clock a frame; 0 waits for the server in wall time,
  // more lets a server that stopped answering be given up on at the log-out's
  // ten seconds.
  bool LogOutNow(double step) {
    auto task = Manager().LogOutAsync(10);
    // This limit is in wall time, apart from the ten seconds given to LogOutAsync, so a log-out
    // that never completes fails the test instead of looping for ever.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < limit) {
      Frame(step);
      std::this_thread::yield();
    }
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }
  std::unique_ptr<gameserver::testing::TestServer> game;
};

TEST_F(LogOut, KeepsTheDataWhenThePushFails) {
  CairnManager& manager = Manager();
  ASSERT_TRUE(manager.Server().IsUserAuthenticated());
  std::string folder = manager.Data()->Storage().GetFolderPath();
  manager.GetData<GameParams>()->AnalyticsTracking = 6;
  manager.GetData<GameParams>()->Save();
  // The server stops after the save and before the log-out, so the changed record cannot be
  // acknowledged.
  game->Server().Stop();
  // At 0.5 s a frame the ten seconds pass in about 20 frames, without waiting for them in real
  // time.
  EXPECT_FALSE(LogOutNow(0.5));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "GameParams.data"));
  EXPECT_TRUE(engine::Preferences::HasKey(CairnServer::PlayerPrefsLoginStateKey));
  EXPECT_FALSE(CairnManager::ReloadingGame);
}

TEST_F(LogOut, DeletesTheDataAndTheIdentityOnceTheServerHasIt) {
  CairnManager& manager = Manager();
  std::string orvane = manager.OrvaneID();
  // The path and the id are read before the log-out, which removes the folder, and are compared
  // with what is left afterwards.
  std::string folder = manager.Data()->Storage().GetFolderPath();
  manager.GetData<GameParams>()->AnalyticsTracking = 6;
  manager.GetData<GameParams>()->Save();
  EXPECT_TRUE(LogOutNow(0));
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_FALSE(engine::Preferences::HasKey(CairnServer::PlayerPrefsLoginStateKey));
  EXPECT_FALSE(secure.Get(CairnServer::PlayerPrefsTokenKey).has_value());
  // This id outlives the log-out, unlike the login state and the token.
  EXPECT_EQ(engine::Preferences::GetString(CairnManager::OrvaneIdKey), orvane);
}

TEST_F(LogOut, ASharedRecordIsReadFromTheServerAndNeverRegistered) {
  CairnManager& manager = Manager();
  manager.GetData<SharedData>()->Chapter = 4;
  manager.GetData<SharedData>()->Save();
  // The record has to reach the server before it can be read back: the save is sent out, the local
  // write finishes, and the sync settles. Only then does the read below have a Chapter 4 to find.
  manager.SavePendingData();
  CairnStorage::WaitForLocalWrites();
  ASSERT_TRUE(PumpUntil([&] { return manager.IsSyncSettled(); }));
  auto peek = manager.LoadSharedDataAsync(manager.UserId());
  ASSERT_TRUE(PumpUntil([&] { return peek.IsCompleted(); }));
  // The result is moved out of the task, so the test owns this copy. It must be a different object
  // from the manager's own SharedData.
  std::unique_ptr<SharedData> shared = std::move(peek.Result());
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->Chapter, 4);
  EXPECT_NE(shared.get(), manager.GetData<SharedData>());
  // For a user with no shared record the task still completes, with null as its result.
  auto nobody = manager.LoadSharedDataAsync("00000000-0000-0000-0000-000000000000");
  ASSERT_TRUE(PumpUntil([&] { return nobody.IsCompleted(); }));
  EXPECT_EQ(nobody.Result(), nullptr);
}

}  // namespace
}  // namespace data_testing
