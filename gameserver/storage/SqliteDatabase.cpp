// SQLite backend: one file in the data folder, write-ahead log so readers never
// wait for the writer, a busy time-out so writers queue instead of failing, and
// synchronous=FULL so a write acknowledged to a client survives a crash.
#include <sqlite3.h>

#include <string>

#include "gameserver/config/Settings.h"
#include "gameserver/storage/Database.h"

namespace gameserver {
namespace {

constexpr int kBusyTimeoutMs = 10000;

class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(const std::string& path) {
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
  ~SqliteConnection() override { sqlite3_close_v2(db_); }

  SqlResult Exec(const std::string& sql, const SqlParams& params) override {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK)
      throw DatabaseError(std::string("prepare: ") + sqlite3_errmsg(db_));
    struct Finalize {
      sqlite3_stmt* s;
      ~Finalize() { sqlite3_finalize(s); }
    } finalize{stmt};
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

  void Begin(bool write) override { Exec(write ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED", {}); }
  void Commit() override { Exec("COMMIT", {}); }
  void Rollback() override {
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK", {});
  }
  Dialect Kind() const override { return Dialect::Sqlite; }

 private:
  sqlite3* db_ = nullptr;
};

class SqliteDatabase final : public Database {
 public:
  explicit SqliteDatabase(std::string path) : path_(std::move(path)) {}
  std::unique_ptr<Connection> Open() override { return std::make_unique<SqliteConnection>(path_); }
  Dialect Kind() const override { return Dialect::Sqlite; }

 private:
  std::string path_;
};

}  // namespace

std::unique_ptr<Database> OpenSqlite(std::string path) { return std::make_unique<SqliteDatabase>(std::move(path)); }

}  // namespace gameserver
