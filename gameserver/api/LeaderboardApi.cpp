// Leaderboards: rank = 1 + the number of strictly better records, and among
// equal scores the earlier update ranks first. Listed as plain records or as
// the owners' public player data.
#include "gameserver/api/Services.h"
#include "gameserver/api/Validation.h"
#include "gameserver/http/ApiError.h"
#include "gameserver/http/JsonBody.h"

namespace gameserver {
namespace {

constexpr int64_t kDefaultLimit = 10;
constexpr int64_t kMaxLimit = 100;

const char* OperatorName(ScoreOperator op) {
  switch (op) {
    case ScoreOperator::NoOverride: return "NO_OVERRIDE";
    case ScoreOperator::Best: return "BEST";
    case ScoreOperator::Set: return "SET";
    case ScoreOperator::Increment: return "INCREMENT";
    case ScoreOperator::Decrement: return "DECREMENT";
  }
  return "BEST";
}

// The two shapes a listed entry can take.
using EntryWriter = Json (*)(const Services&, const LeaderboardDefinition&, const RankedRecord&);

Json PlainEntry(const Services&, const LeaderboardDefinition& board, const RankedRecord& r) {
  return Json{{"leaderboard_id", board.id}, {"owner_id", r.owner}, {"score", ClampToInt32(r.score)},
              {"rank", ClampToInt32(r.rank)}};
}

Json PlayerDataEntry(const Services& s, const LeaderboardDefinition& board, const RankedRecord& r) {
  return Json{{"player_data", s.PlayerData(r.owner, r.profile, r.score, r.rank)}, {"leaderboard_id", board.id}};
}

int64_t Limit(const RequestContext& c) {
  int64_t limit = c.QueryInt("limit", 0, kMaxLimit).value_or(0);
  return limit == 0 ? kDefaultLimit : limit;
}

Json ListPage(const Services& s, RequestContext& c, EntryWriter write) {
  LeaderboardDefinition board = s.Leaderboard(c.PathPart(1));
  bool reversed = false;
  if (auto order = c.Query("sort_order")) {
    if (*order != "desc" && *order != "asc") throw ApiError(GrpcCode::InvalidArgument, "sort_order must be desc or asc");
    reversed = (*order == "desc") != board.descending;
  }
  int64_t offset = c.QueryInt("offset", 0, std::numeric_limits<int32_t>::max()).value_or(0);
  Json records = Json::array(), owners = Json::array();
  for (const auto& r : s.repository.ListScores(board, Limit(c), offset, reversed)) records.push_back(write(s, board, r));
  auto ownerIds = c.QueryAll("owner_ids");
  if (ownerIds.size() > static_cast<size_t>(kMaxLimit)) throw ApiError(GrpcCode::InvalidArgument, "too many owner_ids");
  for (const auto& owner : ownerIds)
    if (auto r = s.repository.ScoreOf(board, owner)) owners.push_back(write(s, board, *r));
  return Json{{"records", records}, {"owner_records", owners}, {"total", ClampToInt32(s.repository.CountScores(board.id))}};
}

// The page of records with the owner in its middle; nothing when the owner has no record.
Json AroundOwner(const Services& s, RequestContext& c, EntryWriter write) {
  LeaderboardDefinition board = s.Leaderboard(c.PathPart(1));
  int64_t limit = c.QueryInt("limit", 1, kMaxLimit).value_or(1);
  Json records = Json::array(), owners = Json::array();
  if (auto own = s.repository.ScoreOf(board, c.PathPart(2))) {
    int64_t start = std::max<int64_t>(0, own->rank - 1 - (limit - 1) / 2);
    for (const auto& r : s.repository.ListScores(board, limit, start, false)) records.push_back(write(s, board, r));
    owners.push_back(write(s, board, *own));
  }
  return Json{{"records", records}, {"owner_records", owners}, {"total", ClampToInt32(s.repository.CountScores(board.id))}};
}

}  // namespace

void RegisterLeaderboardEndpoints(HttpApi& api, const Services& s) {
  api.Route("GET", R"(/v2/leaderboard/([^/]+))", Auth::Bearer,
            [&s](RequestContext& c) { return ListPage(s, c, PlainEntry); });
  api.Route("GET", R"(/v2/leaderboard/([^/]+)/owner/([^/]+))", Auth::Bearer,
            [&s](RequestContext& c) { return AroundOwner(s, c, PlainEntry); });
  api.Route("GET", R"(/v2/leaderboard/player_data/([^/]+))", Auth::Bearer,
            [&s](RequestContext& c) { return ListPage(s, c, PlayerDataEntry); });
  api.Route("GET", R"(/v2/leaderboard/player_data/([^/]+)/owner/([^/]+))", Auth::Bearer,
            [&s](RequestContext& c) { return AroundOwner(s, c, PlayerDataEntry); });

  api.Route("POST", "/v2/leaderboard/record/write", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"leaderboard_id", "score"});
    LeaderboardDefinition board = s.Leaderboard(body.RequiredText("leaderboard_id"));
    int64_t score = body.Int("score").value_or(0);
    return PlainEntry(s, board, s.repository.WriteScore(board, c.userId, score));
  });

  api.Route("DELETE", R"(/v2/leaderboard/([^/]+))", Auth::Bearer, [&s](RequestContext& c) {
    s.repository.DeleteScore(s.Leaderboard(c.PathPart(1)).id, c.userId);
    return Json::object();
  });

  api.Route("POST", "/v2/debug/leaderboard/create", Auth::Admin, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"id", "sort_order", "operator", "title"});
    LeaderboardDefinition board;
    board.id = body.RequiredText("id");
    if (!validation::IsShortText(board.id) || board.id.find('/') != std::string::npos)
      throw ApiError(GrpcCode::InvalidArgument, "invalid leaderboard id");
    std::string order = body.Text("sort_order").value_or("desc");
    if (order != "desc" && order != "asc") throw ApiError(GrpcCode::InvalidArgument, "sort_order must be desc or asc");
    board.descending = order == "desc";
    std::string op = body.Text("operator").value_or("BEST");
    bool known = false;
    for (auto candidate : {ScoreOperator::NoOverride, ScoreOperator::Best, ScoreOperator::Set, ScoreOperator::Increment,
                           ScoreOperator::Decrement})
      if (op == OperatorName(candidate)) board.op = candidate, known = true;
    if (!known) throw ApiError(GrpcCode::InvalidArgument, "unknown operator \"" + op + "\"");
    board.title = body.Text("title").value_or("");
    s.repository.SaveLeaderboard(board);
    return Json{{"id", board.id}, {"sort_order", board.descending ? 1 : 0}, {"operator", OperatorName(board.op)},
                {"title", board.title}};
  });

  // Lists (and with "confirm", deletes) the records not updated since "time_unix".
  api.Route("POST", "/v2/leaderboard/cleanup/delete", Auth::Admin, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"leaderboard_id", "time_unix", "limit", "confirm", "password"});
    LeaderboardDefinition board = s.Leaderboard(body.RequiredText("leaderboard_id"));
    int64_t before = body.Int("time_unix").value_or(0) * 1000000;
    int64_t limit = body.Int("limit", 0, 10000).value_or(0);
    int64_t total = s.repository.CountScores(board.id);
    Json owners = Json::array();
    for (const auto& owner : s.repository.StaleOwners(board.id, before, limit == 0 ? kMaxLimit : limit,
                                                      body.Bool("confirm").value_or(false)))
      owners.push_back(owner);
    return Json{{"owners", owners}, {"total_existing", ClampToInt32(total)}};
  });
}

}  // namespace gameserver
