// Leaderboards: rank = 1 + the number of strictly better records, and among
// equal scores the earlier update ranks first. Listed as plain records or as
// the owners' public player data.
#include "gameserver/api/Services.h"
#include "gameserver/api/Validation.h"
#include "gameserver/http/ApiError.h"

namespace gameserver {
namespace {

// Used when a list request gives no limit or 0.
constexpr int64_t kDefaultLimit = 10;
// The most records one request may ask for; the cleanup endpoint uses it as its default as well.
constexpr int64_t kMaxLimit = 100;

// The unused services parameter gives this the same shape as PlayerDataEntry, so the templates
// below can call either. Score and rank are held to the 32-bit range of the answer: a larger score
// shows as 2147483647 and does not wrap to a negative one.
CairnHttp::LeaderboardRecord PlainEntry(const Services&, const LeaderboardDefinition& board, const RankedRecord& r) {
  return {board.id, r.owner, ClampToInt32(r.score), ClampToInt32(r.rank)};
}

CairnHttp::LeaderboardPlayerDataRecord PlayerDataEntry(const Services& s, const LeaderboardDefinition& board,
                                                       const RankedRecord& r) {
  return {s.PlayerData(r.owner, r.profile, r.score, r.rank), board.id};
}

// The two list shapes differ only in their entries.
template <class List, class MakeEntry>
std::string ListPage(const Services& s, RequestContext& c, MakeEntry make) {
  // The order of the listing is relative to the board's own: the repository is told only whether
  // to reverse it.
  LeaderboardDefinition board = s.Leaderboard(c.PathPart(1));
  bool reversed = false;
  if (auto order = c.Query("sort_order")) {
    if (*order != "desc" && *order != "asc") throw ApiError(GrpcCode::INVALID_ARGUMENT, "sort_order must be desc or asc");
    // True when the asked order is not the board's. A descending board asked for "asc" gives false
    // != true, so it is reversed; an ascending board asked for "asc" gives false != false, so it
    // is not.
    reversed = (*order == "desc") != board.descending;
  }
  int64_t limit = c.QueryInt("limit", 0, kMaxLimit).value_or(0);
  int64_t offset = c.QueryInt("offset", 0, std::numeric_limits<int32_t>::max()).value_or(0);
  List answer;
  ScorePage page = s.repository.ListScores(board, limit == 0 ? kDefaultLimit : limit, offset, reversed);
  for (const auto& r : page.records) answer.Records->push_back(make(s, board, r));
  const auto owners = c.QueryAll("owner_ids");
  // These records come besides the page, whatever its limit and offset. An owner without a record
  // is left out, so the result may be shorter than the list asked for and cannot be matched to it
  // by position.
  for (const auto& owner : Capped(owners))
    if (auto r = s.repository.ScoreOf(board, owner)) answer.OwnerRecords->push_back(make(s, board, *r));
  answer.Total = ClampToInt32(page.total);
  return Answer(answer);
}

// The page of records with the owner in its middle; nothing when the owner has no record.
template <class List, class MakeEntry>
std::string AroundOwner(const Services& s, RequestContext& c, MakeEntry make) {
  LeaderboardDefinition board = s.Leaderboard(c.PathPart(1));
  // Here the limit starts at 1 and defaults to 1, which gives the owner's record alone; 0 is not a
  // way to ask for a default as it is in the plain list.
  int64_t limit = c.QueryInt("limit", 1, kMaxLimit).value_or(1);
  List answer;
  if (auto own = s.repository.ScoreOf(board, c.PathPart(2))) {
    // Ranks start at 1 and offsets at 0, hence the first minus 1. For rank 50 and limit 10 the
    // start is 50 - 1 - 4 = 45, so the page holds ranks 46 to 55. For rank 2 it would be -3 and is
    // raised to 0, so near the top the owner is no longer in the middle.
    int64_t start = std::max<int64_t>(0, own->rank - 1 - (limit - 1) / 2);
    // Never reversed: the start was computed from a rank, which counts in the board's own order.
    ScorePage page = s.repository.ListScores(board, limit, start, false);
    for (const auto& r : page.records) answer.Records->push_back(make(s, board, r));
    answer.OwnerRecords->push_back(make(s, board, *own));
    answer.Total = ClampToInt32(page.total);
  } else {
    // The board's size is still told when the owner has no record, though both lists stay empty.
    answer.Total = ClampToInt32(s.repository.CountScores(board.id));
  }
  return Answer(answer);
}

// The name is looked up in the protocol's enum and the value cast to the repository's. The two
// must therefore keep the same numbers, as the cast would not notice a difference; the create
// endpoint casts back the same way.
ScoreOperator OperatorFromName(const std::string& name) {
  auto op = engine::json::EnumFromString<CairnHttp::Operator>(name);
  if (!op) throw ApiError(GrpcCode::INVALID_ARGUMENT, "unknown leaderboard operator");
  return static_cast<ScoreOperator>(*op);
}

}  // namespace

void RegisterLeaderboardEndpoints(HttpApi& api, const Services& s) {
  using Plain = CairnHttp::LeaderboardRecordList;
  using WithPlayerData = CairnHttp::LeaderboardPlayerDataRecordList;
  // Each [^/]+ takes exactly one path segment, so this pattern does not take in the longer paths
  // below.
  api.Route("GET", R"(/v2/leaderboard/([^/]+))", Auth::BearerReading,
            [&s](RequestContext& c) { return ListPage<Plain>(s, c, PlainEntry); });
  api.Route("GET", R"(/v2/leaderboard/([^/]+)/owner/([^/]+))", Auth::BearerReading,
            [&s](RequestContext& c) { return AroundOwner<Plain>(s, c, PlainEntry); });
  api.Route("GET", R"(/v2/leaderboard/player_data/([^/]+))", Auth::BearerReading,
            [&s](RequestContext& c) { return ListPage<WithPlayerData>(s, c, PlayerDataEntry); });
  api.Route("GET", R"(/v2/leaderboard/player_data/([^/]+)/owner/([^/]+))", Auth::BearerReading,
            [&s](RequestContext& c) { return AroundOwner<WithPlayerData>(s, c, PlayerDataEntry); });

  api.Route("POST", "/v2/leaderboard/record/write", Auth::BearerReading, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::WriteLeaderboardRecordRequest>(c.Body());
    LeaderboardDefinition board = s.Leaderboard(Required(request.LeaderboardId, "leaderboard_id"));
    // The owner is the signed-in user and never a field of the body. The answer is built from the
    // record the repository returns, not from the score that was sent.
    return Answer(PlainEntry(s, board, s.repository.WriteScore(board, c.userId, request.Score)));
  });

  api.Route("DELETE", R"(/v2/leaderboard/([^/]+))", Auth::Bearer, [&s](RequestContext& c) {
    // Removes the caller's own record; the board itself stays.
    s.repository.DeleteScore(s.Leaderboard(c.PathPart(1)).id, c.userId);
    return Answer(CairnHttp::Empty{});
  });

  api.Route("POST", "/v2/debug/leaderboard/create", Auth::Admin, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::CreateLeaderboard>(c.Body());
    LeaderboardDefinition board;
    board.id = Required(request.Id, "id");
    // The routes above capture the id as a single segment, so a board with a slash in its name
    // could not be reached through them.
    if (!validation::IsShortText(board.id) || board.id.find('/') != std::string::npos)
      throw ApiError(GrpcCode::INVALID_ARGUMENT, "invalid leaderboard id");
    std::string order = request.SortOrder.value_or("desc");
    if (order != "desc" && order != "asc") throw ApiError(GrpcCode::INVALID_ARGUMENT, "sort_order must be desc or asc");
    board.descending = order == "desc";
    // Without an operator the board gets BEST, and without an order it is descending.
    board.op = OperatorFromName(request.Operator.value_or("BEST"));
    board.title = request.Title.value_or("");
    s.repository.SaveLeaderboard(board);
    // The answer gives the order as a number: 1 for descending, 0 for ascending.
    return Answer(CairnHttp::Leaderboard{board.id, board.descending ? 1 : 0, static_cast<CairnHttp::Operator>(board.op),
                                         board.title});
  });

  // Lists (and with "confirm", deletes) the records not updated since "time_unix".
  api.Route("POST", "/v2/leaderboard/cleanup/delete", Auth::Admin, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::LeaderboardCleanupRequest>(c.Body());
    LeaderboardDefinition board = s.Leaderboard(Required(request.LeaderboardId, "leaderboard_id"));
    if (request.Limit < 0 || request.Limit > kMaxLimit || request.TimeUnix < 0)
      throw ApiError(GrpcCode::INVALID_ARGUMENT, "limit must be 0 to 100 and time not negative");
    CairnHttp::LeaderboardCleanupResponse answer;
    // Counted before StaleOwners runs, so with confirm set the total still includes the records
    // about to be deleted.
    answer.TotalExisting = ClampToInt32(s.repository.CountScores(board.id));
    // The request's time is in seconds and is multiplied to microseconds: 5 becomes 5000000. A
    // limit of 0 means 100 here, not the 10 of the lists.
    answer.Owners = s.repository.StaleOwners(board.id, request.TimeUnix * 1000000,
                                             request.Limit == 0 ? kMaxLimit : request.Limit, request.Confirm);
    return Answer(answer);
  });
}

}  // namespace gameserver
