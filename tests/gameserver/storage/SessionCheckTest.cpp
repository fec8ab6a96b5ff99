// A read-only request's session check rides with its first statement: a
// revoked session must still see nothing and write nothing, and a statement
// pair that fails must leave its connection fit for the next statement.
#include <gtest/gtest.h>

#include "gameserver/storage/Repository.h"
#include "gameserver/support/TestServer.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;

class SessionCheck : public BackendTest {
 protected:
  // A connection of its own to the server's database; the database outlives it.
  std::unique_ptr<Connection> OpenConnection() {
    const Settings& s = server->GetSettings();
    database = s.UsesPostgres() ? OpenPostgres(s.DatabaseTarget()) : OpenSqlite(s.DatabaseTarget());
    return database->Open();
  }
  std::unique_ptr<Database> database;
};

TEST_P(SessionCheck, AStatementPairAnswersBothOrFailsAndLeavesTheConnectionUsable) {
  auto c = OpenConnection();
  const SqlParams none;
  const std::string one = "SELECT 1", two = "SELECT 2", broken = "SELECT * FROM no_such_table";
  auto [first, second] = c->ExecPair({one, none}, {two, none});
  EXPECT_EQ(first.rows.at(0).Int(0), 1);
  EXPECT_EQ(second.rows.at(0).Int(0), 2);

  for (const auto& [a, b] : {std::pair{broken, two}, std::pair{one, broken}}) {
    EXPECT_THROW(c->ExecPair({a, none}, {b, none}), DatabaseError) << a << " then " << b;
    ASSERT_TRUE(c->Healthy());
    EXPECT_EQ(c->Exec("SELECT 3").rows.at(0).Int(0), 3) << "after " << a << " then " << b;
  }

  // Inside a transaction the pair is part of it.
  c->Begin(true);
  c->Exec("CREATE TABLE pair_in_transaction (n BIGINT)");
  c->Exec("INSERT INTO pair_in_transaction (n) VALUES (7)");
  const std::string count = "SELECT COUNT(*) FROM pair_in_transaction";
  EXPECT_EQ(c->ExecPair({count, none}, {one, none}).first.rows.at(0).Int(0), 1);
  c->Rollback();
  EXPECT_THROW(c->Exec(count), DatabaseError) << "the rollback took the table with it";
}

// A pair whose server goes away mid-way fails at once, never waits for
// answers that cannot come, and the pool is told to open a fresh connection.
TEST_P(SessionCheck, AStatementPairOnALostConnectionFailsAndMarksItBroken) {
  if (GetParam() != Backend::Postgres) GTEST_SKIP() << "only a server across the network can go away";
  auto c = OpenConnection();
  const SqlParams none;
  const std::string one = "SELECT 1";
  // Prepared while the server is there, so the lost pair gets as far as sending.
  c->ExecPair({one, none}, {one, none});
  const std::string pid = c->Exec("SELECT pg_backend_pid()").rows.at(0).Text(0);
  auto killer = database->Open();
  killer->Exec("SELECT pg_terminate_backend($1::integer)", {pid});
  // Gone for certain before the pair is sent (bounded: the server ends a terminated backend at once).
  for (int i = 0; i < 10000; ++i)
    if (killer->Exec("SELECT 1 FROM pg_stat_activity WHERE pid = $1::integer", {pid}).rows.empty()) break;
  EXPECT_THROW(c->ExecPair({one, none}, {one, none}), DatabaseError);
  EXPECT_FALSE(c->Healthy());
}

TEST_P(SessionCheck, ARevokedSessionReadsNothingAndWritesNothing) {
  Repository& repository = server->Server().GetRepository();
  const std::string reader = repository.SignIn({"device", "check-reader"}, true)->accountId;
  const std::string gone = repository.SignIn({"device", "check-gone"}, true)->accountId;
  ASSERT_TRUE(repository.WriteObjects(reader, {{"PlayerData", "Wallet", "7", std::nullopt}}));
  repository.DeleteAccount(gone);
  const std::vector<ObjectId> wallet{{reader, "PlayerData", "Wallet"}};

  {
    DeferredSessionCheck live(repository, reader, 0);
    EXPECT_EQ(repository.ReadObjects(wallet).size(), 1u);
    EXPECT_TRUE(live.Holds());
  }
  {
    DeferredSessionCheck stale(repository, reader, 1);  // a token of an older generation
    repository.ReadObjects(wallet);
    EXPECT_FALSE(stale.Holds());
  }
  {
    DeferredSessionCheck unread(repository, gone, 0);  // no statement carried it
    EXPECT_FALSE(unread.Holds());
  }
  {
    DeferredSessionCheck revoked(repository, gone, 0);
    EXPECT_THROW(repository.WriteObjects(reader, {{"PlayerData", "Wallet", "0", std::nullopt}}), SessionRevoked);
  }
  auto kept = repository.ReadObjects(wallet);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].value, "7");
}

// Over HTTP: what others keep (a board's records) never reaches a revoked
// session, and the revocation is what it hears even for a malformed request.
TEST_P(SessionCheck, ReadingRoutesRefuseARevokedSession) {
  const std::string ranked = server->SignInDevice("check-ranked")["token"];
  ASSERT_EQ(server->Bearer(ranked, "POST", "/v2/leaderboard/record/write", R"({"leaderboard_id":"weekly","score":5})").status,
            200);
  const std::string token = server->SignInDevice("check-deleted")["token"];
  ASSERT_EQ(server->Bearer(token, "GET", "/v2/leaderboard/weekly").status, 200);
  ASSERT_EQ(server->Bearer(token, "POST", "/v2/account/delete").status, 200);

  const std::pair<const char*, const char*> requests[] = {
      {"GET", "/v2/leaderboard/weekly"},
      {"GET", "/v2/leaderboard/player_data/weekly?limit=5&"},
      {"GET", "/v2/leaderboard/weekly?sort_order=sideways&"},
  };
  for (const auto& [method, path] : requests) {
    Reply r = server->Bearer(token, method, path);
    EXPECT_EQ(r.status, 401) << path << ": " << r.body.dump();
    EXPECT_EQ(r.Code(), 16) << path;
    EXPECT_FALSE(r.body.contains("records")) << path;
  }
  for (const char* body : {R"({"object_ids":[{"collection":"PlayerData","key":"Wallet"}]})", R"({"object_ids":7})"})
    EXPECT_EQ(server->Bearer(token, "POST", "/v2/storage", body).Code(), 16) << body;
}

BRASSMOOR_BOTH_BACKENDS(SessionCheck);

}  // namespace
}  // namespace gameserver::testing
