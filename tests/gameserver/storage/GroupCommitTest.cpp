#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "gameserver/storage/Repository.h"

namespace gameserver::testing {
namespace {

namespace fs = std::filesystem;

// SQLite writers that queue while a commit is in flight share the next one.
// Each write of such a group must behave as if it had committed alone.
class GroupCommit : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/brassmoor-group-commit-XXXXXX";
    folder = ::mkdtemp(pattern);
    pool = std::make_unique<ConnectionPool>(OpenSqlite(folder + "/test.db"), 18);
    repository = std::make_unique<Repository>(*pool);
    repository->Migrate();
    owner = repository->SignIn({"device", "group-commit"}, true)->accountId;
  }
  void TearDown() override {
    repository.reset();
    pool.reset();
    fs::remove_all(folder);
  }

  // Runs `writes` as one group: a first write holds the commit in flight
  // until all of them have queued behind it.
  void RunAsOneGroup(const std::vector<std::function<void()>>& writes) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false, holding = false;
    std::thread holder([&] {
      repository->ModifyDocument("hold", "commit", [&](const std::optional<std::string>&) {
        std::unique_lock lock(mutex);
        holding = true;
        released.notify_all();
        released.wait(lock, [&] { return release; });
        return std::string("held");
      }, std::nullopt);
    });
    {
      std::unique_lock lock(mutex);
      released.wait(lock, [&] { return holding; });
    }
    std::vector<std::thread> writers;
    for (const auto& write : writes) writers.emplace_back(write);
    while (pool->QueuedWrites() < writes.size()) std::this_thread::yield();
    {
      std::lock_guard lock(mutex);
      release = true;
    }
    released.notify_all();
    holder.join();
    for (auto& w : writers) w.join();
  }

  std::optional<std::string> Stored(const std::string& key) {
    auto objects = repository->ReadObjects({{owner, "PlayerData", key}}, INT64_MAX).value();
    if (objects.empty()) return std::nullopt;
    return objects[0].value;
  }

  std::string folder, owner;
  std::unique_ptr<ConnectionPool> pool;
  std::unique_ptr<Repository> repository;
};

// Writers that saw the same version, in one group: the first wins and the
// others are refused whole, their earlier objects undone with them; a write
// that fails outright (an owner that does not exist) fails alone; an
// unrelated write of the same group is kept.
TEST_F(GroupCommit, EachWriteOfAGroupKeepsItsOwnOutcome) {
  const std::string base = repository->WriteObjects(owner, {{"PlayerData", "Wallet", "start", ""}})->at(0).version;
  constexpr int kRacers = 6;
  std::atomic<int> wins{0}, refusals{0};
  std::vector<std::string> winner(kRacers);
  std::atomic<bool> strangerFailed{false}, otherKept{false};
  std::vector<std::function<void()>> writes;
  for (int i = 0; i < kRacers; ++i)
    writes.push_back([&, i] {
      const std::string mine = "racer " + std::to_string(i);
      auto acks = repository->WriteObjects(
          owner, {{"PlayerData", "Own" + std::to_string(i), mine, std::nullopt}, {"PlayerData", "Wallet", mine, base}});
      if (acks) {
        ++wins;
        winner[i] = mine;
      } else {
        ++refusals;
      }
    });
  writes.push_back([&] {
    try {
      repository->WriteObjects("no-such-account", {{"PlayerData", "Ghost", "x", std::nullopt}});
    } catch (const DatabaseError&) {
      strangerFailed = true;
    }
  });
  writes.push_back([&] { otherKept = repository->WriteObjects(owner, {{"PlayerData", "Other", "kept", ""}}).has_value(); });
  RunAsOneGroup(writes);

  EXPECT_EQ(wins.load(), 1);
  EXPECT_EQ(refusals.load(), kRacers - 1);
  EXPECT_TRUE(strangerFailed);
  EXPECT_TRUE(otherKept);
  const std::string stored = Stored("Wallet").value_or("");
  int kept = -1;
  for (int i = 0; i < kRacers; ++i)
    if (winner[i] == stored) kept = i;
  ASSERT_GE(kept, 0) << stored;
  for (int i = 0; i < kRacers; ++i)
    EXPECT_EQ(Stored("Own" + std::to_string(i)).has_value(), i == kept) << "racer " << i;
  EXPECT_EQ(Stored("Other"), "kept");
  EXPECT_EQ(repository->GetDocument("hold", "commit"), "held");
}

// Changes of one document queued in one group each see the one before.
TEST_F(GroupCommit, ChangesOfOneDocumentInAGroupSeeEachOther) {
  constexpr int kChanges = 8;
  std::vector<std::function<void()>> writes(kChanges, [&] {
    repository->ModifyDocument("group", "counter",
                               [](const std::optional<std::string>& stored) { return stored.value_or("") + "x"; },
                               std::nullopt);
  });
  RunAsOneGroup(writes);
  EXPECT_EQ(repository->GetDocument("group", "counter"), std::string(kChanges, 'x'));
}

}  // namespace
}  // namespace gameserver::testing
