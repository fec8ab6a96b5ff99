// PostgreSQL backend over libpq: every statement is prepared once per
// connection and run with its values as parameters, so values never become
// part of the SQL text and the server plans each statement once. Results are
// read in text form.
#include <libpq-fe.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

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
    // Left to choose, PostgreSQL plans a page of a board again on every call
    // (a plan for any LIMIT looks dearer than one for the LIMIT at hand), which
    // took longer than running it. Every statement here is a lookup by key,
    // which one plan serves for any values.
    if (PQserverVersion(conn_) >= 120000) Exec("SET plan_cache_mode TO force_generic_plan", {});
  }
  ~PostgresConnection() override { PQfinish(conn_); }

  SqlResult Exec(const std::string& sql, const SqlParams& params) override {
    if (beginPending_) return std::move(ExecAll({{sql, params}}).front());
    Values values(params);
    const std::string& name = Prepared(sql, values.Count());
    Result res(PQexecPrepared(conn_, name.c_str(), values.Count(), values.texts.data(), nullptr, nullptr, 0));
    res.Check();
    return res.Collect();
  }

  // The statements go out before any answer is read (libpq's pipeline mode),
  // behind the BEGIN of a transaction that has not been sent yet, so they cost
  // one round trip and one wake-up of each side. Outside a transaction they
  // run as one implicit transaction up to the closing sync: a failing
  // statement skips the ones after it, and the call fails as a whole. Inside
  // one, a failure leaves the transaction failed, for the caller to roll back.
  std::vector<SqlResult> ExecAll(const std::vector<SqlStatement>& statements) override {
    static const std::string kBegin = "BEGIN";
    static const SqlParams kNone;
    std::vector<SqlStatement> all;
    all.reserve(statements.size() + 1);
    if (beginPending_) all.push_back({kBegin, kNone});
    for (const auto& statement : statements) all.push_back(statement);
    if (all.empty()) return {};
    // Preparing waits for its own answer, which pipeline mode forbids: it happens first, once per connection.
    std::vector<const std::string*> names;
    std::vector<Values> values;
    names.reserve(all.size());
    values.reserve(all.size());
    for (const auto& statement : all) {
      names.push_back(&Prepared(statement.sql, static_cast<int>(statement.params.size())));
      values.emplace_back(statement.params);
    }
    if (!PQenterPipelineMode(conn_)) throw DatabaseError(std::string("postgresql: ") + PQerrorMessage(conn_));
    bool sent = true;
    for (size_t i = 0; i < all.size() && sent; ++i)
      sent = PQsendQueryPrepared(conn_, names[i]->c_str(), values[i].Count(), values[i].texts.data(), nullptr, nullptr,
                                 0) == 1;
    if (!sent || PQpipelineSync(conn_) != 1) {
      broken_ = true;  // what reached the server is unknown: this connection is not used again
      throw DatabaseError(std::string("postgresql: ") + PQerrorMessage(conn_));
    }
    const bool began = std::exchange(beginPending_, false);
    // Every answer up to the sync is read whatever happens, so the connection
    // leaves pipeline mode ready for its next statement; the first failure is kept.
    // Each statement's answers end with a null; two nulls in a row mean the link is gone.
    std::vector<SqlResult> results;
    results.reserve(all.size());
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
    if (failure.empty() && results.size() != all.size()) failure = "an answer is missing";
    if (!failure.empty()) throw DatabaseError("postgresql: " + failure);
    if (began) results.erase(results.begin());  // the BEGIN's
    return results;
  }

  // READ COMMITTED is enough: every write that must not be lost is a conditional
  // UPDATE or an INSERT … ON CONFLICT, which PostgreSQL re-checks after waiting
  // for a concurrent writer of the same row. The BEGIN waits to go out with the
  // transaction's first statements: one round trip less.
  void Begin(bool) override { beginPending_ = true; }
  void Commit() override {
    if (std::exchange(beginPending_, false)) return;  // nothing ran, so nothing is to be kept
    Exec("COMMIT", {});
  }
  void Rollback() override {
    beginPending_ = false;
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
  bool broken_ = false;        // left in a state no next statement could start from
  bool beginPending_ = false;  // in a transaction whose BEGIN goes out with its first statement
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
