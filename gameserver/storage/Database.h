#pragma once
// The storage backend as the repository sees it: connections that run
// parameterised statements and transactions. Statements are written once, in
// the form both backends accept: "$1", "$2"… placeholders, ON CONFLICT upserts,
// RETURNING. Values travel as text or integers; results come back as text
// cells (null stays null), which keeps the two backends' results identical.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace gameserver {

using SqlValue = std::variant<std::nullptr_t, int64_t, std::string>;
using SqlParams = std::vector<SqlValue>;
using SqlCell = std::optional<std::string>;

struct SqlRow {
  std::vector<SqlCell> cells;
  const std::string& Text(size_t i) const;  // throws when the cell is null
  std::string Take(size_t i);               // the text moved out of the cell; throws when it is null
  std::string TextOr(size_t i, std::string fallback) const;
  int64_t Int(size_t i) const;
  bool IsNull(size_t i) const { return !cells.at(i).has_value(); }
};

struct SqlStatement {
  const std::string& sql;
  const SqlParams& params;
};

struct SqlResult {
  std::vector<SqlRow> rows;
  int64_t affected = 0;  // rows changed by an INSERT, UPDATE or DELETE
};

// Any failure of the database itself (connection lost, constraint broken, disk full).
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Dialect { Sqlite, Postgres };

class Connection {
 public:
  virtual ~Connection() = default;
  virtual SqlResult Exec(const std::string& sql, const SqlParams& params = {}) = 0;
  // Statements run one after the other as by Exec calls, with a result each; a
  // backend across the network sends them all at once, so they cost one round
  // trip. Outside a transaction they must only read; inside one they are part
  // of it. One that fails fails the call, and the ones after it may not run.
  // Each must be valid before any of them runs: none may need a table that an
  // earlier one creates (PostgreSQL prepares them all first).
  virtual std::vector<SqlResult> ExecAll(const std::vector<SqlStatement>& statements);
  // A write transaction takes the write lock at once (SQLite's BEGIN IMMEDIATE), so
  // two writers never both read and then fail to upgrade. A backend across the
  // network may send the BEGIN with the transaction's first statements.
  virtual void Begin(bool write) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual Dialect Kind() const = 0;
  // False once the link to the server is broken; the pool then opens a fresh one.
  virtual bool Healthy() const { return true; }
};

// Opens connections to one database. SQLite: a file path; PostgreSQL: a postgresql:// URL.
class Database {
 public:
  virtual ~Database() = default;
  virtual std::unique_ptr<Connection> Open() = 0;
  virtual Dialect Kind() const = 0;
};

std::unique_ptr<Database> OpenSqlite(std::string path);
std::unique_ptr<Database> OpenPostgres(std::string url);

// Commits only when asked; leaving scope without Commit() rolls back.
class Transaction {
 public:
  Transaction(Connection& connection, bool write) : connection_(connection) { connection_.Begin(write); }
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Connection& connection_;
  bool done_ = false;
};

}  // namespace gameserver
