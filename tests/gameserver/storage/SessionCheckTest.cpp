// A request's session check rides with its first statement: a revoked session
// must still see nothing and write nothing, and statements sent together that
// fail must leave their connection fit for the next statement.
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

TEST_P(SessionCheck, StatementsSentTogetherAnswerEachOrFailAndLeaveTheConnectionUsable) {
  auto c = OpenConnection();
  const SqlParams none;
  const std::string one = "SELECT 1", two = "SELECT 2", broken = "SELECT * FROM no_such_table";
  auto results = c->ExecAll({{one, none}, {two, none}});
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].rows.at(0).Int(0), 1);
  EXPECT_EQ(results[1].rows.at(0).Int(0), 2);

  for (const auto& [a, b] : {std::pair{broken, two}, std::pair{one, broken}}) {
    EXPECT_THROW(c->ExecAll({{a, none}, {b, none}}), DatabaseError) << a << " then " << b;
    ASSERT_TRUE(c->Healthy());
    EXPECT_EQ(c->Exec("SELECT 3").rows.at(0).Int(0), 3) << "after " << a << " then " << b;
  }

  // Inside a transaction they are part of it, and the rollback undoes them.
  c->Exec("CREATE TABLE sent_in_transaction (n BIGINT)");
  const std::string insert = "INSERT INTO sent_in_transaction (n) VALUES (7)",
                    count = "SELECT COUNT(*) FROM sent_in_transaction";
  c->Begin(true);
  results = c->ExecAll({{insert, none}, {insert, none}, {count, none}});
  EXPECT_EQ(results.at(1).affected, 1);
  EXPECT_EQ(results.at(2).rows.at(0).Int(0), 2);
  c->Rollback();
  EXPECT_EQ(c->Exec(count).rows.at(0).Int(0), 0);

  // A failure inside a transaction leaves it to the rollback, and the connection fit for the next one.
  c->Begin(true);
  EXPECT_THROW(c->ExecAll({{insert, none}, {broken, none}}), DatabaseError);
  c->Rollback();
  EXPECT_EQ(c->Exec(count).rows.at(0).Int(0), 0);
  {
    Transaction kept(*c, true);
    c->ExecAll({{insert, none}});
    kept.Commit();
  }
  EXPECT_EQ(c->Exec(count).rows.at(0).Int(0), 1);
  {
    Transaction empty(*c, true);  // nothing sent, nothing to keep
    empty.Commit();
  }
  EXPECT_EQ(c->Exec(count).rows.at(0).Int(0), 1);
}

// Statements whose server goes away mid-way fail at once, never wait for
// answers that cannot come, and the pool is told to open a fresh connection.
TEST_P(SessionCheck, StatementsSentTogetherOnALostConnectionFailAndMarkItBroken) {
  if (GetParam() != Backend::Postgres) GTEST_SKIP() << "only a server across the network can go away";
  auto c = OpenConnection();
  const SqlParams none;
  const std::string one = "SELECT 1";
  // Prepared while the server is there, so the lost statements get as far as sending.
  c->ExecAll({{one, none}, {one, none}});
  const std::string pid = c->Exec("SELECT pg_backend_pid()").rows.at(0).Text(0);
  auto killer = database->Open();
  killer->Exec("SELECT pg_terminate_backend($1::integer)", {pid});
  // Gone for certain before the pair is sent (bounded: the server ends a terminated backend at once).
  for (int i = 0; i < 10000; ++i)
    if (killer->Exec("SELECT 1 FROM pg_stat_activity WHERE pid = $1::integer", {pid}).rows.empty()) break;
  EXPECT_THROW(c->ExecAll({{one, none}, {one, none}}), DatabaseError);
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
    EXPECT_EQ(repository.ReadObjects(wallet, INT64_MAX)->size(), 1u);
    EXPECT_TRUE(live.Holds());
  }
  {
    DeferredSessionCheck stale(repository, reader, 1);  // a token of an older generation
    EXPECT_TRUE(repository.ReadObjects(wallet, INT64_MAX));
    EXPECT_FALSE(stale.Holds());
  }
  {
    DeferredSessionCheck unread(repository, gone, 0);  // no statement carried it
    EXPECT_FALSE(unread.Holds());
  }
  {
    DeferredSessionCheck revoked(repository, gone, 0);
    EXPECT_THROW(repository.WriteObjects(reader, {{"PlayerData", "Wallet", "0", std::nullopt}}), SessionRevoked);
    EXPECT_FALSE(revoked.Holds());
  }
  {
    DeferredSessionCheck readFirst(repository, gone, 0);  // a read carries the check, then the request writes
    EXPECT_TRUE(repository.ReadObjects(wallet, INT64_MAX));
    EXPECT_THROW(repository.WriteObjects(reader, {{"PlayerData", "Wallet", "1", std::nullopt}}), SessionRevoked);
  }
  {
    DeferredSessionCheck writing(repository, reader, 0);  // carried by the write's own transaction
    EXPECT_TRUE(repository.WriteObjects(reader, {{"PlayerData", "Spare", "2", std::nullopt}}));
    EXPECT_TRUE(writing.Holds());
  }
  {
    // A write that fails with the check in its transaction is the database's failure when the session holds.
    DeferredSessionCheck failing(repository, reader, 0);
    EXPECT_THROW(repository.WriteObjects(gone, {{"PlayerData", "Orphan", "3", std::nullopt}}), DatabaseError);
    EXPECT_TRUE(failing.Holds());
  }
  auto kept = repository.ReadObjects(wallet, INT64_MAX).value();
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

// The writing routes whose check travels with their first statement: a
// revoked session writes nothing, and a live one writes as before.
TEST_P(SessionCheck, WritingRoutesRefuseARevokedSessionAndWriteNothing) {
  const std::string live = server->SignInDevice("check-writer")["token"];
  const json deleted = server->SignInDevice("check-deleted-writer");
  ASSERT_EQ(server->Bearer(deleted["token"], "POST", "/v2/account/delete").status, 200);
  const std::pair<const char*, const char*> writes[] = {
      {"/v2/storage", R"({"objects":[{"collection":"PlayerData","key":"Wallet","value":"1"}]})"},
      {"/v2/storage/delete", R"({"object_ids":[{"collection":"PlayerData","key":"Wallet"}]})"},
  };
  for (const auto& [path, body] : writes) {
    EXPECT_EQ(server->Bearer(deleted["token"], "PUT", path, body).Code(), 16) << path;
    EXPECT_EQ(server->Bearer(live, "PUT", path, body).status, 200) << path;
  }
  Reply score = server->Bearer(deleted["token"], "POST", "/v2/leaderboard/record/write",
                               R"({"leaderboard_id":"weekly","score":5})");
  EXPECT_EQ(score.Code(), 16) << score.body.dump();
  EXPECT_EQ(server->Server().GetRepository().CountScores("weekly"), 0);
  EXPECT_FALSE(server->Server().GetRepository().FindAccount(deleted["user_id"]));
}

BRASSMOOR_BOTH_BACKENDS(SessionCheck);

}  // namespace
}  // namespace gameserver::testing
