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

#include <map>
#include <mutex>
#include <string>

#include "gameserver/config/Settings.h"
#include "gameserver/storage/Database.h"

namespace gameserver {
namespace {

constexpr int kBusyTimeoutMs = 10000;
// The statements are built from constant pieces, so the cache stays small; the
// bound only guards against a caller that one day builds them from data.
constexpr size_t kMaxCachedStatements = 256;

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
  }
  ~SqliteConnection() override {
    ForgetStatements();
    sqlite3_close_v2(db_);
  }

  SqlResult Exec(const std::string& sql, const SqlParams& params) override {
    sqlite3_stmt* stmt = Prepared(sql);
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
    // "$N" placeholders are named parameters to SQLite: bind each by its name.
    for (size_t i = 0; i < params.size(); ++i) {
      std::string name = "$" + std::to_string(i + 1);
      int index = sqlite3_bind_parameter_index(stmt, name.c_str());
      if (index == 0) continue;  // a statement may leave a parameter unused
      const SqlValue& v = params[i];
      int rc = SQLITE_OK;
      if (std::holds_alternative<std::nullptr_t>(v)) rc = sqlite3_bind_null(stmt, index);
      else if (auto* n = std::get_if<int64_t>(&v)) rc = sqlite3_bind_int64(stmt, index, *n);
      else {
        const auto& s = std::get<std::string>(v);
        rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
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

  sqlite3_stmt* Prepared(const std::string& sql) {
    if (auto found = statements_.find(sql); found != statements_.end()) return found->second;
    if (statements_.size() >= kMaxCachedStatements) ForgetStatements();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK)
      throw DatabaseError(std::string("prepare: ") + sqlite3_errmsg(db_));
    statements_.emplace(sql, stmt);
    return stmt;
  }
  void ForgetStatements() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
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
