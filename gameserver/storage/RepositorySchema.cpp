// The schema and its migrations.
#include <algorithm>

#include "gameserver/storage/Repository.h"

namespace gameserver {
namespace {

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

}  // namespace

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

}  // namespace gameserver
