/*
 * Reads text cells as typed values, and holds the parts of connections and transactions that do
 * not depend on the backend.
 */
#include "gameserver/storage/Database.h"

#include <charconv>

#include "engine/log/Log.h"

namespace gameserver {

const std::string& SqlRow::Text(size_t i) const {
  const SqlCell& cell = cells.at(i);
  if (!cell) throw DatabaseError("unexpected null in column " + std::to_string(i));
  return *cell;
}

std::string SqlRow::Take(size_t i) {
  // Called for its checks alone: it throws on a bad index or a null, so the next line can index
  // unchecked.
  Text(i);
  return std::move(*cells[i]);
}

std::string SqlRow::TextOr(size_t i, std::string fallback) const {
  const SqlCell& cell = cells.at(i);
  return cell ? *cell : std::move(fallback);
}

int64_t SqlRow::Int(size_t i) const {
  const std::string& text = Text(i);
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, v);
  // The number must fill the cell: "12a" stops at the a and throws, as does an empty text.
  if (error != std::errc() || stop != end) throw DatabaseError("not an integer: " + text);
  return v;
}

std::vector<SqlResult> Connection::ExecAll(const std::vector<SqlStatement>& statements) {
  std::vector<SqlResult> results;
  results.reserve(statements.size());
  for (const auto& statement : statements) results.push_back(Exec(statement.sql, statement.params));
  return results;
}

Transaction::~Transaction() {
  if (done_) return;
  try {
    connection_.Rollback();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("rollback failed: ") + e.what());
  }
}

void Transaction::Commit() {
  connection_.Commit();
  // Reached only when the commit did not throw; otherwise the destructor still rolls back.
  done_ = true;
}

}  // namespace gameserver
