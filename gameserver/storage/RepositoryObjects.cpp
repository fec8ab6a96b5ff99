// Storage objects: read in one statement, written in version-checked batches.
#include <algorithm>

#include "gameserver/auth/Crypto.h"
#include "gameserver/auth/TokenService.h"
#include "gameserver/storage/Repository.h"

namespace gameserver {

std::optional<std::vector<StoredObject>> Repository::ReadObjects(const std::vector<ObjectId>& ids,
                                                                int64_t maxValueCharacters, int64_t* valueCharacters) {
  if (valueCharacters) *valueCharacters = 0;
  if (ids.empty()) return std::vector<StoredObject>{};
  // One statement for the whole list: one round trip to the database, and one
  // snapshot, so a batch written together is never read half old, half new.
  // Written as equalities joined by OR, which both backends serve from the
  // primary key; SQLite scans the whole table for a row-value IN list.
  std::string where;
  where.reserve(ids.size() * 64);
  SqlParams params;
  params.reserve(ids.size() * 3 + 1);
  for (const auto& id : ids) {
    const size_t n = params.size();
    where.append(n ? " OR (owner_id = $" : "(owner_id = $").append(std::to_string(n + 1));
    where.append(" AND collection = $").append(std::to_string(n + 2));
    where.append(" AND object_key = $").append(std::to_string(n + 3)).append(")");
    params.insert(params.end(), {id.owner, id.collection, id.key});
  }
  params.push_back(maxValueCharacters);
  // The values' length is summed first, and past the limit no value leaves
  // the database: a read of many large objects costs no memory to refuse.
  // The sum is materialised: joined to the rows as a subquery, PostgreSQL
  // planned it (with too few statistics, as on a young table) inside a
  // nested loop, summing every value again for each row read, a second and
  // more for a hundred objects.
  const std::string sql =
      "WITH t AS MATERIALIZED (SELECT COALESCE(SUM(LENGTH(value)), 0) AS size FROM storage WHERE " + where + ")"
      " SELECT owner_id, collection, object_key, CASE WHEN t.size <= $" + std::to_string(params.size()) +
      " THEN value END, version, update_time_us, t.size FROM storage, t WHERE " + where;
  auto rows = Read(*pool_.Acquire(), sql, params).rows;
  if (rows.empty()) return std::vector<StoredObject>{};
  if (valueCharacters) *valueCharacters = rows.front().Int(6);
  if (rows.front().IsNull(3)) return std::nullopt;
  // In the order asked; absent objects are left out, not refused. A row's
  // value moves into the answer; an object asked for again is a copy of it.
  std::vector<StoredObject> out;
  out.reserve(ids.size());
  std::vector<size_t> answered(rows.size(), SIZE_MAX);  // where each row's object is in `out`, once it is
  for (const auto& id : ids) {
    auto found = std::find_if(rows.begin(), rows.end(), [&](const SqlRow& r) {
      return r.Text(0) == id.owner && r.Text(1) == id.collection && r.Text(2) == id.key;
    });
    if (found == rows.end()) continue;
    size_t& at = answered[static_cast<size_t>(found - rows.begin())];
    if (at != SIZE_MAX) {
      out.push_back(out[at]);
      continue;
    }
    at = out.size();
    out.push_back({id.owner, id.collection, id.key, found->Take(3), found->Take(4), found->Int(5)});
  }
  return out;
}

std::optional<std::vector<ObjectAck>> Repository::WriteObjects(const std::string& owner,
                                                               const std::vector<ObjectWrite>& objects) {
  static const std::string kWrite =
      "INSERT INTO storage (owner_id, collection, object_key, value, version, update_time_us)"
      " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (owner_id, collection, object_key) DO UPDATE SET"
      " value = excluded.value, version = excluded.version, update_time_us = excluded.update_time_us";
  static const std::string kCreate =
      "INSERT INTO storage (owner_id, collection, object_key, value, version, update_time_us)"
      " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (owner_id, collection, object_key) DO NOTHING";
  // Conditional on the version the writer saw: a concurrent writer that got there first
  // changed it, so this matches nothing and the batch is refused.
  static const std::string kReplace =
      "UPDATE storage SET value = $4, version = $5, update_time_us = $6"
      " WHERE owner_id = $1 AND collection = $2 AND object_key = $3 AND version = $7";
  const int64_t now = UnixNowMicros();
  std::vector<ObjectAck> acks;
  std::vector<SqlParams> params;
  acks.reserve(objects.size());
  params.reserve(objects.size());  // never moved: the statements below refer to them
  std::vector<SqlStatement> statements;
  for (const auto& o : objects) {
    acks.push_back({o.collection, o.key, crypto::RandomHex(16)});
    SqlParams& p = params.emplace_back(SqlParams{owner, o.collection, o.key, o.value, acks.back().version, now});
    if (o.version && !o.version->empty()) p.push_back(*o.version);
    statements.push_back({!o.version ? kWrite : o.version->empty() ? kCreate : kReplace, p});
  }
  // All in one go: one round trip on PostgreSQL, whose answers say whether each object was written.
  bool written = Write([&](Connection& c) {
    for (const auto& result : c.ExecAll(statements))
      if (result.affected != 1) return false;  // the transaction rolls back: nothing of the batch stays
    return true;
  });
  if (!written) return std::nullopt;
  return acks;
}

void Repository::DeleteObjects(const std::string& owner, const std::vector<ObjectId>& ids) {
  static const std::string kDelete = "DELETE FROM storage WHERE owner_id = $1 AND collection = $2 AND object_key = $3";
  std::vector<SqlParams> params;
  params.reserve(ids.size());  // never moved: the statements below refer to them
  std::vector<SqlStatement> statements;
  for (const auto& id : ids) statements.push_back({kDelete, params.emplace_back(SqlParams{owner, id.collection, id.key})});
  Write([&](Connection& c) {
    c.ExecAll(statements);  // one round trip on PostgreSQL
    return true;
  });
}

}  // namespace gameserver
