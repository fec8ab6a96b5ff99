// Leaderboards defined at run time and their records, in ranking order.
#include <array>

#include "gameserver/auth/TokenService.h"
#include "gameserver/storage/Repository.h"

namespace gameserver {
namespace {

// Statement pieces chosen by the board's direction, never from request input.
const char* BetterThan(bool descending) {
  return descending ? "(score > $2 OR (score = $2 AND (update_time_us < $3 OR (update_time_us = $3 AND owner_id < $4))))"
                    : "(score < $2 OR (score = $2 AND (update_time_us < $3 OR (update_time_us = $3 AND owner_id < $4))))";
}
// A board's ranking order, best first, is one index read in one direction
// (leaderboard_rank_desc or leaderboard_rank); a reversed page reads the same
// index backwards, so its ranks are exactly those of the forward order.
const char* RankingOrder(bool descending, bool reversed) {
  if (descending)
    return reversed ? "r.score ASC, r.update_time_us DESC, r.owner_id DESC"
                    : "r.score DESC, r.update_time_us ASC, r.owner_id ASC";
  return reversed ? "r.score DESC, r.update_time_us DESC, r.owner_id DESC"
                  : "r.score ASC, r.update_time_us ASC, r.owner_id ASC";
}

// The owner's profile comes along, its name falling back to the account's.
constexpr const char* kRecordColumns =
    "r.owner_id, r.score, r.update_time_us, COALESCE(p.display_name, a.display_name), p.avatar_id, p.avatar_url,"
    " p.country_code, p.frame_id";
constexpr const char* kRecordSource =
    " FROM leaderboard_records r LEFT JOIN profiles p ON p.owner_id = r.owner_id LEFT JOIN accounts a ON a.id = r.owner_id";
// A board's size as stored beside it; a board that never had a record has no row.
constexpr const char* kCountScores =
    "SELECT COALESCE((SELECT records FROM leaderboard_counts WHERE leaderboard_id = $1), 0)";

// The record of owner $2 on board $1.
std::string OwnRecordSql() {
  return std::string("SELECT ") + kRecordColumns + kRecordSource + " WHERE r.leaderboard_id = $1 AND r.owner_id = $2";
}

// The record of a row of kRecordColumns, its texts moved out of the row.
RankedRecord TakeRecord(SqlRow& row) {
  RankedRecord record;
  record.owner = row.Take(0);
  record.score = row.Int(1);
  auto cell = [&](size_t i) { return std::move(row.cells.at(i)); };
  record.profile = {cell(3), cell(4), cell(5), cell(6), cell(7)};
  return record;
}

// A page of a board in ranking order (`reversed`: from the worst), with the
// board's count riding along: one round trip, and one snapshot, so the ranks
// of a reversed page, counted down from it, fit the page.
const std::string& PageSql(bool descending, bool reversed) {
  static const auto texts = [] {
    std::array<std::string, 4> all;
    for (bool d : {false, true})
      for (bool r : {false, true})
        all[d * 2 + r] = std::string("SELECT ") + kRecordColumns + ", (" + kCountScores + ")" + kRecordSource +
                         " WHERE r.leaderboard_id = $1 ORDER BY " + RankingOrder(d, r) + " LIMIT $2 OFFSET $3";
    return all;
  }();
  return texts[descending * 2 + reversed];
}

int64_t RankOf(Connection& c, const LeaderboardDefinition& board, const std::string& owner, int64_t score,
               int64_t updateMicros) {
  auto r = c.Exec(std::string("SELECT COUNT(*) FROM leaderboard_records WHERE leaderboard_id = $1 AND ") +
                      BetterThan(board.descending),
                  {board.id, score, updateMicros, owner});
  return r.rows.at(0).Int(0) + 1;
}

}  // namespace

void Repository::SaveLeaderboard(const LeaderboardDefinition& d) {
  WriteStatement(
      "INSERT INTO leaderboards (id, descending, operator, title) VALUES ($1, $2, $3, $4) ON CONFLICT (id) DO UPDATE"
      " SET descending = excluded.descending, operator = excluded.operator, title = excluded.title",
      {d.id, int64_t{d.descending}, static_cast<int64_t>(d.op), d.title});
}

std::optional<LeaderboardDefinition> Repository::FindStoredLeaderboard(const std::string& id) {
  auto c = pool_.Acquire();
  auto rows = Read(*c, "SELECT id, descending, operator, title FROM leaderboards WHERE id = $1", {id}).rows;
  if (rows.empty()) return std::nullopt;
  return LeaderboardDefinition{rows[0].Text(0), rows[0].Int(1) != 0, static_cast<ScoreOperator>(rows[0].Int(2)),
                               rows[0].Text(3)};
}

RankedRecord Repository::WriteScore(const LeaderboardDefinition& board, const std::string& owner, int64_t score) {
  const char* update = nullptr;
  switch (board.op) {
    case ScoreOperator::NoOverride: update = "NOTHING"; break;
    case ScoreOperator::Set:
      update = "UPDATE SET score = excluded.score, update_time_us = excluded.update_time_us";
      break;
    case ScoreOperator::Increment:
    case ScoreOperator::Decrement:  // the score is sent negated below
      update = "UPDATE SET score = leaderboard_records.score + excluded.score, update_time_us = excluded.update_time_us";
      break;
    case ScoreOperator::Best:
      // Only an improvement counts, and only an improvement moves the time that breaks ties.
      update = board.descending
                   ? "UPDATE SET score = excluded.score, update_time_us = excluded.update_time_us"
                     " WHERE excluded.score > leaderboard_records.score"
                   : "UPDATE SET score = excluded.score, update_time_us = excluded.update_time_us"
                     " WHERE excluded.score < leaderboard_records.score";
      break;
  }
  RankedRecord record;
  Write([&](Connection& c) {
    c.Exec(std::string("INSERT INTO leaderboard_records (leaderboard_id, owner_id, score, update_time_us)"
                       " VALUES ($1, $2, $3, $4) ON CONFLICT (leaderboard_id, owner_id) DO ") +
               update,
           {board.id, owner, board.op == ScoreOperator::Decrement ? -score : score, UnixNowMicros()});
    auto row = c.Exec(OwnRecordSql(), {board.id, owner}).rows.at(0);
    record = TakeRecord(row);
    record.rank = RankOf(c, board, owner, record.score, row.Int(2));
    return true;
  });
  return record;
}

ScorePage Repository::ListScores(const LeaderboardDefinition& board, int64_t limit, int64_t offset, bool reversed) {
  auto c = pool_.Acquire();
  auto rows = Read(*c, PageSql(board.descending, reversed), {board.id, limit, offset}).rows;
  ScorePage page;
  page.total = rows.empty() ? Read(*c, kCountScores, {board.id}).rows[0].Int(0) : rows[0].Int(8);
  page.records.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    RankedRecord record = TakeRecord(rows[i]);
    int64_t position = offset + static_cast<int64_t>(i);
    record.rank = reversed ? page.total - position : position + 1;
    page.records.push_back(std::move(record));
  }
  return page;
}

std::optional<RankedRecord> Repository::ScoreOf(const LeaderboardDefinition& board, const std::string& owner) {
  auto c = pool_.Acquire();
  Transaction tx(*c, false);
  auto rows = Read(*c, OwnRecordSql(), {board.id, owner}).rows;
  if (rows.empty()) return std::nullopt;
  RankedRecord record = TakeRecord(rows[0]);
  record.rank = RankOf(*c, board, owner, record.score, rows[0].Int(2));
  tx.Commit();
  return record;
}

int64_t Repository::CountScores(const std::string& boardId) {
  auto c = pool_.Acquire();
  return Read(*c, kCountScores, {boardId}).rows[0].Int(0);
}

void Repository::DeleteScore(const std::string& boardId, const std::string& owner) {
  WriteStatement("DELETE FROM leaderboard_records WHERE leaderboard_id = $1 AND owner_id = $2", {boardId, owner});
}

std::vector<std::string> Repository::StaleOwners(const std::string& boardId, int64_t beforeMicros, int64_t limit,
                                                 bool erase) {
  std::vector<std::string> owners;
  auto list = [&](Connection& c) {
    // Erasing on PostgreSQL: every record is locked before the first delete
    // changes the count, the order of LockAccountForRemoval.
    const bool lock = erase && c.Kind() == Dialect::Postgres;
    for (const auto& row :
         c.Exec(std::string("SELECT owner_id FROM leaderboard_records WHERE leaderboard_id = $1 AND update_time_us < $2"
                            " ORDER BY update_time_us, owner_id LIMIT $3") +
                    (lock ? " FOR UPDATE" : ""),
                {boardId, beforeMicros, limit})
             .rows) {
      owners.push_back(row.Text(0));
      if (erase)
        c.Exec("DELETE FROM leaderboard_records WHERE leaderboard_id = $1 AND owner_id = $2", {boardId, owners.back()});
    }
    return true;
  };
  if (erase) Write(list);
  else list(*pool_.Acquire());
  return owners;
}

}  // namespace gameserver
