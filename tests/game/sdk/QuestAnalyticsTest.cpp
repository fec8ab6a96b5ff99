// The quests' analytics events, as the SDK receives them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PublisherSdk.h"
#include "game/meta/progression/quests/QuestTestSupport.h"
#include "game/sdk/analytics/GameAnalyticsService.h"

namespace {

// The analytics service is a plain member here and is called directly, while the quests it
// describes come from the manager that Activate builds. Activate therefore has to run before any
// event that looks a quest up by its id.
class QuestAnalyticsTest : public quest_test::QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    settings.notificationsEnabled = false;
    engine::PublisherSdk::Configure({.initFrames = 0});
  }
  // A daily list of the given quests and a weekly one of two win quests.
  void Activate(std::vector<QuestSO*> daily) {
    // The weekly list is the same in every test, so only the daily quests vary. Both weekly quests
    // give a test two events for one group.
    Manager({&List(QuestGroupType::Daily, std::move(daily))},
            {&List(QuestGroupType::Weekly, {&Quest("weekly_wins", "LevelsWon", 50), &Quest("weekly_kills", "Revive", 9)})},
            settings);
    UnlockMissions();
    manager->TryToActivateQuestsSystem();
  }
  // The custom events sent, as "name properties" lines.
  static std::vector<std::string> Events() {
    // Other kinds of SDK calls are left out. An event without properties dumps as "null", which is
    // how "quest_journey_start null" comes about.
    std::vector<std::string> lines;
    for (const engine::json::Json& line : engine::PublisherSdk::RecordedEvents())
      if (line["event"] == "TrackCustomEvent")
        lines.push_back(line["params"]["eventName"].get<std::string>() + " " +
                        line["params"]["eventProperties"].dump());
    return lines;
  }

  QuestManagerSettings settings;
  GameAnalyticsService service;
};

TEST_F(QuestAnalyticsTest, CompletedAndClaimedNameTheGroupAndDescribeTheGoal) {
  // These three cover the forms of the goal text: a goal with a target becomes
  // "EntityDestroy->Brute", while a RepeatAction is named by its action alone, "LaunchTheGame".
  Activate({&Quest("brutes", "EntityDestroy", 5, "Brute"), &Quest("launches", "RepeatAction", 10, "LaunchTheGame"),
            &Quest("diamonds", "ItemCollect", 50, "Diamonds")});
  service.QuestCompleted("brutes", QuestGroupType::Daily);
  // A completion takes its group from the caller: "launches" is in the daily list, yet is reported
  // as weekly. A claim is given no group and finds it from the quest, so "weekly_wins" comes out
  // as weekly.
  service.QuestCompleted("launches", QuestGroupType::Weekly);
  service.QuestRewardClaimed("diamonds");
  service.QuestRewardClaimed("weekly_wins");
  // An id that no list holds writes no event, for a completion as for a claim.
  service.QuestCompleted("nobody", QuestGroupType::Daily);
  service.QuestRewardClaimed("nobody");
  service.QuestFeatureUnlocked();
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          R"(daily_quest_completed {"name":"brutes","type":"EntityDestroy->Brute","targetGoal":5,"rewardAmount":5})",
                          R"(weekly_quest_completed {"name":"launches","type":"LaunchTheGame","targetGoal":10,"rewardAmount":5})",
                          R"(daily_quest_claimed {"name":"diamonds","type":"ItemCollect->Diamonds","targetGoal":50,"rewardAmount":5})",
                          R"(weekly_quest_claimed {"name":"weekly_wins","type":"LevelsWon","targetGoal":50,"rewardAmount":20})",
                          "quest_journey_start null",
                      }));
}

TEST_F(QuestAnalyticsTest, ANewPeriodNamesEachQuestOfItsListAndAWeekAlsoItsWholeDaysLeft) {
  Activate({&Quest("wins", "LevelsWon", 3)});
  // The days left are cut to whole ones, so 4.5 is sent as 4. The daily event carries no such
  // field.
  now = now + engine::TimeSpan(2, 12, 0, 0);  // four and a half days of the week left
  service.QuestInitialized(*manager->GetPoolGroup(QuestGroupType::Weekly));
  service.QuestInitialized(*manager->GetPoolGroup(QuestGroupType::Daily));
  // One event per quest, in the order the active list picked them.
  EXPECT_THAT(Events(), testing::UnorderedElementsAre(
                            R"(weekly_quest_initialized {"name":"weekly_wins","remaining_days":4})",
                            R"(weekly_quest_initialized {"name":"weekly_kills","remaining_days":4})",
                            R"(daily_quest_initialized {"name":"wins"})"));
  // The match above ignores order, so this line adds that the daily group, reported second, also
  // comes second in the record.
  EXPECT_EQ(Events().back(), R"(daily_quest_initialized {"name":"wins"})");
}

}  // namespace
