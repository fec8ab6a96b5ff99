#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <utility>

#include "engine/platform/PublisherSdk.h"
#include "game/battle/flow/BattleFixtures.h"
#include "game/sdk/GameAnalyticsService.h"
#include "support/EngineTest.h"

namespace {

using GoldGears = std::pair<std::string, int32_t>;

class GameAnalyticsServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(DataFolder());
    engine::PublisherSdk::Configure({.initFrames = 0, .analyticsPath = path});
  }
  // "gold_gear_active" and "extra_gold_gear_active" of the last record.
  GoldGears LastGoldGears() const {
    const std::vector<engine::json::Json> events = battle_test::AnalyticsEvents(path);
    const engine::json::Json& params = events.back()["params"];
    return {params["gold_gear_active"], params["extra_gold_gear_active"]};
  }

  const std::string path = DataFolder() + "/analytics.jsonl";
};

// A kind that pays again keeps its first place, and the total saturates
// rather than turning negative.
TEST_F(GameAnalyticsServiceTest, ExtraCoinsNameEachKindOnceInFirstPaidOrderAndTheirTotalSaturates) {
  GameAnalyticsService::StartWave(0, false);
  GameAnalyticsService::RegisterExtraCoinGenerated(std::numeric_limits<int32_t>::max(), ItemNames::GearCoin);
  GameAnalyticsService::RegisterExtraCoinGenerated(5, ItemNames::GearMoneyTree);
  GameAnalyticsService::RegisterExtraCoinGenerated(1, ItemNames::GearCoin);
  GameAnalyticsService::WinWave(0, false, false, false);
  EXPECT_EQ(LastGoldGears(), GoldGears("GearCoin;GearMoneyTree", std::numeric_limits<int32_t>::max()));

  GameAnalyticsService::StartWave(1, true);
  GameAnalyticsService::LoseWave(1, true, false);
  EXPECT_EQ(LastGoldGears(), GoldGears("", 0));
}

}  // namespace
