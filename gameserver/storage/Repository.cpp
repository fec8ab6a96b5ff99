#include "gameserver/storage/Repository.h"

#include <algorithm>
#include <array>

#include "gameserver/auth/Crypto.h"
#include "gameserver/auth/TokenService.h"

namespace gameserver {
namespace {

// A document written or replaced whole, by key.
const std::string kPutDocument =
    "INSERT INTO documents (scope, doc_key, value, owner_id) VALUES ($1, $2, $3, $4)"
    " ON CONFLICT (scope, doc_key) DO UPDATE SET value = excluded.value, owner_id = excluded.owner_id";

// One statement of a schema step, run on both backends unless it names the one it is for.
struct SchemaStatement {
  SchemaStatement(const char* both) : sql(both) {}  // NOLINT: the steps are lists of plain statements
  SchemaStatement(Dialect only, const char* text) : sql(text), dialect(only) {}
  const char* sql;
  std::optional<Dialect> dialect;
};

// Schema steps, applied in order; the schema_version table records how many ran.
// Never edit a step that has shipped: add the next one.
const std::vector<std::vector<SchemaStatement>>& Migrations() {
  static const std::vector<std::vector<SchemaStatement>> steps = {{
      "CREATE TABLE accounts (id TEXT PRIMARY KEY, display_name TEXT, avatar_url TEXT, create_time BIGINT NOT NULL,"
      " update_time BIGINT NOT NULL, token_generation BIGINT NOT NULL, verify_time BIGINT)",
      "CREATE TABLE identities (provider TEXT NOT NULL, subject TEXT NOT NULL,"
      " account_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, secret TEXT,"
      " PRIMARY KEY (provider, subject))",
      "CREATE INDEX identities_account ON identities (account_id)",
      "CREATE TABLE storage (owner_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
      " collection TEXT NOT NULL, object_key TEXT NOT NULL, value TEXT NOT NULL, version TEXT NOT NULL,"
      " update_time_us BIGINT NOT NULL, PRIMARY KEY (owner_id, collection, object_key))",
      "CREATE TABLE leaderboards (id TEXT PRIMARY KEY, descending BIGINT NOT NULL, operator BIGINT NOT NULL,"
      " title TEXT NOT NULL)",
      "CREATE TABLE leaderboard_records (leaderboard_id TEXT NOT NULL,"
      " owner_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, score BIGINT NOT NULL,"
      " update_time_us BIGINT NOT NULL, PRIMARY KEY (leaderboard_id, owner_id))",
      "CREATE INDEX leaderboard_rank ON leaderboard_records (leaderboard_id, score, update_time_us, owner_id)",
      "CREATE TABLE profiles (owner_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,"
      " display_name TEXT, avatar_id TEXT, avatar_url TEXT, country_code TEXT, frame_id TEXT)",
      "CREATE TABLE login_codes (email TEXT NOT NULL, purpose TEXT NOT NULL, code_hash TEXT NOT NULL,"
      " expires_at BIGINT NOT NULL, attempts_left BIGINT NOT NULL,"
      " account_id TEXT REFERENCES accounts(id) ON DELETE CASCADE, PRIMARY KEY (email, purpose))",
      "CREATE TABLE documents (scope TEXT NOT NULL, doc_key TEXT NOT NULL, value TEXT NOT NULL,"
      " PRIMARY KEY (scope, doc_key))",
  }, {
      // A player's own documents go with the account.
      "ALTER TABLE documents ADD COLUMN owner_id TEXT REFERENCES accounts(id) ON DELETE CASCADE",
  }, {
      // Counters of the abuse limits, shared by every server on the database.
      "CREATE TABLE rate_limits (limit_key TEXT PRIMARY KEY, window_end BIGINT NOT NULL, hits BIGINT NOT NULL)",
      "CREATE INDEX rate_limits_window ON rate_limits (window_end)",
      // The ranking order of boards where a higher score is better.
      "CREATE INDEX leaderboard_rank_desc ON leaderboard_records (leaderboard_id, score DESC, update_time_us, owner_id)",
  }, {
      // Each board's number of records, so that a page need not count the board.
      // The database keeps it on every insert and delete, an account's removal
      // cascading its records away included, in the transaction of the change.
      "CREATE TABLE leaderboard_counts (leaderboard_id TEXT PRIMARY KEY, records BIGINT NOT NULL)",
      {Dialect::Sqlite,
       "CREATE TRIGGER leaderboard_record_added AFTER INSERT ON leaderboard_records BEGIN"
       " INSERT INTO leaderboard_counts (leaderboard_id, records) VALUES (NEW.leaderboard_id, 1)"
       " ON CONFLICT (leaderboard_id) DO UPDATE SET records = records + 1; END"},
      {Dialect::Sqlite,
       "CREATE TRIGGER leaderboard_record_removed AFTER DELETE ON leaderboard_records BEGIN"
       " UPDATE leaderboard_counts SET records = records - 1 WHERE leaderboard_id = OLD.leaderboard_id; END"},
      {Dialect::Postgres,
       "CREATE FUNCTION leaderboard_count_change() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
       " IF TG_OP = 'INSERT' THEN"
       " INSERT INTO leaderboard_counts (leaderboard_id, records) VALUES (NEW.leaderboard_id, 1)"
       " ON CONFLICT (leaderboard_id) DO UPDATE SET records = leaderboard_counts.records + 1;"
       " ELSE UPDATE leaderboard_counts SET records = records - 1 WHERE leaderboard_id = OLD.leaderboard_id;"
       " END IF; RETURN NULL; END $$"},
      {Dialect::Postgres,
       "CREATE TRIGGER leaderboard_count_change AFTER INSERT OR DELETE ON leaderboard_records"
       " FOR EACH ROW EXECUTE FUNCTION leaderboard_count_change()"},
      // The boards that already have records. After the triggers: on PostgreSQL
      // creating a trigger holds off the table's writers until the commit, so no
      // record can enter unseen by both this count and the triggers.
      "INSERT INTO leaderboard_counts (leaderboard_id, records)"
      " SELECT leaderboard_id, COUNT(*) FROM leaderboard_records GROUP BY leaderboard_id",
      // Removing an account removes its records through this, not by reading every board.
      "CREATE INDEX leaderboard_records_owner ON leaderboard_records (owner_id)",
  }};
  return steps;
}

// A random (version 4) UUID in the usual 8-4-4-4-12 form.
std::string NewUserId() {
  std::string hex = crypto::RandomHex(16);
  hex[12] = '4';
  hex[16] = "89ab"[(hex[16] - (hex[16] >= 'a' ? 'a' - 10 : '0')) & 3];
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

SqlValue Opt(const std::optional<std::string>& v) { return v ? SqlValue(*v) : SqlValue(nullptr); }

bool IsSignInProvider(const std::string& provider) { return provider != "orvane"; }

// Statement pieces chosen by the board's direction, never from request input.
const char* BetterThan(bool descending) {
  return descending ? "(score > $2 OR (score = $2 AND (update_time_us < $3 OR (update_time_us = $3 AND owner_id < $4))))"
                    : "(score < $2 OR (score = $2 AND (update_time_us < $3 OR (update_time_us = $3 AND owner_id < $4))))";
}
// A board's ranking order, best first, is one index read in one direction
// (leaderboard_rank_desc or leaderboard_rank); a reversed page reads the same
// index backwards, so its ranks are exactly those of the forward order.
const char* RankingOrder(bool descending, bool reversed) {
  if (descending)
    return reversed ? "r.score ASC, r.update_time_us DESC, r.owner_id DESC"
                    : "r.score DESC, r.update_time_us ASC, r.owner_id ASC";
  return reversed ? "r.score DESC, r.update_time_us DESC, r.owner_id DESC"
                  : "r.score ASC, r.update_time_us ASC, r.owner_id ASC";
}

// The owner's profile comes along, its name falling back to the account's.
constexpr const char* kRecordColumns =
    "r.owner_id, r.score, r.update_time_us, COALESCE(p.display_name, a.display_name), p.avatar_id, p.avatar_url,"
    " p.country_code, p.frame_id";
constexpr const char* kRecordSource =
    " FROM leaderboard_records r LEFT JOIN profiles p ON p.owner_id = r.owner_id LEFT JOIN accounts a ON a.id = r.owner_id";
const std::string kTokenGeneration = "SELECT token_generation FROM accounts WHERE id = $1";
// A board's size as stored beside it; a board that never had a record has no row.
constexpr const char* kCountScores =
    "SELECT COALESCE((SELECT records FROM leaderboard_counts WHERE leaderboard_id = $1), 0)";

// The record of owner $2 on board $1.
std::string OwnRecordSql() {
  return std::string("SELECT ") + kRecordColumns + kRecordSource + " WHERE r.leaderboard_id = $1 AND r.owner_id = $2";
}

// The record of a row of kRecordColumns, its texts moved out of the row.
RankedRecord TakeRecord(SqlRow& row) {
  RankedRecord record;
  record.owner = row.Take(0);
  record.score = row.Int(1);
  auto cell = [&](size_t i) { return std::move(row.cells.at(i)); };
  record.profile = {cell(3), cell(4), cell(5), cell(6), cell(7)};
  return record;
}

// A page of a board in ranking order (`reversed`: from the worst), with the
// board's count riding along: one round trip, and one snapshot, so the ranks
// of a reversed page, counted down from it, fit the page.
const std::string& PageSql(bool descending, bool reversed) {
  static const auto texts = [] {
    std::array<std::string, 4> all;
    for (bool d : {false, true})
      for (bool r : {false, true})
        all[d * 2 + r] = std::string("SELECT ") + kRecordColumns + ", (" + kCountScores + ")" + kRecordSource +
                         " WHERE r.leaderboard_id = $1 ORDER BY " + RankingOrder(d, r) + " LIMIT $2 OFFSET $3";
    return all;
  }();
  return texts[descending * 2 + reversed];
}

int64_t RankOf(Connection& c, const LeaderboardDefinition& board, const std::string& owner, int64_t score,
               int64_t updateMicros) {
  auto r = c.Exec(std::string("SELECT COUNT(*) FROM leaderboard_records WHERE leaderboard_id = $1 AND ") +
                      BetterThan(board.descending),
                  {board.id, score, updateMicros, owner});
  return r.rows.at(0).Int(0) + 1;
}

// On PostgreSQL, the row locks of an account's removal, taken in the order
// every writer takes them: the account, its records by board, then those
// boards' counts by board. A score write locks its record before the count
// (and the account's key, checked before the count trigger runs, before both),
// so no two writers wait for each other in a circle, which would fail one of
// them. SQLite lets one writer in at a time.
void LockAccountForRemoval(Connection& c, const std::string& accountId) {
  if (c.Kind() != Dialect::Postgres) return;
  c.Exec("SELECT id FROM accounts WHERE id = $1 FOR UPDATE", {accountId});
  c.Exec("SELECT leaderboard_id FROM leaderboard_records WHERE owner_id = $1 ORDER BY leaderboard_id FOR UPDATE",
         {accountId});
  c.Exec("SELECT records FROM leaderboard_counts WHERE leaderboard_id IN"
         " (SELECT leaderboard_id FROM leaderboard_records WHERE owner_id = $1) ORDER BY leaderboard_id FOR UPDATE",
         {accountId});
}

bool SameGeneration(const SqlResult& found, int64_t generation) {
  return !found.rows.empty() && found.rows[0].Int(0) == generation;
}

// The session check of the request this thread runs; a request runs on one thread from its check to its answer.
thread_local DeferredSessionCheck* activeCheck = nullptr;

}  // namespace

DeferredSessionCheck::DeferredSessionCheck(Repository& repository, std::string userId, int64_t generation)
    : repository_(repository), userId_(std::move(userId)), generation_(generation) {
  activeCheck = this;
}

DeferredSessionCheck::~DeferredSessionCheck() {
  if (activeCheck == this) activeCheck = nullptr;
}

bool DeferredSessionCheck::Holds() {
  if (!holds_) holds_ = SameGeneration(repository_.pool_.Acquire()->Exec(kTokenGeneration, {userId_}), generation_);
  return *holds_;
}

std::vector<SqlResult> DeferredSessionCheck::Carried(Connection& c, const std::vector<SqlStatement>& statements) {
  const SqlParams checkParams{userId_};
  std::vector<SqlStatement> all;
  all.reserve(statements.size() + 1);
  all.push_back({kTokenGeneration, checkParams});
  for (const auto& statement : statements) all.push_back(statement);
  auto results = c.ExecAll(all);
  holds_ = SameGeneration(results.front(), generation_);
  results.erase(results.begin());
  return results;
}

// The check goes out with the first statements of the write and is answered
// before their results are used; when it fails, SessionRevoked undoes them
// with the transaction. Afterwards every statement goes straight through.
class DeferredSessionCheck::Carrier final : public Connection {
 public:
  Carrier(Connection& connection, DeferredSessionCheck& check) : connection_(connection), check_(check) {}

  SqlResult Exec(const std::string& sql, const SqlParams& params) override {
    if (check_.holds_) return connection_.Exec(sql, params);
    return std::move(ExecAll({{sql, params}}).front());
  }
  std::vector<SqlResult> ExecAll(const std::vector<SqlStatement>& statements) override {
    if (check_.holds_) return connection_.ExecAll(statements);
    auto results = check_.Carried(connection_, statements);
    if (!*check_.holds_) throw SessionRevoked();
    return results;
  }
  void Begin(bool write) override { connection_.Begin(write); }
  void Commit() override { connection_.Commit(); }
  void Rollback() override { connection_.Rollback(); }
  Dialect Kind() const override { return connection_.Kind(); }
  bool Healthy() const override { return connection_.Healthy(); }

 private:
  Connection& connection_;
  DeferredSessionCheck& check_;
};

SqlResult Repository::Read(Connection& c, const std::string& sql, const SqlParams& params) {
  DeferredSessionCheck* check = activeCheck;
  if (!check || check->holds_) return c.Exec(sql, params);
  return std::move(check->Carried(c, {{sql, params}}).front());
}

bool Repository::Write(const std::function<bool(Connection&)>& work) {
  DeferredSessionCheck* check = activeCheck;
  if (check && check->holds_ && !*check->holds_) throw SessionRevoked();
  if (!check || check->holds_) return pool_.Write(work);
  try {
    // The check and the write's first statements go out together (one round
    // trip on PostgreSQL), in the write's transaction: no revocation slips in between.
    return pool_.Write([&](Connection& c) {
      DeferredSessionCheck::Carrier carrier(c, *check);
      return work(carrier);
    });
  } catch (const DatabaseError&) {
    // A statement sent with the check failed before the check's answer was
    // kept (a deleted account's objects break their key): the check alone
    // tells a revoked session from a failing database.
    if (!check->Holds()) throw SessionRevoked();
    throw;
  }
}

void Repository::Migrate(std::optional<size_t> upTo) {
  auto c = pool_.Acquire();
  Transaction tx(*c, true);
  // Several servers sharing one PostgreSQL may start together: one migrates, the others wait.
  if (c->Kind() == Dialect::Postgres) c->Exec("SELECT pg_advisory_xact_lock(7350)");
  c->Exec("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
  auto rows = c->Exec("SELECT MAX(version) FROM schema_version").rows;
  int64_t current = rows.empty() || rows[0].IsNull(0) ? 0 : rows[0].Int(0);
  const auto& steps = Migrations();
  if (current > static_cast<int64_t>(steps.size()))
    throw DatabaseError("the database schema (version " + std::to_string(current) +
                        ") is newer than this server knows; refusing to run against it");
  for (size_t i = static_cast<size_t>(current); i < std::min(upTo.value_or(steps.size()), steps.size()); ++i) {
    for (const auto& statement : steps[i])
      if (!statement.dialect || statement.dialect == c->Kind()) c->Exec(statement.sql);
    c->Exec("INSERT INTO schema_version (version) VALUES ($1)", {static_cast<int64_t>(i + 1)});
  }
  tx.Commit();
}

SqlResult Repository::WriteStatement(const std::string& sql, const SqlParams& params) {
  SqlResult result;
  Write([&](Connection& c) {
    result = c.Exec(sql, params);
    return true;
  });
  return result;
}

bool Repository::Ping() {
  try {
    auto c = pool_.Acquire();
    return !c->Exec("SELECT 1").rows.empty();
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<AccountRow> Repository::FindAccount(const std::string& id) {
  auto c = pool_.Acquire();
  auto rows = Read(*c,
                   "SELECT id, display_name, avatar_url, create_time, update_time, token_generation, verify_time"
                   " FROM accounts WHERE id = $1",
                   {id})
                  .rows;
  if (rows.empty()) return std::nullopt;
  const SqlRow& r = rows[0];
  AccountRow a{r.Text(0), r.cells[1], r.cells[2], r.Int(3), r.Int(4), r.Int(5), std::nullopt};
  if (!r.IsNull(6)) a.verifyTime = r.Int(6);
  return a;
}

std::optional<int64_t> Repository::TokenGeneration(const std::string& id) {
  auto c = pool_.Acquire();
  auto rows = Read(*c, kTokenGeneration, {id}).rows;
  if (rows.empty()) return std::nullopt;
  return rows[0].Int(0);
}

std::optional<SignInResult> Repository::SignIn(const Identity& identity, bool create,
                                               const std::optional<std::string>& secret,
                                               const std::optional<AccountDocument>& document) {
  static const std::string kNewAccount =
      "INSERT INTO accounts (id, create_time, update_time, token_generation) VALUES ($1, $2, $2, 0)";
  static const std::string kNewIdentity =
      "INSERT INTO identities (provider, subject, account_id, secret) VALUES ($1, $2, $3, $4)"
      " ON CONFLICT (provider, subject) DO NOTHING";
  // Two first sign-ins of one identity may race; the loser finds the winner's account on its second pass.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::optional<SignInResult> result;
    bool lost = false;
    Write([&](Connection& c) {
      auto found = c.Exec(
                        "SELECT a.id, a.token_generation FROM identities i JOIN accounts a ON a.id = i.account_id"
                        " WHERE i.provider = $1 AND i.subject = $2",
                        {identity.provider, identity.subject})
                       .rows;
      // What the sign-in writes goes out in one go: one round trip on PostgreSQL.
      std::vector<SqlStatement> writes;
      SqlParams account, held, stored;
      if (!found.empty()) {
        result = SignInResult{found[0].Text(0), found[0].Int(1), false};
      } else if (create) {
        result = SignInResult{NewUserId(), 0, true};
        account = {result->accountId, UnixNow()};
        held = {identity.provider, identity.subject, result->accountId, Opt(secret)};
        writes.push_back({kNewAccount, account});
        writes.push_back({kNewIdentity, held});
      }
      if (!result) return false;
      if (document) {
        stored = {document->scope, result->accountId, document->value, result->accountId};
        writes.push_back({kPutDocument, stored});
      }
      auto written = c.ExecAll(writes);
      lost = result->created && written[1].affected != 1;
      return !writes.empty() && !lost;
    });
    if (!lost) return result;
  }
  throw DatabaseError("sign-in kept racing with another writer");
}

std::optional<std::string> Repository::IdentitySecret(const Identity& identity) {
  auto c = pool_.Acquire();
  auto rows = Read(*c, "SELECT secret FROM identities WHERE provider = $1 AND subject = $2",
                   {identity.provider, identity.subject})
                  .rows;
  if (rows.empty()) return std::nullopt;
  return rows[0].cells[0];
}

LinkOutcome Repository::Link(const std::string& accountId, const Identity& identity,
                             const std::optional<std::string>& secret) {
  bool linked = Write([&](Connection& c) {
    auto owner = c.Exec("SELECT account_id FROM identities WHERE provider = $1 AND subject = $2",
                        {identity.provider, identity.subject})
                     .rows;
    if (!owner.empty() && owner[0].Text(0) != accountId) return false;
    // One identity per provider, devices and publisher ids excepted: a new one replaces the old.
    if (identity.provider != "device" && identity.provider != "orvane")
      c.Exec("DELETE FROM identities WHERE account_id = $1 AND provider = $2 AND subject <> $3",
             {accountId, identity.provider, identity.subject});
    auto written = c.Exec(
        "INSERT INTO identities (provider, subject, account_id, secret) VALUES ($1, $2, $3, $4)"
        " ON CONFLICT (provider, subject) DO UPDATE SET secret = COALESCE(excluded.secret, identities.secret)"
        " WHERE identities.account_id = $3",
        {identity.provider, identity.subject, accountId, Opt(secret)});
    if (written.affected != 1) return false;  // taken by another account meanwhile
    c.Exec("UPDATE accounts SET update_time = $2 WHERE id = $1", {accountId, UnixNow()});
    return true;
  });
  return linked ? LinkOutcome::Linked : LinkOutcome::OwnedByOther;
}

UnlinkOutcome Repository::Unlink(const std::string& accountId, const Identity& identity) {
  UnlinkOutcome outcome = UnlinkOutcome::Unlinked;
  Write([&](Connection& c) {
    auto matched = c.Exec(
                        "SELECT COUNT(*) FROM identities WHERE account_id = $1 AND provider = $2"
                        " AND ($3 = '' OR subject = $3)",
                        {accountId, identity.provider, identity.subject})
                       .rows[0]
                       .Int(0);
    if (matched == 0)
      outcome = UnlinkOutcome::NotLinked;
    else if (IsSignInProvider(identity.provider)) {
      auto total = c.Exec("SELECT COUNT(*) FROM identities WHERE account_id = $1 AND provider <> 'orvane'", {accountId})
                       .rows[0]
                       .Int(0);
      // The account must keep a way in, or nobody could ever sign in to it again.
      if (total - matched < 1) outcome = UnlinkOutcome::LastIdentity;
    }
    if (outcome != UnlinkOutcome::Unlinked) return false;
    c.Exec("DELETE FROM identities WHERE account_id = $1 AND provider = $2 AND ($3 = '' OR subject = $3)",
           {accountId, identity.provider, identity.subject});
    c.Exec("UPDATE accounts SET update_time = $2 WHERE id = $1", {accountId, UnixNow()});
    return true;
  });
  return outcome;
}

std::vector<Identity> Repository::Identities(const std::string& accountId) {
  auto c = pool_.Acquire();
  std::vector<Identity> out;
  for (const auto& row :
       Read(*c, "SELECT provider, subject FROM identities WHERE account_id = $1 ORDER BY provider, subject",
            {accountId})
           .rows)
    out.push_back({row.Text(0), row.Text(1)});
  return out;
}

void Repository::UpdateAccount(const std::string& id, const std::optional<std::string>& displayName,
                               const std::optional<std::string>& avatarUrl) {
  WriteStatement(
      "UPDATE accounts SET display_name = COALESCE($2, display_name), avatar_url = COALESCE($3, avatar_url),"
      " update_time = $4 WHERE id = $1",
      {id, Opt(displayName), Opt(avatarUrl), UnixNow()});
}

void Repository::MarkVerified(const std::string& id, int64_t when) {
  WriteStatement("UPDATE accounts SET verify_time = COALESCE(verify_time, $2) WHERE id = $1", {id, when});
}

void Repository::DeleteAccount(const std::string& id) {
  Write([&](Connection& c) {
    LockAccountForRemoval(c, id);
    c.Exec("DELETE FROM accounts WHERE id = $1", {id});  // identities, storage, records, profile: cascaded
    return true;
  });
}

bool Repository::Merge(const std::string& into, const std::string& from, int64_t fromGeneration) {
  return Write([&](Connection& c) {
    auto rows = c.Exec("SELECT token_generation FROM accounts WHERE id = $1", {from}).rows;
    if (rows.empty() || rows[0].Int(0) != fromGeneration) return false;
    c.Exec("UPDATE identities SET account_id = $1 WHERE account_id = $2", {into, from});
    LockAccountForRemoval(c, from);
    c.Exec("DELETE FROM accounts WHERE id = $1", {from});
    c.Exec("UPDATE accounts SET update_time = $2 WHERE id = $1", {into, UnixNow()});
    return true;
  });
}

std::vector<StoredObject> Repository::ReadObjects(const std::vector<ObjectId>& ids) {
  if (ids.empty()) return {};
  // One statement for the whole list: one round trip to the database, and one
  // snapshot, so a batch written together is never read half old, half new.
  // Written as equalities joined by OR, which both backends serve from the
  // primary key; SQLite scans the whole table for a row-value IN list.
  static const std::string kHead =
      "SELECT owner_id, collection, object_key, value, version, update_time_us FROM storage WHERE ";
  std::string sql;
  sql.reserve(kHead.size() + ids.size() * 64);
  sql += kHead;
  SqlParams params;
  params.reserve(ids.size() * 3);
  for (const auto& id : ids) {
    const size_t n = params.size();
    sql.append(n ? " OR (owner_id = $" : "(owner_id = $").append(std::to_string(n + 1));
    sql.append(" AND collection = $").append(std::to_string(n + 2));
    sql.append(" AND object_key = $").append(std::to_string(n + 3)).append(")");
    params.insert(params.end(), {id.owner, id.collection, id.key});
  }
  auto rows = Read(*pool_.Acquire(), sql, params).rows;
  // In the order asked; absent objects are left out, not refused. A row's
  // value moves into the answer; an object asked for again is a copy of it.
  std::vector<StoredObject> out;
  out.reserve(ids.size());
  std::vector<size_t> answered(rows.size(), SIZE_MAX);  // where each row's object is in `out`, once it is
  for (const auto& id : ids) {
    auto found = std::find_if(rows.begin(), rows.end(), [&](const SqlRow& r) {
      return r.Text(0) == id.owner && r.Text(1) == id.collection && r.Text(2) == id.key;
    });
    if (found == rows.end()) continue;
    size_t& at = answered[static_cast<size_t>(found - rows.begin())];
    if (at != SIZE_MAX) {
      out.push_back(out[at]);
      continue;
    }
    at = out.size();
    out.push_back({id.owner, id.collection, id.key, found->Take(3), found->Take(4), found->Int(5)});
  }
  return out;
}

std::optional<std::vector<ObjectAck>> Repository::WriteObjects(const std::string& owner,
                                                               const std::vector<ObjectWrite>& objects) {
  static const std::string kWrite =
      "INSERT INTO storage (owner_id, collection, object_key, value, version, update_time_us)"
      " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (owner_id, collection, object_key) DO UPDATE SET"
      " value = excluded.value, version = excluded.version, update_time_us = excluded.update_time_us";
  static const std::string kCreate =
      "INSERT INTO storage (owner_id, collection, object_key, value, version, update_time_us)"
      " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (owner_id, collection, object_key) DO NOTHING";
  // Conditional on the version the writer saw: a concurrent writer that got there first
  // changed it, so this matches nothing and the batch is refused.
  static const std::string kReplace =
      "UPDATE storage SET value = $4, version = $5, update_time_us = $6"
      " WHERE owner_id = $1 AND collection = $2 AND object_key = $3 AND version = $7";
  const int64_t now = UnixNowMicros();
  std::vector<ObjectAck> acks;
  std::vector<SqlParams> params;
  acks.reserve(objects.size());
  params.reserve(objects.size());  // never moved: the statements below refer to them
  std::vector<SqlStatement> statements;
  for (const auto& o : objects) {
    acks.push_back({o.collection, o.key, crypto::RandomHex(16)});
    SqlParams& p = params.emplace_back(SqlParams{owner, o.collection, o.key, o.value, acks.back().version, now});
    if (o.version && !o.version->empty()) p.push_back(*o.version);
    statements.push_back({!o.version ? kWrite : o.version->empty() ? kCreate : kReplace, p});
  }
  // All in one go: one round trip on PostgreSQL, whose answers say whether each object was written.
  bool written = Write([&](Connection& c) {
    for (const auto& result : c.ExecAll(statements))
      if (result.affected != 1) return false;  // the transaction rolls back: nothing of the batch stays
    return true;
  });
  if (!written) return std::nullopt;
  return acks;
}

void Repository::DeleteObjects(const std::string& owner, const std::vector<ObjectId>& ids) {
  static const std::string kDelete = "DELETE FROM storage WHERE owner_id = $1 AND collection = $2 AND object_key = $3";
  std::vector<SqlParams> params;
  params.reserve(ids.size());  // never moved: the statements below refer to them
  std::vector<SqlStatement> statements;
  for (const auto& id : ids) statements.push_back({kDelete, params.emplace_back(SqlParams{owner, id.collection, id.key})});
  Write([&](Connection& c) {
    c.ExecAll(statements);  // one round trip on PostgreSQL
    return true;
  });
}

void Repository::SaveLeaderboard(const LeaderboardDefinition& d) {
  WriteStatement(
      "INSERT INTO leaderboards (id, descending, operator, title) VALUES ($1, $2, $3, $4) ON CONFLICT (id) DO UPDATE"
      " SET descending = excluded.descending, operator = excluded.operator, title = excluded.title",
      {d.id, int64_t{d.descending}, static_cast<int64_t>(d.op), d.title});
}

std::optional<LeaderboardDefinition> Repository::FindStoredLeaderboard(const std::string& id) {
  auto c = pool_.Acquire();
  auto rows = Read(*c, "SELECT id, descending, operator, title FROM leaderboards WHERE id = $1", {id}).rows;
  if (rows.empty()) return std::nullopt;
  return LeaderboardDefinition{rows[0].Text(0), rows[0].Int(1) != 0, static_cast<ScoreOperator>(rows[0].Int(2)),
                               rows[0].Text(3)};
}

RankedRecord Repository::WriteScore(const LeaderboardDefinition& board, const std::string& owner, int64_t score) {
  const char* update = nullptr;
  switch (board.op) {
    case ScoreOperator::NoOverride: update = "NOTHING"; break;
    case ScoreOperator::Set:
      update = "UPDATE SET score = excluded.score, update_time_us = excluded.update_time_us";
      break;
    case ScoreOperator::Increment:
    case ScoreOperator::Decrement:  // the score is sent negated below
      update = "UPDATE SET score = leaderboard_records.score + excluded.score, update_time_us = excluded.update_time_us";
      break;
    case ScoreOperator::Best:
      // Only an improvement counts, and only an improvement moves the time that breaks ties.
      update = board.descending
                   ? "UPDATE SET score = excluded.score, update_time_us = excluded.update_time_us"
                     " WHERE excluded.score > leaderboard_records.score"
                   : "UPDATE SET score = excluded.score, update_time_us = excluded.update_time_us"
                     " WHERE excluded.score < leaderboard_records.score";
      break;
  }
  RankedRecord record;
  Write([&](Connection& c) {
    c.Exec(std::string("INSERT INTO leaderboard_records (leaderboard_id, owner_id, score, update_time_us)"
                       " VALUES ($1, $2, $3, $4) ON CONFLICT (leaderboard_id, owner_id) DO ") +
               update,
           {board.id, owner, board.op == ScoreOperator::Decrement ? -score : score, UnixNowMicros()});
    auto row = c.Exec(OwnRecordSql(), {board.id, owner}).rows.at(0);
    record = TakeRecord(row);
    record.rank = RankOf(c, board, owner, record.score, row.Int(2));
    return true;
  });
  return record;
}

ScorePage Repository::ListScores(const LeaderboardDefinition& board, int64_t limit, int64_t offset, bool reversed) {
  auto c = pool_.Acquire();
  auto rows = Read(*c, PageSql(board.descending, reversed), {board.id, limit, offset}).rows;
  ScorePage page;
  page.total = rows.empty() ? Read(*c, kCountScores, {board.id}).rows[0].Int(0) : rows[0].Int(8);
  page.records.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    RankedRecord record = TakeRecord(rows[i]);
    int64_t position = offset + static_cast<int64_t>(i);
    record.rank = reversed ? page.total - position : position + 1;
    page.records.push_back(std::move(record));
  }
  return page;
}

std::optional<RankedRecord> Repository::ScoreOf(const LeaderboardDefinition& board, const std::string& owner) {
  auto c = pool_.Acquire();
  Transaction tx(*c, false);
  auto rows = Read(*c, OwnRecordSql(), {board.id, owner}).rows;
  if (rows.empty()) return std::nullopt;
  RankedRecord record = TakeRecord(rows[0]);
  record.rank = RankOf(*c, board, owner, record.score, rows[0].Int(2));
  tx.Commit();
  return record;
}

int64_t Repository::CountScores(const std::string& boardId) {
  auto c = pool_.Acquire();
  return Read(*c, kCountScores, {boardId}).rows[0].Int(0);
}

void Repository::DeleteScore(const std::string& boardId, const std::string& owner) {
  WriteStatement("DELETE FROM leaderboard_records WHERE leaderboard_id = $1 AND owner_id = $2", {boardId, owner});
}

std::vector<std::string> Repository::StaleOwners(const std::string& boardId, int64_t beforeMicros, int64_t limit,
                                                 bool erase) {
  std::vector<std::string> owners;
  auto list = [&](Connection& c) {
    // Erasing on PostgreSQL: every record is locked before the first delete
    // changes the count, the order of LockAccountForRemoval.
    const bool lock = erase && c.Kind() == Dialect::Postgres;
    for (const auto& row :
         c.Exec(std::string("SELECT owner_id FROM leaderboard_records WHERE leaderboard_id = $1 AND update_time_us < $2"
                            " ORDER BY update_time_us, owner_id LIMIT $3") +
                    (lock ? " FOR UPDATE" : ""),
                {boardId, beforeMicros, limit})
             .rows) {
      owners.push_back(row.Text(0));
      if (erase)
        c.Exec("DELETE FROM leaderboard_records WHERE leaderboard_id = $1 AND owner_id = $2", {boardId, owners.back()});
    }
    return true;
  };
  if (erase) Write(list);
  else list(*pool_.Acquire());
  return owners;
}

std::optional<ProfileRow> Repository::FindProfile(const std::string& owner) {
  auto c = pool_.Acquire();
  auto rows =
      Read(*c, "SELECT display_name, avatar_id, avatar_url, country_code, frame_id FROM profiles WHERE owner_id = $1",
           {owner})
          .rows;
  if (rows.empty()) return std::nullopt;
  const auto& r = rows[0].cells;
  return ProfileRow{r[0], r[1], r[2], r[3], r[4]};
}

void Repository::SaveProfile(const std::string& owner, const ProfileRow& p) {
  // A member the update leaves out keeps its stored value.
  WriteStatement(
      "INSERT INTO profiles (owner_id, display_name, avatar_id, avatar_url, country_code, frame_id)"
      " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (owner_id) DO UPDATE SET"
      " display_name = COALESCE(excluded.display_name, profiles.display_name),"
      " avatar_id = COALESCE(excluded.avatar_id, profiles.avatar_id),"
      " avatar_url = COALESCE(excluded.avatar_url, profiles.avatar_url),"
      " country_code = COALESCE(excluded.country_code, profiles.country_code),"
      " frame_id = COALESCE(excluded.frame_id, profiles.frame_id)",
      {owner, Opt(p.displayName), Opt(p.avatarId), Opt(p.avatarUrl), Opt(p.countryCode), Opt(p.frameId)});
}

bool Repository::CountHit(const std::string& key, int64_t limit, int64_t windowSeconds, int64_t now) {
  int64_t hits = 0;
  Write([&](Connection& c) {
    c.Exec("DELETE FROM rate_limits WHERE window_end <= $1", {now});  // windows that have closed
    hits = c.Exec(
                "INSERT INTO rate_limits (limit_key, window_end, hits) VALUES ($1, $2, 1)"
                " ON CONFLICT (limit_key) DO UPDATE SET hits = rate_limits.hits + 1 RETURNING hits",
                {key, now + windowSeconds})
               .rows.at(0)
               .Int(0);
    return true;
  });
  return hits <= limit;
}

void Repository::SaveLoginCode(const std::string& email, const std::string& purpose, const std::string& codeHash,
                               int64_t expiresAt, int attempts, const std::optional<std::string>& accountId) {
  WriteStatement(
      "INSERT INTO login_codes (email, purpose, code_hash, expires_at, attempts_left, account_id)"
      " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (email, purpose) DO UPDATE SET code_hash = excluded.code_hash,"
      " expires_at = excluded.expires_at, attempts_left = excluded.attempts_left, account_id = excluded.account_id",
      {email, purpose, codeHash, expiresAt, int64_t{attempts}, Opt(accountId)});
}

LoginCodeCheck Repository::CheckLoginCode(const std::string& email, const std::string& purpose,
                                          const std::string& codeHash, int64_t now) {
  LoginCodeCheck check{LoginCodeCheck::Wrong, std::nullopt};
  Write([&](Connection& c) {
    auto rows = c.Exec(
                     "SELECT code_hash, expires_at, attempts_left, account_id FROM login_codes"
                     " WHERE email = $1 AND purpose = $2",
                     {email, purpose})
                    .rows;
    if (rows.empty()) return false;
    const SqlRow& r = rows[0];
    check.accountId = r.cells[3];
    if (now > r.Int(1) || r.Int(2) <= 0) {
      check.result = LoginCodeCheck::Expired;
      c.Exec("DELETE FROM login_codes WHERE email = $1 AND purpose = $2", {email, purpose});
    } else if (crypto::ConstantTimeEquals(r.Text(0), codeHash)) {
      check.result = LoginCodeCheck::Accepted;  // a code works once
      c.Exec("DELETE FROM login_codes WHERE email = $1 AND purpose = $2", {email, purpose});
    } else {
      c.Exec("UPDATE login_codes SET attempts_left = attempts_left - 1 WHERE email = $1 AND purpose = $2",
             {email, purpose});
    }
    return true;
  });
  return check;
}

std::optional<std::string> Repository::GetDocument(const std::string& scope, const std::string& key) {
  auto c = pool_.Acquire();
  auto rows = Read(*c, "SELECT value FROM documents WHERE scope = $1 AND doc_key = $2", {scope, key}).rows;
  if (rows.empty()) return std::nullopt;
  return rows[0].Text(0);
}

void Repository::PutDocument(const std::string& scope, const std::string& key, const std::string& value,
                             const std::optional<std::string>& owner) {
  WriteStatement(kPutDocument, {scope, key, value, Opt(owner)});
}

std::vector<std::pair<std::string, std::string>> Repository::ListDocuments(const std::string& scope) {
  auto c = pool_.Acquire();
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& row :
       Read(*c, "SELECT doc_key, value FROM documents WHERE scope = $1 ORDER BY doc_key", {scope}).rows)
    out.emplace_back(row.Text(0), row.Text(1));
  return out;
}

void Repository::DeleteDocuments(const std::string& scope, const std::optional<std::string>& key) {
  if (key) WriteStatement("DELETE FROM documents WHERE scope = $1 AND doc_key = $2", {scope, *key});
  else WriteStatement("DELETE FROM documents WHERE scope = $1", {scope});
}

bool Repository::TakeDocument(const std::string& scope, const std::string& key) {
  return WriteStatement("DELETE FROM documents WHERE scope = $1 AND doc_key = $2", {scope, key}).affected == 1;
}

std::string Repository::ModifyDocument(const std::string& scope, const std::string& key,
                                       const std::function<std::string(const std::optional<std::string>&)>& change,
                                       const std::optional<std::string>& owner) {
  std::string next;
  Write([&](Connection& c) {
    // SQLite's write transaction already excludes other writers. On PostgreSQL a
    // row lock would miss the first creation (there is no row to lock yet), so
    // changes of one document queue on a lock of its name until the commit.
    if (c.Kind() == Dialect::Postgres)
      c.Exec("SELECT pg_advisory_xact_lock(hashtextextended($1::text || chr(31) || $2::text, 0))", {scope, key});
    auto rows = c.Exec("SELECT value FROM documents WHERE scope = $1 AND doc_key = $2", {scope, key}).rows;
    std::optional<std::string> current;
    if (!rows.empty()) current = rows[0].Text(0);
    next = change(current);
    c.Exec(kPutDocument, {scope, key, next, Opt(owner)});
    return true;
  });
  return next;
}

}  // namespace gameserver
