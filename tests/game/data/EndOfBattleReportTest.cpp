// The end of a battle tells analytics the outcome with the power of the
// player's deck, the net investment.
#include <gtest/gtest.h>

#include "engine/platform/PublisherSdk.h"
#include "game/data/SaveGameService.h"
#include "game/meta/collection/CollectionTestSupport.h"
#include "game/sdk/analytics/GameAnalyticsService.h"

namespace {

using collection_test::CollectionTest;

class EndOfBattleReportTest : public CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    moreServices = [](Services::ServiceLocator& services) {
      services.Add(std::make_unique<SaveGameService>(DataFolder())).Add(std::make_unique<GameAnalyticsService>());
    };
    Boot();
  }
  // The "level_outcome" properties sent so far, as their text.
  static std::vector<std::string> Outcomes() {
    std::vector<std::string> found;
    for (const auto& line : engine::PublisherSdk::RecordedEvents())
      if (line["event"] == "TrackCustomEvent" && line["params"]["eventName"] == "level_outcome")
        found.push_back(line["params"]["eventProperties"].dump());
    return found;
  }
};

TEST_F(EndOfBattleReportTest, TheOutcomeCarriesTheLevelAndTheDecksPower) {
  auto arrow = Own(ItemNames::GearArrow), bone = Own(ItemNames::GearBone);
  Own(ItemNames::GearKnife)->Power = 5000;  // owned, not in the deck: not counted
  gears->Deckbuilding().Equip(arrow);
  gears->Deckbuilding().Equip(bone);
  arrow->Power = 1000.5;
  bone->Power = 250;
  SetLevelCounter(7);
  const size_t before = Outcomes().size();

  BaseGameContext::Get<SaveGameService>()->TrackEndGame(false, false);
  const std::vector<std::string> outcomes = Outcomes();
  ASSERT_EQ(outcomes.size(), before + 1);
  EXPECT_EQ(outcomes.back(), R"({"level":"7","state":"fail","niv":"1250.5"})");
}

}  // namespace
