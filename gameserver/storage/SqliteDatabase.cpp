// SQLite backend: one file in the data folder, write-ahead log so readers never
// wait for the writer, a busy time-out so writers queue instead of failing, and
// synchronous=FULL so a write acknowledged to a client survives a crash. Each
// connection keeps its prepared statements: preparing again on every call was
// most of the time of a short read.
//
// SQLite lets one writer in at a time, and a writer that finds the file locked
// sleeps in growing steps (up to 100 ms) before it tries again, which starves
// some writers and idles the file between writes. So the connections of one
// database queue their writes on one lock of this process instead: a write
// transaction holds it from BEGIN to COMMIT or ROLLBACK, a lone write statement
// for its own length, and the next writer wakes the moment it is released. The
// busy time-out still covers other processes on the same file. A thread that
// holds a write transaction must not start another one on a second connection.
#include <sqlite3.h>

#include <charconv>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "gameserver/config/Settings.h"
#include "gameserver/storage/Database.h"

namespace gameserver {
namespace {

constexpr int kBusyTimeoutMs = 10000;
// The statements are built from constant pieces, so the cache stays small; the
// bound only guards against a caller that one day builds them from data.
constexpr size_t kMaxCachedStatements = 256;
// Each connection keeps the database pages it read last, 2 MiB of them by
// default, for as long as it lives: a few reads of large objects filled every
// connection's cache, and the server (18 connections) held some 36 MiB more
// long after those reads were answered. The pages read again and again
// (indexes, small records) fit in far less; what falls out comes back from the
// system's file cache.
constexpr int kPageCacheKiB = 1024;

class SqliteConnection final : public Connection {
 public:
  SqliteConnection(const std::string& path, std::mutex& writers) : writers_(writers) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
      std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      if (int system = db_ ? sqlite3_system_errno(db_) : 0)
        message += " (" + ReasonOf(std::error_code(system, std::generic_category())) + ")";
      sqlite3_close(db_);
      throw DatabaseError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    Exec("PRAGMA journal_mode=WAL", {});
    Exec("PRAGMA synchronous=FULL", {});
    Exec("PRAGMA foreign_keys=ON", {});
    Exec("PRAGMA cache_size=-" + std::to_string(kPageCacheKiB), {});
  }
  ~SqliteConnection() override {
    ForgetStatements();
    sqlite3_close_v2(db_);
  }

  SqlResult Exec(const std::string& sql, const SqlParams& params) override {
    const Statement& prepared = Prepared(sql);
    sqlite3_stmt* stmt = prepared.stmt;
    std::unique_lock<std::mutex> loneWrite;
    if (!transactionWrite_.owns_lock() && sqlite3_get_autocommit(db_) && !sqlite3_stmt_readonly(stmt))
      loneWrite = std::unique_lock(writers_);
    // Ready for the next call however this one ends; bound texts are released with the bindings.
    struct Reset {
      sqlite3_stmt* s;
      ~Reset() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
      }
    } reset{stmt};
    for (size_t i = 0; i < params.size(); ++i) {
      const int index = i < prepared.slots.size() ? prepared.slots[i] : 0;
      if (index == 0) continue;  // a statement may leave a parameter unused
      const SqlValue& v = params[i];
      int rc = SQLITE_OK;
      if (std::holds_alternative<std::nullptr_t>(v)) rc = sqlite3_bind_null(stmt, index);
      else if (auto* n = std::get_if<int64_t>(&v)) rc = sqlite3_bind_int64(stmt, index, *n);
      else {
        // Not copied: `params` outlives every step below, and the bindings are cleared before this returns.
        const auto& s = std::get<std::string>(v);
        rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
      if (rc != SQLITE_OK) throw DatabaseError(std::string("bind: ") + sqlite3_errmsg(db_));
    }
    SqlResult result;
    const int columns = sqlite3_column_count(stmt);
    for (;;) {
      int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) throw DatabaseError(std::string("step: ") + sqlite3_errmsg(db_));
      SqlRow row;
      row.cells.reserve(columns);
      for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
          row.cells.emplace_back(std::nullopt);
        } else {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
          row.cells.emplace_back(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
        }
      }
      result.rows.push_back(std::move(row));
    }
    result.affected = sqlite3_changes64(db_);
    return result;
  }

  // Outside a transaction, all in one read transaction: one snapshot, so a
  // session check and the read it travels with see the same state, and one
  // lock on the write-ahead log's index instead of one per statement.
  std::vector<SqlResult> ExecAll(const std::vector<SqlStatement>& statements) override {
    if (!sqlite3_get_autocommit(db_)) return Connection::ExecAll(statements);  // in a transaction already
    Transaction snapshot(*this, false);
    auto results = Connection::ExecAll(statements);
    snapshot.Commit();
    return results;
  }

  void Begin(bool write) override {
    if (write) transactionWrite_ = std::unique_lock(writers_);
    try {
      Exec(write ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED", {});
    } catch (...) {
      EndWrite();
      throw;
    }
  }
  void Commit() override {
    Exec("COMMIT", {});
    EndWrite();
  }
  void Rollback() override {
    struct End {
      SqliteConnection* c;
      ~End() { c->EndWrite(); }
    } end{this};
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK", {});
  }
  Dialect Kind() const override { return Dialect::Sqlite; }

 private:
  void EndWrite() {
    if (transactionWrite_.owns_lock()) transactionWrite_.unlock();
  }

  // A prepared statement and where its "$N" placeholders sit. They are named
  // parameters to SQLite, and finding each by name on every call cost more
  // than binding it.
  struct Statement {
    sqlite3_stmt* stmt = nullptr;
    std::vector<int> slots;  // slots[N - 1]: SQLite's index of "$N", 0 when the statement has none
  };

  const Statement& Prepared(const std::string& sql) {
    if (auto found = statements_.find(sql); found != statements_.end()) return found->second;
    if (statements_.size() >= kMaxCachedStatements) ForgetStatements();
    Statement prepared;
    if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &prepared.stmt,
                           nullptr) != SQLITE_OK)
      throw DatabaseError(std::string("prepare: ") + sqlite3_errmsg(db_));
    for (int index = 1; index <= sqlite3_bind_parameter_count(prepared.stmt); ++index) {
      const char* name = sqlite3_bind_parameter_name(prepared.stmt, index);
      if (!name || name[0] != '$') continue;
      const char* end = name + std::strlen(name);
      int number = 0;
      auto [stop, error] = std::from_chars(name + 1, end, number);
      if (error != std::errc() || stop != end || number < 1) continue;
      if (prepared.slots.size() < static_cast<size_t>(number)) prepared.slots.resize(static_cast<size_t>(number));
      prepared.slots[static_cast<size_t>(number - 1)] = index;
    }
    return statements_.emplace(sql, std::move(prepared)).first->second;
  }
  void ForgetStatements() {
    for (auto& [sql, prepared] : statements_) sqlite3_finalize(prepared.stmt);
    statements_.clear();
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, Statement> statements_;
  std::mutex& writers_;                          // the database's write queue
  std::unique_lock<std::mutex> transactionWrite_;  // held through a write transaction
};

class SqliteDatabase final : public Database {
 public:
  explicit SqliteDatabase(std::string path) : path_(std::move(path)) {}
  std::unique_ptr<Connection> Open() override { return std::make_unique<SqliteConnection>(path_, writers_); }
  Dialect Kind() const override { return Dialect::Sqlite; }

 private:
  std::string path_;
  std::mutex writers_;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(std::string path) {
  // Memory statistics take one global lock on every allocation, which every
  // connection's thread then queues on. Only possible before SQLite starts.
  static std::once_flag once;
  std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
  return std::make_unique<SqliteDatabase>(std::move(path));
}

}  // namespace gameserver
