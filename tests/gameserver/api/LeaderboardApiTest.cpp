/*
 * Signs device players in and checks the JSON that the leaderboard routes answer: ranks, paging,
 * direction, score operators, totals, deletion and the right to create a board. Each fixture test
 * starts with MakePlayers, which fills two parallel vectors of tokens and user ids. Player i then
 * writes with its own token, while listings are read with the token of player 0. The boards
 * weekly, golf and total are used without being created here, so the server has to bring them
 * along. The administrator test stands outside the fixture because it restarts its own server with
 * changed settings.
 */
#include <gtest/gtest.h>

#include <map>

#include "gameserver/support/TestServer.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;

class LeaderboardApi : public BackendTest {
 protected:
  // Players p0…p(n-1), each signed in on a device of their own.
  void MakePlayers(int n) {
    // Device names depend only on the index, so a second call would sign the same devices in again
    // and append their entries twice. Call it once per test.
    for (int i = 0; i < n; ++i) {
      json s = server->SignInDevice("leaderboard-device-" + std::to_string(i));
      tokens.push_back(s["token"]);
      ids.push_back(s["user_id"]);
    }
  }
  // The write's reply already holds the stored score and the new rank, which several tests read
  // instead of listing the board.
  Reply Score(int player, const std::string& board, int score) {
    return server->Bearer(tokens[player], "POST", "/v2/leaderboard/record/write",
                          json{{"leaderboard_id", board}, {"score", score}}.dump());
  }
  // Needs at least one player. The status is dropped, so a failed request shows up only as missing
  // members in the body.
  json List(const std::string& path) { return server->Bearer(tokens[0], "GET", path).body; }
  std::vector<std::string> Owners(const json& records) {
    std::vector<std::string> out;
    // The player_data routes nest the owner as player_data.user_id, while the plain routes have
    // owner_id on the record itself. Taking either lets one helper check the order of both.
    for (const auto& r : records) out.push_back(r.contains("player_data") ? r["player_data"]["user_id"] : r["owner_id"]);
    return out;
  }
  // Index i is the same player in both.
  std::vector<std::string> tokens, ids;
};

// The scores 50, 80, 50, 10 rank p1 first, p0 second, p2 third and p3 fourth. Equal scores don't
// share a rank: the one written earlier goes first.
TEST_P(LeaderboardApi, RankIsOnePlusStrictlyBetterWithTiesToTheEarlierUpdate) {
  MakePlayers(4);
  Score(0, "weekly", 50);
  Score(1, "weekly", 80);
  Score(2, "weekly", 50);  // ties with p0, later
  Reply last = Score(3, "weekly", 10);
  ASSERT_EQ(last.status, 200) << last.body.dump();
  EXPECT_EQ(last.body["rank"], 4);
  EXPECT_EQ(last.body["score"], 10);

  // Naming p2 in owner_ids adds a separate owner_records list and leaves the page itself whole.
  json page = List("/v2/leaderboard/weekly?sort_order=desc&limit=10&offset=0&owner_ids=" + ids[2] + "&");
  EXPECT_EQ(Owners(page["records"]), (std::vector<std::string>{ids[1], ids[0], ids[2], ids[3]}));
  std::vector<int> ranks;
  for (const auto& r : page["records"]) ranks.push_back(r["rank"]);
  EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4}));
  ASSERT_EQ(page["owner_records"].size(), 1u);
  EXPECT_EQ(page["owner_records"][0]["rank"], 3);
  EXPECT_EQ(page["total"], 4);

  // Without sort_order the board's own direction applies. Offset 2 skips p1 and p0, and p2 still
  // has rank 3, because ranks count from the top of the board and not of the page.
  json second = List("/v2/leaderboard/weekly?limit=2&offset=2&");
  EXPECT_EQ(Owners(second["records"]), (std::vector<std::string>{ids[2], ids[3]}));
  EXPECT_EQ(second["records"][0]["rank"], 3);
  json beyond = List("/v2/leaderboard/weekly?limit=2&offset=10&");
  // The default lets the answer leave records out altogether when the page is empty.
  EXPECT_TRUE(beyond.value("records", json::array()).empty());
  EXPECT_EQ(beyond["total"], 4) << "a page past the end still counts the board";

  // The other direction lists from the bottom; each record keeps its rank.
  json reversed = List("/v2/leaderboard/weekly?sort_order=asc&limit=10&offset=0&");
  // An exact mirror of the first page, ties included: p2 now comes before p0.
  EXPECT_EQ(Owners(reversed["records"]), (std::vector<std::string>{ids[3], ids[2], ids[0], ids[1]}));
  EXPECT_EQ(reversed["records"][0]["rank"], 4);
  // A direction other than asc or desc is refused, not replaced by the default.
  EXPECT_EQ(server->Bearer(tokens[0], "GET", "/v2/leaderboard/weekly?sort_order=sideways&limit=1&offset=0&").Code(), 3);
}

TEST_P(LeaderboardApi, EachRecordKeepsItsRankReadFromEitherEnd) {
  MakePlayers(4);
  for (const char* board : {"weekly", "golf"}) {
    // Even players score 30 and odd ones 20. On weekly, where higher is better, that gives p0, p2,
    // p1, p3.
    for (int p : {0, 1, 2, 3}) Score(p, board, p % 2 ? 20 : 30);  // two ties, each broken by update time
    std::map<std::string, int> forward, backward;
    json page = List(std::string("/v2/leaderboard/") + board + "?limit=10&");
    for (const auto& r : page["records"])
      forward[r["owner_id"]] = r["rank"];
    // Picks the direction opposite to the board's own: weekly runs descending by default and golf
    // ascending.
    const char* other = std::string(board) == "weekly" ? "asc" : "desc";
    json reversed = List(std::string("/v2/leaderboard/") + board + "?sort_order=" + other + "&limit=10&");
    for (const auto& r : reversed["records"]) backward[r["owner_id"]] = r["rank"];
    // Without the size check, two empty maps would compare equal and the test would pass on no
    // records at all.
    EXPECT_EQ(forward.size(), 4u) << board << page.dump();
    EXPECT_EQ(forward, backward) << board;
    // The reversed page opens with the worst record, which has rank 4 of 4.
    EXPECT_EQ(reversed["records"][0]["rank"], 4) << board;
  }
}

TEST_P(LeaderboardApi, OperatorsAndDirection) {
  MakePlayers(2);
  // BEST keeps the better score: higher on a descending board, lower on an ascending one.
  Score(0, "weekly", 30);
  // A worse score is accepted but not stored, and the reply shows the 30 that stands.
  EXPECT_EQ(Score(0, "weekly", 20).body["score"], 30);
  EXPECT_EQ(Score(0, "weekly", 40).body["score"], 40);
  Score(0, "golf", 72);
  // Golf is ascending, so 80 is worse than 72 and the 72 stays.
  EXPECT_EQ(Score(0, "golf", 80).body["score"], 72);
  Reply better = Score(1, "golf", 68);
  // 68 beats p0's 72 on the ascending board, so the newcomer goes straight to rank 1.
  EXPECT_EQ(better.body["rank"], 1);
  // INCREMENT adds up.
  Score(1, "total", 5);
  EXPECT_EQ(Score(1, "total", 7).body["score"], 12);
  // A board that does not exist.
  Reply missing = Score(0, "monthly", 1);
  // Writing a score never creates the board on the way.
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.Code(), 5);
}

TEST_P(LeaderboardApi, AroundOwnerWithLimitOneIsTheOwnersOwnEntry) {
  MakePlayers(5);
  // The scores run from 10 for p0 to 50 for p4.
  for (int i = 0; i < 5; ++i) Score(i, "weekly", 10 * (i + 1));  // p4 first … p0 last
  json own = List("/v2/leaderboard/player_data/weekly/owner/" + ids[1] + "?limit=1&");
  ASSERT_EQ(own["records"].size(), 1u);
  EXPECT_EQ(own["records"][0]["player_data"]["user_id"], ids[1]);
  EXPECT_EQ(own["records"][0]["player_data"]["points"], 20);
  // p1 has 20 points, and 30, 40 and 50 lie above it, hence position 4.
  EXPECT_EQ(own["records"][0]["player_data"]["position_in_ranking"], 4);
  json window = List("/v2/leaderboard/weekly/owner/" + ids[2] + "?limit=3&");
  // With limit 3 the owner sits in the middle, with one neighbour on each side: p3 with 40, p2
  // with 30, p1 with 20.
  EXPECT_EQ(Owners(window["records"]), (std::vector<std::string>{ids[3], ids[2], ids[1]}));

  json none = List("/v2/leaderboard/player_data/weekly/owner/nobody?limit=1&");
  // An owner without a record gets an empty list, not the top of the board.
  EXPECT_TRUE(none["records"].empty());
}

TEST_P(LeaderboardApi, PlayerDataListShowsTheProfile) {
  MakePlayers(2);
  // Only p1 gets a profile, so the two players cover both sources of the displayed name.
  ASSERT_EQ(server->Bearer(tokens[1], "POST", "/v2/player_profile/update",
                           R"({"badge_ids":[],"display_name":"Gearhead","avatar_id":"a7","country_code":"FR"})")
                .status,
            200);
  // Without a profile name, the account's name shows.
  server->Bearer(tokens[0], "PUT", "/v2/account", R"({"display_name":"Sprocket"})");
  Score(0, "weekly", 5);
  Score(1, "weekly", 9);
  json top = List("/v2/leaderboard/player_data/weekly?sort_order=desc&limit=10&offset=0&owner_ids=" + ids[0] + "&");
  // Asking for p0 in owner_ids doesn't narrow the page: both players are still listed, p1 with 9
  // points ahead of p0 with 5.
  ASSERT_EQ(top["records"].size(), 2u);
  EXPECT_EQ(top["records"][1]["player_data"]["display_name"], "Sprocket");
  // A reference into top, so top must stay unchanged while it is in use.
  const json& first = top["records"][0]["player_data"];
  EXPECT_EQ(first["display_name"], "Gearhead");
  EXPECT_EQ(first["avatar_id"], "a7");
  EXPECT_EQ(first["country_code"], "FR");
  EXPECT_EQ(first["points"], 9);
  EXPECT_EQ(first["position_in_ranking"], 1);
  EXPECT_EQ(top["records"][0]["leaderboard_id"], "weekly");
}

TEST_P(LeaderboardApi, DeletingARecordRemovesOnlyTheCallersOwn) {
  MakePlayers(2);
  Score(0, "weekly", 5);
  Score(1, "weekly", 9);
  // The path names only the board. Whose record goes is decided by the token, here p1's.
  EXPECT_EQ(server->Bearer(tokens[1], "DELETE", "/v2/leaderboard/weekly", "").status, 200);
  json page = List("/v2/leaderboard/weekly?limit=10&offset=0&");
  EXPECT_EQ(Owners(page["records"]), (std::vector<std::string>{ids[0]}));
}

// The total counts records, not writes: a better score is the same record, and
// a deleted record or account leaves it; the reversed ranks are counted from it.
TEST_P(LeaderboardApi, ThePageTotalFollowsRecordsEnteringAndLeaving) {
  MakePlayers(3);
  // Falls back to 0, so a board without records may leave the member out.
  auto total = [&](const std::string& path) { return List(path).value("total", 0); };
  EXPECT_EQ(total("/v2/leaderboard/golf?limit=5&"), 0) << "a board without records";
  for (int p : {0, 1, 2}) Score(p, "golf", 10 + p);
  // Improves p0 from 10 to 5, which replaces its record and must not raise the total to 4.
  Score(0, "golf", 5);
  EXPECT_EQ(total("/v2/leaderboard/golf?limit=5&"), 3);
  EXPECT_EQ(total("/v2/leaderboard/player_data/golf?limit=1&offset=2&"), 3);

  ASSERT_EQ(server->Bearer(tokens[1], "DELETE", "/v2/leaderboard/golf", "").status, 200);
  // A repeated delete still answers 200, but the total may fall only once, from 3 to 2.
  ASSERT_EQ(server->Bearer(tokens[1], "DELETE", "/v2/leaderboard/golf", "").status, 200);  // nothing left to delete
  EXPECT_EQ(total("/v2/leaderboard/golf?limit=5&"), 2);
  // Deleting p2's account has to take its record off the board too, leaving p0's alone.
  ASSERT_EQ(server->Bearer(tokens[2], "POST", "/v2/account/delete", "{}").status, 200);
  EXPECT_EQ(total("/v2/leaderboard/golf?limit=5&"), 1);
  EXPECT_EQ(total("/v2/leaderboard/golf/owner/" + ids[1] + "?limit=3&"), 1) << "around an owner without a record";
  json reversed = List("/v2/leaderboard/golf?sort_order=desc&limit=5&");
  ASSERT_EQ(reversed["records"].size(), 1u);
  // Golf's own direction is ascending, so this list is the reversed one. A total still at 2 would
  // show up here as rank 2 for the only record.
  EXPECT_EQ(reversed["records"][0]["rank"], 1);
}

TEST_P(LeaderboardApi, DebugCreationNeedsAnAdministrator) {
  MakePlayers(1);
  const std::string body = R"({"id":"monthly","sort_order":"desc","operator":"SET","title":"Monthly"})";
  Reply refused = server->Bearer(tokens[0], "POST", "/v2/debug/leaderboard/create", body);
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(refused.Code(), 7);
}

TEST(LeaderboardAdmin, AnAdministratorCreatesABoardThatTakesScores) {
  TestServer server(Backend::Sqlite);
  // The sign-in comes before the restart because the settings need the user id that it returns.
  // The same token is used afterwards, so it has to outlive the restart.
  json admin = server.SignInDevice("leaderboard-admin-1");
  // Administrators are named in the settings: restart with this account among them.
  server.Restart([&](Settings& s) { s.adminUserIds = {admin["user_id"]}; });
  Reply created = server.Bearer(admin["token"], "POST", "/v2/debug/leaderboard/create",
                                R"({"id":"monthly","sort_order":"asc","operator":"SET","title":"Monthly"})");
  ASSERT_EQ(created.status, 200) << created.body.dump();
  // The direction goes in as the text asc and comes back as the number 0, while the operator stays
  // text.
  EXPECT_EQ(created.body["sort_order"], 0);
  EXPECT_EQ(created.body["operator"], "SET");
  // The new board takes scores at once, without another restart.
  Reply write = server.Bearer(admin["token"], "POST", "/v2/leaderboard/record/write", R"({"leaderboard_id":"monthly","score":3})");
  EXPECT_EQ(write.status, 200);
}

BRASSMOOR_BOTH_BACKENDS(LeaderboardApi);

}  // namespace
}  // namespace gameserver::testing
