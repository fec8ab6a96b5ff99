// PostgreSQL backend over libpq: every statement is prepared once per
// connection and run with its values as parameters, so values never become
// part of the SQL text and the server plans each statement once. Results are
// read in text form.
#include <libpq-fe.h>

#include <map>
#include <string>

#include "gameserver/storage/Database.h"

namespace gameserver {
namespace {

class PostgresConnection final : public Connection {
 public:
  explicit PostgresConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
    if (PQstatus(conn_) != CONNECTION_OK) {
      std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
      PQfinish(conn_);
      // The URL may hold a password: name the failure, never the URL.
      throw DatabaseError("cannot connect to PostgreSQL: " + message);
    }
    Exec("SET client_min_messages TO WARNING", {});
  }
  ~PostgresConnection() override { PQfinish(conn_); }

  SqlResult Exec(const std::string& sql, const SqlParams& params) override {
    // Texts are passed as they are (they outlive the call); only numbers need writing out.
    std::vector<std::string> numbers(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (size_t i = 0; i < params.size(); ++i) {
      if (auto* n = std::get_if<int64_t>(&params[i])) values[i] = (numbers[i] = std::to_string(*n)).c_str();
      else if (auto* s = std::get_if<std::string>(&params[i])) values[i] = s->c_str();
    }
    const std::string& name = Prepared(sql, static_cast<int>(params.size()));
    Result res(PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(), nullptr, nullptr, 0));
    res.Check();
    SqlResult result;
    const int rows = PQntuples(res.r), columns = PQnfields(res.r);
    result.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
      SqlRow row;
      row.cells.reserve(columns);
      for (int c = 0; c < columns; ++c) {
        if (PQgetisnull(res.r, r, c)) row.cells.emplace_back(std::nullopt);
        else row.cells.emplace_back(std::string(PQgetvalue(res.r, r, c), static_cast<size_t>(PQgetlength(res.r, r, c))));
      }
      result.rows.push_back(std::move(row));
    }
    const char* tuples = PQcmdTuples(res.r);
    result.affected = (tuples && *tuples) ? std::stoll(tuples) : 0;
    return result;
  }

  // READ COMMITTED is enough: every write that must not be lost is a conditional
  // UPDATE or an INSERT … ON CONFLICT, which PostgreSQL re-checks after waiting
  // for a concurrent writer of the same row.
  void Begin(bool) override { Exec("BEGIN", {}); }
  void Commit() override { Exec("COMMIT", {}); }
  void Rollback() override {
    if (PQtransactionStatus(conn_) != PQTRANS_IDLE) Exec("ROLLBACK", {});
  }
  Dialect Kind() const override { return Dialect::Postgres; }
  bool Healthy() const override { return PQstatus(conn_) == CONNECTION_OK; }

 private:
  struct Result {
    PGresult* r;
    explicit Result(PGresult* result) : r(result) {}
    ~Result() { PQclear(r); }
    void Check() const {
      ExecStatusType status = PQresultStatus(r);
      if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw DatabaseError(std::string("postgresql: ") + PQresultErrorMessage(r));
    }
  };

  // The name of the statement on this connection, prepared on first use.
  const std::string& Prepared(const std::string& sql, int parameters) {
    if (auto found = statements_.find(sql); found != statements_.end()) return found->second;
    std::string name = "s" + std::to_string(statements_.size());
    Result(PQprepare(conn_, name.c_str(), sql.c_str(), parameters, nullptr)).Check();
    return statements_.emplace(sql, std::move(name)).first->second;
  }

  PGconn* conn_;
  std::map<std::string, std::string> statements_;  // SQL text → prepared statement name
};

class PostgresDatabase final : public Database {
 public:
  explicit PostgresDatabase(std::string url) : url_(std::move(url)) {}
  std::unique_ptr<Connection> Open() override { return std::make_unique<PostgresConnection>(url_); }
  Dialect Kind() const override { return Dialect::Postgres; }

 private:
  std::string url_;
};

}  // namespace

std::unique_ptr<Database> OpenPostgres(std::string url) { return std::make_unique<PostgresDatabase>(std::move(url)); }

}  // namespace gameserver
