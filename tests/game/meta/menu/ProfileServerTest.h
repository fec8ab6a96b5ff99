#pragma once
// A data session signed in to a real game server with the boss leaderboard,
// beside a GeoIP stand-in on this machine that answers what the test says.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "engine/net/LocalHttpServer.h"
#include "engine/platform/SystemRegion.h"
#include "game/data/DataTestSupport.h"
#include "game/data/profile/PlayerProfileManager.h"
#include "gameserver/support/TestServer.h"

namespace data_testing {

class ProfileServerTest : public DataTest, public ::testing::WithParamInterface<gameserver::testing::Backend> {
 protected:
  static constexpr const char* kBoard = "boss_killed_leaderboard";

  void SetUp() override {
    DataTest::SetUp();
    game = std::make_unique<gameserver::testing::TestServer>(GetParam(), [](gameserver::Settings& settings) {
      settings.leaderboards.push_back({kBoard, true, gameserver::ScoreOperator::Best, "Bosses"});
    });
    BRASSMOOR_REQUIRE_SERVER(game);
    CairnServer::Configure(CairnServer::Environment{"http", "127.0.0.1", game->Server().Port(),
                                                    game->GetSettings().serverKey});
    geoIp.server.Get("/json/", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(geoMutex);
      ++geoRequests;
      lastGeoQuery = request.get_param_value("fields");
      response.status = geoStatus;
      response.set_content(geoAnswer, "application/json");
    });
    geoIp.Start();
    PlayerProfileManager::ConfigureGeoIp("http://127.0.0.1:" + std::to_string(geoIp.Port()));
    engine::Platform::SetSystemRegion("");
  }
  void TearDown() override {
    PlayerProfileManager::ConfigureGeoIp("");
    manager.reset();
    server.reset();
    game.reset();
    CairnServer::Configure(std::nullopt);
    DataTest::TearDown();
  }

  void AnswerGeoIp(std::string body, int status = 200) {
    std::lock_guard lock(geoMutex);
    geoAnswer = std::move(body);
    geoStatus = status;
  }
  int GeoRequests() {
    std::lock_guard lock(geoMutex);
    return geoRequests;
  }

  // The player's profile as the server now holds it.
  CairnHttp::PlayerData StoredProfile() {
    auto task = server->Client()->GetPlayerProfileAsync(CairnHttp::GetPlayerProfileReq{});
    EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
    return task.Result().PlayerProfile.value_or(CairnHttp::PlayerData{});
  }
  // Signs another device in and sets its name and score directly on the server.
  void AddOtherPlayer(const std::string& device, const std::string& name, int score) {
    std::string token = game->SignInDevice(device)["token"];
    ASSERT_EQ(game->Bearer(token, "POST", "/v2/player_profile/update", R"({"display_name":")" + name + R"("})").status,
              200);
    ASSERT_EQ(game->Bearer(token, "POST", "/v2/leaderboard/record/write",
                           R"({"leaderboard_id":")" + std::string(kBoard) + R"(","score":)" + std::to_string(score) + "}")
                  .status,
              200);
  }
  // The profile client of a started session once its start-up step and sends are over.
  std::unique_ptr<PlayerProfileManager> SettledProfiles() {
    auto profiles = std::make_unique<PlayerProfileManager>(*server);
    EXPECT_TRUE(PumpUntil([&] { return profiles->PlayerProfile() && !profiles->IsSending(); }));
    return profiles;
  }

  std::unique_ptr<gameserver::testing::TestServer> game;
  std::mutex geoMutex;
  std::string geoAnswer = R"({"status":"success","countryCode":"DE"})";
  int geoStatus = 200;
  int geoRequests = 0;
  std::string lastGeoQuery;
  testing_support::LocalHttpServer geoIp;
};

}  // namespace data_testing
