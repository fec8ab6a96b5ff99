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
    Values values(params);
    const std::string& name = Prepared(sql, values.Count());
    Result res(PQexecPrepared(conn_, name.c_str(), values.Count(), values.texts.data(), nullptr, nullptr, 0));
    res.Check();
    return res.Collect();
  }

  // Both statements go out before either answer is read (libpq's pipeline
  // mode), so the pair costs one round trip and one wake-up of each side.
  // Up to the closing sync they run as one implicit transaction: a failing
  // first statement skips the second, and the pair fails as a whole.
  std::pair<SqlResult, SqlResult> ExecPair(const SqlStatement& first, const SqlStatement& second) override {
    // Preparing waits for its own answer, which pipeline mode forbids: it happens first, once per connection.
    const std::string& firstName = Prepared(first.sql, static_cast<int>(first.params.size()));
    const std::string& secondName = Prepared(second.sql, static_cast<int>(second.params.size()));
    const Values firstValues(first.params), secondValues(second.params);
    auto send = [&](const std::string& name, const Values& values) {
      return PQsendQueryPrepared(conn_, name.c_str(), values.Count(), values.texts.data(), nullptr, nullptr, 0) == 1;
    };
    if (!PQenterPipelineMode(conn_)) throw DatabaseError(std::string("postgresql: ") + PQerrorMessage(conn_));
    const bool sent = send(firstName, firstValues) && send(secondName, secondValues) && PQpipelineSync(conn_) == 1;
    if (!sent) {
      broken_ = true;  // what reached the server is unknown: this connection is not used again
      throw DatabaseError(std::string("postgresql: ") + PQerrorMessage(conn_));
    }
    // Every answer up to the sync is read whatever happens, so the connection
    // leaves pipeline mode ready for its next statement; the first failure is kept.
    // Each statement's answers end with a null; two nulls in a row mean the link is gone.
    std::vector<SqlResult> results;
    std::string failure;
    bool ended = false;
    for (;;) {
      Result res(PQgetResult(conn_));
      if (!res.r) {
        if (ended) {
          broken_ = true;
          if (failure.empty()) failure = PQerrorMessage(conn_);
          break;
        }
        ended = true;
        continue;
      }
      ended = false;
      const ExecStatusType status = PQresultStatus(res.r);
      if (status == PGRES_PIPELINE_SYNC) break;
      if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) results.push_back(res.Collect());
      else if (failure.empty())
        failure = status == PGRES_PIPELINE_ABORTED ? "pipeline aborted" : PQresultErrorMessage(res.r);
    }
    if (!broken_ && !PQexitPipelineMode(conn_)) broken_ = true;
    if (failure.empty() && results.size() != 2) failure = "an answer is missing";
    if (!failure.empty()) throw DatabaseError("postgresql: " + failure);
    return {std::move(results[0]), std::move(results[1])};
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
  bool Healthy() const override { return !broken_ && PQstatus(conn_) == CONNECTION_OK; }

 private:
  // The parameters as libpq takes them: texts as they are (they outlive the
  // call), numbers written out, null as a null pointer.
  struct Values {
    std::vector<std::string> numbers;
    std::vector<const char*> texts;
    explicit Values(const SqlParams& params) : numbers(params.size()), texts(params.size(), nullptr) {
      for (size_t i = 0; i < params.size(); ++i) {
        if (auto* n = std::get_if<int64_t>(&params[i])) texts[i] = (numbers[i] = std::to_string(*n)).c_str();
        else if (auto* s = std::get_if<std::string>(&params[i])) texts[i] = s->c_str();
      }
    }
    int Count() const { return static_cast<int>(texts.size()); }
  };

  struct Result {
    PGresult* r;
    explicit Result(PGresult* result) : r(result) {}
    ~Result() { PQclear(r); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    void Check() const {
      ExecStatusType status = PQresultStatus(r);
      if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw DatabaseError(std::string("postgresql: ") + PQresultErrorMessage(r));
    }
    SqlResult Collect() const {
      SqlResult result;
      const int rows = PQntuples(r), columns = PQnfields(r);
      result.rows.reserve(rows);
      for (int row = 0; row < rows; ++row) {
        SqlRow& out = result.rows.emplace_back();
        out.cells.reserve(columns);
        for (int c = 0; c < columns; ++c) {
          if (PQgetisnull(r, row, c)) out.cells.emplace_back(std::nullopt);
          else
            out.cells.emplace_back(std::in_place, PQgetvalue(r, row, c), static_cast<size_t>(PQgetlength(r, row, c)));
        }
      }
      const char* tuples = PQcmdTuples(r);
      result.affected = (tuples && *tuples) ? std::stoll(tuples) : 0;
      return result;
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
  bool broken_ = false;  // left in a state no next statement could start from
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
