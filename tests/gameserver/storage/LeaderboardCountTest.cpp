// Each board's stored number of records stays equal to the records it holds:
// under racing writers, through the removal of accounts, and in a database an
// earlier server left behind.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <limits>
#include <thread>
#include <vector>

#include "gameserver/storage/Repository.h"
#include "gameserver/support/TestServer.h"
#include "gameserver/testing/PostgresCluster.h"

namespace gameserver::testing {
namespace {

const LeaderboardDefinition kBest{"count-best", true, ScoreOperator::Best, ""};
const LeaderboardDefinition kSet{"count-set", false, ScoreOperator::Set, ""};

// The board's records counted one by one.
int64_t Counted(Connection& c, const std::string& board) {
  return c.Exec("SELECT COUNT(*) FROM leaderboard_records WHERE leaderboard_id = $1", {board}).rows.at(0).Int(0);
}

class LeaderboardCount : public BackendTest {};

TEST_P(LeaderboardCount, RacingWritersLeaveTheStoredCountEqualToTheRecords) {
  Repository& repository = server->Server().GetRepository();
  // Owners every writer scores for, so that first records of one owner race each other.
  std::vector<std::string> shared;
  for (int i = 0; i < 4; ++i)
    shared.push_back(repository.SignIn({"device", "count-shared-" + std::to_string(i)}, true)->accountId);
  constexpr int kWriters = 8, kRounds = 12;
  std::atomic<int> failures{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      try {
        for (int round = 0; round < kRounds; ++round) {
          const std::string device = "count-" + std::to_string(w) + "-" + std::to_string(round);
          const std::string own = repository.SignIn({"device", device}, true)->accountId;
          const std::string& other = shared[static_cast<size_t>(w + round) % shared.size()];
          for (const auto* board : {&kBest, &kSet}) {
            repository.WriteScore(*board, own, round);
            repository.WriteScore(*board, own, round + 1);  // the same record again
            repository.WriteScore(*board, other, w * 100 + round);
          }
          // Records leave one by one, with their account (from both boards), a
          // shared one perhaps already gone or rewritten, and the oldest two at once.
          if (round % 4 == 0) repository.DeleteScore(kBest.id, own);
          else if (round % 4 == 1) repository.DeleteAccount(own);
          else if (round % 4 == 2) repository.DeleteScore(kSet.id, other);
          else repository.StaleOwners(kBest.id, std::numeric_limits<int64_t>::max(), 2, true);
        }
      } catch (const std::exception& e) {
        ADD_FAILURE() << "writer " << w << ": " << e.what();
        ++failures;
      }
    });
  for (auto& writer : writers) writer.join();
  ASSERT_EQ(failures, 0);

  const Settings& s = server->GetSettings();
  auto database = s.UsesPostgres() ? OpenPostgres(s.DatabaseTarget()) : OpenSqlite(s.DatabaseTarget());
  auto c = database->Open();
  for (const auto* board : {&kBest, &kSet}) {
    const int64_t records = Counted(*c, board->id);
    EXPECT_GT(records, 0) << board->id;
    EXPECT_EQ(repository.CountScores(board->id), records) << board->id;
    EXPECT_EQ(repository.ListScores(*board, 1, 0, false).total, records) << board->id;
  }
  EXPECT_EQ(repository.CountScores("count-never-written"), 0);
}

BRASSMOOR_BOTH_BACKENDS(LeaderboardCount);

// A database of its own, not yet migrated, on either backend.
class LeaderboardCountMigration : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    std::string whyNot;
    std::unique_ptr<Database> database;
    if (GetParam() == Backend::Sqlite) {
      char pattern[] = "/tmp/brassmoor-count-test-XXXXXX";
      folder = ::mkdtemp(pattern);
      database = OpenSqlite(folder + "/old.db");
    } else if (PostgresCluster* cluster = PostgresCluster::Shared(&whyNot)) {
      database = OpenPostgres(cluster->NewDatabase());
    }
    BRASSMOOR_REQUIRE_BACKEND(database != nullptr, whyNot);
    pool = std::make_unique<ConnectionPool>(std::move(database), 2);
    repository = std::make_unique<Repository>(*pool);
  }
  void TearDown() override {
    repository.reset();
    pool.reset();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  std::unique_ptr<ConnectionPool> pool;
  std::unique_ptr<Repository> repository;
};

TEST_P(LeaderboardCountMigration, BoardsWithRecordsBeforeTheCountGetTheirCount) {
  repository->Migrate(3);  // the schema before boards kept a count
  std::vector<std::string> owners;
  for (int i = 0; i < 5; ++i) {
    owners.push_back(repository->SignIn({"device", "old-" + std::to_string(i)}, true)->accountId);
    repository->WriteScore(kBest, owners.back(), i);
    if (i % 2 == 0) repository->WriteScore(kSet, owners.back(), i);
  }

  repository->Migrate();
  EXPECT_EQ(repository->CountScores(kBest.id), 5);
  EXPECT_EQ(repository->CountScores(kSet.id), 3);
  repository->Migrate();  // a second start migrates nothing more
  EXPECT_EQ(repository->CountScores(kBest.id), 5);

  // From here on the count follows every change.
  repository->WriteScore(kBest, repository->SignIn({"device", "new"}, true)->accountId, 9);
  repository->DeleteAccount(owners[0]);
  EXPECT_EQ(repository->CountScores(kBest.id), 5);
  EXPECT_EQ(repository->CountScores(kSet.id), 2);
  auto c = pool->Acquire();
  EXPECT_EQ(Counted(*c, kBest.id), 5);
}

BRASSMOOR_BOTH_BACKENDS(LeaderboardCountMigration);

}  // namespace
}  // namespace gameserver::testing
