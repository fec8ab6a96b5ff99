// The leaderboard client and its fetcher against the real game server.
#include <gtest/gtest.h>

#include "engine/text/Format.h"
#include "game/meta/menu/ProfileServerTest.h"
#include "game/meta/menu/leaderboards/LeaderboardFetcher.h"

namespace data_testing {
namespace {

// Counts the requests the client sends to one path.
class SentRequests final : public Cairn::ILogger {
 public:
  explicit SentRequests(std::string path) : _path(std::move(path)) {}
  void DebugFormat(std::string_view, std::span<const engine::Value>) override {}
  void ErrorFormat(std::string_view, std::span<const engine::Value>) override {}
  void WarnFormat(std::string_view, std::span<const engine::Value>) override {}
  void InfoFormat(std::string_view format, std::span<const engine::Value> args) override {
    // The path may come in through the arguments, so the message is formatted before it is
    // searched. Other log lines that name the same path are left out by the prefix test.
    std::string line = engine::Strings::Format(format, args);
    if (line.starts_with("Send:") && line.find(_path) != std::string::npos) ++count;
  }
  int count = 0;

 private:
  std::string _path;
};

class Leaderboard : public ProfileServerTest {
 protected:
  // Reads the board through the client and not through LeaderboardManager, so tests compare
  // against what the server holds. An answer without a record list becomes an empty vector.
  std::vector<CairnHttp::LeaderboardRecord> Records() {
    CairnHttp::ListLeaderboardRecordsRequest list;
    list.LeaderboardId = kBoard;
    list.Limit = 10;
    auto task = server->Client()->ListLeaderboardRecordsAsync(list);
    EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    return task.Result().Records.value_or(std::vector<CairnHttp::LeaderboardRecord>{});
  }
  // Writes and waits for the answer.
  void Write(LeaderboardManager& leaderboards, int64_t score) {
    bool written = false;
    // Only the success callback is passed, so a refused write ends here as a failed wait. The flag
    // is captured by reference, and the wait below keeps it alive until the callback has run.
    leaderboards.SetPersonalLeaderboardRecord(score, kBoard, [&] { written = true; });
    ASSERT_TRUE(PumpUntil([&] { return written; }));
  }
  // Takes the task by reference, so callers keep it in a named variable while frames are pumped.
  // Result throws again if the task faulted.
  template <class T>
  T Await(engine::Task<T>& task) {
    EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    return task.Result();
  }
  LeaderboardSettings Settings() const { return {kBoard, 50, "tab_bosses", "icon_boss"}; }
};

TEST_P(Leaderboard, ALowerLaterBossScoreLeavesTheBestAndRankAndScoreReadBack) {
  StartAndLoad();
  auto profiles = SettledProfiles();
  LeaderboardManager leaderboards(*server, *profiles);
  // The higher score goes first. Writing 2 after 3 has to leave a single record that still says 3,
  // not a second record or an overwritten one.
  Write(leaderboards, 3);
  Write(leaderboards, 2);
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].Score, 3);

  LeaderboardFetcher fetcher(leaderboards, Settings());
  auto own = fetcher.GetLocalPlayerDataAsync();
  CairnHttp::PlayerData mine = Await(own);
  EXPECT_EQ(mine.Points, 3);
  EXPECT_EQ(mine.PositionInRanking, 1);
  EXPECT_EQ(mine.DisplayName, profiles->PlayerProfile()->DisplayName);
}

TEST_P(Leaderboard, AScoreOfZeroOrLessIsNoRecordAndWritesNothing) {
  StartAndLoad();
  auto profiles = SettledProfiles();
  LeaderboardManager leaderboards(*server, *profiles);
  for (int64_t score : {0, -4}) {
    int failed = 0;
    leaderboards.SetPersonalLeaderboardRecord(score, kBoard, {}, [&] { ++failed; });
    // Checked without running a frame, so the failure callback has to be called before
    // SetPersonalLeaderboardRecord returns.
    EXPECT_EQ(failed, 1);
  }
  // Gives a write sent by mistake time to arrive before the board is read.
  Frames(3);
  EXPECT_TRUE(Records().empty());
  // The same manager still writes a valid score after the two refusals.
  Write(leaderboards, 33);
  EXPECT_EQ(Records().at(0).Score, 33);

  int failed = 0;
  // The score is valid and only the board is unknown, so the refusal comes with the server's
  // answer. That is why this failure is waited for, unlike the two above.
  leaderboards.SetPersonalLeaderboardRecord(5, "no_such_board", {}, [&] { ++failed; });
  EXPECT_TRUE(PumpUntil([&] { return failed == 1; })) << "a refused write reports its failure";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to share score 5 to leaderboard no_such_board, error: "));
}

TEST_P(Leaderboard, WithoutASessionNothingIsSent) {
  // The configuration is taken away before StartAndLoad, so the client never gets a session.
  CairnServer::Configure(std::nullopt);
  StartAndLoad();
  PlayerProfileManager profiles(*server);
  LeaderboardManager leaderboards(*server, profiles);
  int failed = 0;
  leaderboards.SetPersonalLeaderboardRecord(33, kBoard, {}, [&] { ++failed; });
  EXPECT_EQ(failed, 1);

  LeaderboardFetcher fetcher(leaderboards, Settings());
  auto top = fetcher.GetPlayerDataAsync();
  ASSERT_TRUE(PumpUntil([&] { return top.IsCompleted(); }));
  // The fetch has to end with an error, since a task left open would keep its caller waiting.
  EXPECT_TRUE(top.IsFaulted());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to retrieve TOP leaderboard "));
}

TEST_P(Leaderboard, TheTopListsRecordsInServerOrderAndSharesOneRequestBetweenEarlyCallers) {
  AddOtherPlayer("other-device-0001", "Rival_1", 9);
  StartAndLoad();
  auto profiles = SettledProfiles();
  LeaderboardManager leaderboards(*server, *profiles);
  Write(leaderboards, 4);

  // The question mark closes the path, so a longer path with the same beginning is not counted.
  SentRequests sent("/v2/leaderboard/player_data/boss_killed_leaderboard?");
  Cairn::ILogger* before = server->Client()->Logger();
  server->Client()->SetLogger(&sent);
  LeaderboardFetcher fetcher(leaderboards, Settings());
  auto first = fetcher.GetPlayerDataAsync();
  // Asked before the first fetch was awaited, so both callers wait on one request. The third call
  // comes after the answer and is served from the kept list, so the count stays at 1 for all
  // three.
  auto second = fetcher.GetPlayerDataAsync();
  std::vector<CairnHttp::PlayerData> a = Await(first);
  std::vector<CairnHttp::PlayerData> b = Await(second);
  auto third = fetcher.GetPlayerDataAsync();
  EXPECT_EQ(Await(third), a) << "a fetched list is kept";
  // The client holds a plain pointer to a local logger, so the previous one goes back before the
  // local goes out of scope.
  server->Client()->SetLogger(before);
  EXPECT_EQ(sent.count, 1);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a[0].DisplayName, "Rival_1");
  EXPECT_EQ(a[0].Points, 9);
  EXPECT_EQ(a[0].PositionInRanking, 1);
  EXPECT_EQ(a[1].Points, 4);
  EXPECT_EQ(a[1].PositionInRanking, 2);

  auto own = fetcher.GetLocalPlayerDataAsync();
  CairnHttp::PlayerData mine = Await(own);
  EXPECT_EQ(mine.UserId, server->UserId());
  // The own entry is asked for separately and has to agree with the top list: 4 points stand
  // behind the rival's 9.
  EXPECT_EQ(mine.PositionInRanking, 2);
}

TEST_P(Leaderboard, APlayerWithoutARecordHasNoOwnEntryAndAnAnswerAfterTheFetchersEndTouchesNothing) {
  StartAndLoad();
  auto profiles = SettledProfiles();
  LeaderboardManager leaderboards(*server, *profiles);
  LeaderboardFetcher fetcher(leaderboards, Settings());
  auto own = fetcher.GetLocalPlayerDataAsync();
  ASSERT_TRUE(PumpUntil([&] { return own.IsCompleted(); }));
  // A missing record arrives as an exception, not as an empty entry. This assertion also ensures
  // that Result below throws, since the try block alone would pass quietly if it did not.
  ASSERT_TRUE(own.IsFaulted());
  try {
    own.Result();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "No local player data found");
  }

  // Held by pointer so that the fetcher can be ended while its request is still under way.
  auto gone = std::make_unique<LeaderboardFetcher>(leaderboards, Settings());
  auto top = gone->GetPlayerDataAsync();
  gone.reset();
  // Enough frames for the answer to come in with no fetcher left. The task stays incomplete even
  // then, so nobody may wait on a fetch beyond its fetcher's life.
  Frames(30);
  EXPECT_FALSE(top.IsCompleted()) << "a fetch whose fetcher ended never resumes";
}

// TEST_P cases run only once their suite is instantiated with parameters, so without this line the
// tests above would not run.
BRASSMOOR_BOTH_BACKENDS(Leaderboard);

}  // namespace
}  // namespace data_testing
