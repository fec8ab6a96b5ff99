// The leaderboard client against the real game server: a record written, and
// nothing sent without a session.
#include "game/meta/menu/PlayerProfileManager.h"

#include <gtest/gtest.h>

#include "game/data/DataTestSupport.h"
#include "gameserver/support/TestServer.h"

namespace data_testing {
namespace {

using gameserver::testing::Backend;

// Starts a server that knows one leaderboard, signs a session in and writes scores through
// LeaderboardManager, which needs both the session's server object and a profile client. Records
// reads the board back over the same connection, so the checks see what the server stored. The
// client objects go before the server in TearDown, and the connection settings are cleared before
// the base class cleans up.
class LeaderboardWrite : public DataTest, public ::testing::WithParamInterface<Backend> {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // The board has to be in the settings before the server starts, because a write to an unknown
    // board is refused.
    game = std::make_unique<gameserver::testing::TestServer>(GetParam(), [](gameserver::Settings& settings) {
      settings.leaderboards.push_back({"boss_killed_leaderboard", true, gameserver::ScoreOperator::Best, "Bosses"});
    });
    BRASSMOOR_REQUIRE_SERVER(game);
    CairnServer::Configure(CairnServer::Environment{"http", "127.0.0.1", game->Server().Port(),
                                                    game->GetSettings().serverKey});
  }
  void TearDown() override {
    manager.reset();
    server.reset();
    game.reset();
    CairnServer::Configure(std::nullopt);
    DataTest::TearDown();
  }
  std::vector<CairnHttp::LeaderboardRecord> Records() {
    CairnHttp::ListLeaderboardRecordsRequest list;
    list.LeaderboardId = "boss_killed_leaderboard";
    list.Limit = 10;
    auto task = server->Client()->ListLeaderboardRecordsAsync(list);
    EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    // An answer without a record list counts as an empty board.
    return task.Result().Records.value_or(std::vector<CairnHttp::LeaderboardRecord>{});
  }

  std::unique_ptr<gameserver::testing::TestServer> game;
};

TEST_P(LeaderboardWrite, TheScoreIsWrittenAsThePlayersRecordAndAZeroScoreCountsAsOne) {
  StartAndLoad();
  ASSERT_TRUE(server->IsUserAuthenticated());
  PlayerProfileManager profiles(*server);
  LeaderboardManager leaderboards(*server, profiles);
  int succeeded = 0;
  leaderboards.SetPersonalLeaderboardRecord(0, "boss_killed_leaderboard", [&] { ++succeeded; });
  ASSERT_TRUE(PumpUntil([&] { return succeeded == 1; }));
  std::vector<CairnHttp::LeaderboardRecord> records = Records();
  ASSERT_EQ(records.size(), 1u);
  // The score sent was 0, yet the stored record holds 1.
  EXPECT_EQ(records[0].Score, 1);
  // The board keeps the best score, so 33 replaces the 1.
  leaderboards.SetPersonalLeaderboardRecord(33, "boss_killed_leaderboard", [&] { ++succeeded; });
  ASSERT_TRUE(PumpUntil([&] { return succeeded == 2; }));
  EXPECT_EQ(Records().at(0).Score, 33);

  int failed = 0;
  leaderboards.SetPersonalLeaderboardRecord(5, "no_such_board", {}, [&] { ++failed; });
  EXPECT_TRUE(PumpUntil([&] { return failed == 1; })) << "a refused write reports its failure";
}

TEST_P(LeaderboardWrite, WithoutASessionNothingIsSent) {
  CairnServer::Configure(std::nullopt);
  StartAndLoad();
  PlayerProfileManager profiles(*server);
  LeaderboardManager leaderboards(*server, profiles);
  int failed = 0;
  leaderboards.SetPersonalLeaderboardRecord(33, "boss_killed_leaderboard", {}, [&] { ++failed; });
  // The failure arrives within the call itself, since no frame has run in between.
  EXPECT_EQ(failed, 1);
}

BRASSMOOR_BOTH_BACKENDS(LeaderboardWrite);

}  // namespace
}  // namespace data_testing
