// The repository's core: the deferred session check that rides with the first
// statements, profiles, the shared abuse counters, login codes and documents.
#include "gameserver/storage/Repository.h"

#include <algorithm>

#include "gameserver/auth/Crypto.h"
#include "gameserver/auth/TokenService.h"
#include "gameserver/storage/RepositoryStatements.h"

namespace gameserver {
namespace {

using statements::kPutDocument;
using statements::kTokenGeneration;
using statements::Opt;

// Removes the rate-limit windows that have closed.
const std::string kCloseWindows = "DELETE FROM rate_limits WHERE window_end <= $1";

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
    c.Exec(kCloseWindows, {now});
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

bool Repository::TakeHits(const std::vector<std::pair<std::string, int64_t>>& keyLimits, int64_t windowSeconds,
                          int64_t now) {
  // A full key's row is left as it is, and answers no row. Concurrent takers of
  // one key wait for each other's row lock (PostgreSQL then checks the limit
  // again on the row as the other left it) or for the write lock (SQLite).
  static const std::string kTake =
      "INSERT INTO rate_limits (limit_key, window_end, hits) VALUES ($1, $2, 1)"
      " ON CONFLICT (limit_key) DO UPDATE SET hits = rate_limits.hits + 1 WHERE rate_limits.hits < $3 RETURNING hits";
  std::vector<SqlParams> params{{now}};
  params.reserve(keyLimits.size() + 1);  // never moved: the statements below refer to them
  std::vector<SqlStatement> all{{kCloseWindows, params.front()}};
  for (const auto& [key, limit] : keyLimits) all.push_back({kTake, params.emplace_back(SqlParams{key, now + windowSeconds, limit})});
  return Write([&](Connection& c) {
    const auto results = c.ExecAll(all);  // one round trip on PostgreSQL
    // A key past its limit undoes the others' hits with the transaction.
    return std::all_of(results.begin() + 1, results.end(), [](const SqlResult& r) { return !r.rows.empty(); });
  });
}

void Repository::ReturnHits(const std::vector<std::string>& keys, int64_t now) {
  static const std::string kReturn =
      "UPDATE rate_limits SET hits = hits - 1 WHERE limit_key = $1 AND window_end > $2 AND hits > 0";
  std::vector<SqlParams> params;
  params.reserve(keys.size());  // never moved: the statements below refer to them
  std::vector<SqlStatement> all;
  for (const auto& key : keys) all.push_back({kReturn, params.emplace_back(SqlParams{key, now})});
  Write([&](Connection& c) {
    c.ExecAll(all);
    return true;
  });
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
