// The pools: periods on the trusted clock, the list sequence, what quests
// pay, and claims that pay once in the claim itself.
#include "game/meta/progression/quests/QuestGroup.h"

#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "game/core/events/NotificationEvents.h"
#include "game/data/CairnManager.h"
#include "game/data/DataManager.h"
#include "game/meta/progression/quests/QuestEvents.h"
#include "game/meta/progression/quests/QuestTestSupport.h"

namespace {

using quest_test::At;
using quest_test::QuestTest;

class QuestGroupTest : public QuestTest {
 protected:
  QuestGroup Daily(std::vector<QuestGroupSO*> lists) { return QuestGroup(QuestGroupType::Daily, std::move(lists), Clock()); }
  // The single quest needs two wins, so one step of progress leaves it incomplete and unclaimed.
  QuestGroupSO& OneQuestList(const std::string& id, QuestGroupType type = QuestGroupType::Daily) {
    return List(type, {&Quest(id, "LevelsWon", 2)});
  }
};

TEST_F(QuestGroupTest, ADailyPeriodRollsAtTheFirstCheckAtOrAfterItsEnd) {
  // The group takes its start from the clock when it is built, here day 10 at 10:00, so the first
  // period ends on day 11 at 10:00.
  now = At(10, 10);
  QuestGroup group = Daily({&OneQuestList("a"), &OneQuestList("b")});
  EXPECT_FALSE(group.CheckTimer());
  now = At(11, 9, 59, 59);
  EXPECT_FALSE(group.CheckTimer());
  EXPECT_EQ(group.GetRemainingTime(), engine::TimeSpan(0, 0, 1));
  // This check comes 30 seconds late. It rolls the period but leaves the remaining time from the
  // check before, which is why one second is still reported.
  now = At(11, 10, 0, 30);
  EXPECT_TRUE(group.CheckTimer());
  EXPECT_EQ(group.GetRemainingTime(), engine::TimeSpan(0, 0, 1)) << "the old value until the next check";
  // The new period started on day 11 at 10:00:30, so at 10:00:29 on day 12 one second is missing.
  // Counting from the old end would have rolled it already.
  now = At(12, 10, 0, 29);
  EXPECT_FALSE(group.CheckTimer()) << "the new period counts from the check that rolled";
  now = At(12, 10, 0, 30);
  EXPECT_TRUE(group.CheckTimer());
}

TEST_F(QuestGroupTest, PeriodsWalkTheListsAndStayOnTheLastOneWithItsQuestsReset) {
  QuestGroupSO& first = OneQuestList("a");
  QuestGroupSO& second = OneQuestList("b");
  QuestGroupSO& third = OneQuestList("c");
  QuestGroup group = Daily({&first, &second, &third});
  std::vector<QuestGroupSO*> seen;
  for (int period = 0; period < 5; ++period) {
    // The list is noted before the clock moves, so five rounds over three lists read indexes 0, 1,
    // 2, 2, 2.
    seen.push_back(group.GetCurrentGroup());
    // Progress goes to the last list's quest in every round, also while it is current. The final
    // roll stays on that list, and the 0 below shows that staying resets it too.
    third.Quests.front()->AddProgression(1);
    now = now + engine::TimeSpan(1, 0, 0, 0);
    ASSERT_TRUE(group.CheckTimer());
  }
  EXPECT_EQ(seen, (std::vector<QuestGroupSO*>{&first, &second, &third, &third, &third}));
  EXPECT_EQ(third.Quests.front()->GetProgression(), 0);
}

TEST_F(QuestGroupTest, SetToOneMinuteOnAWeeklyGroupRollsItFiveSecondsLater) {
  QuestGroup group(QuestGroupType::Weekly, {&OneQuestList("a", QuestGroupType::Weekly)}, Clock());
  // The argument is the number of seconds left, whatever the period's length: after 4 seconds the
  // weekly group still holds, after 5 it rolls.
  group.SetToOneMinute(5);
  now = now + engine::TimeSpan(0, 0, 4);
  EXPECT_FALSE(group.CheckTimer());
  now = now + engine::TimeSpan(0, 0, 1);
  EXPECT_TRUE(group.CheckTimer());
}

TEST_F(QuestGroupTest, AStartAheadOfTheTrustedClockCountsFromNow) {
  // The start is saved under the daily group's key before the group is built, so the group finds a
  // start that lies days ahead of its clock.
  SavedDateTime("CURRENT_START_DATE_Daily", At(20, 10), true).SetValue(At(20, 10));
  QuestGroup group = Daily({&OneQuestList("a")});
  now = At(11, 10);
  EXPECT_FALSE(group.CheckTimer());
  // A full day remains, counted from the check on day 11. Counted from the saved start, the period
  // would only end on day 21.
  EXPECT_EQ(group.GetRemainingTime(), engine::TimeSpan(1, 0, 0, 0));
  now = At(12, 10);
  EXPECT_TRUE(group.CheckTimer()) << "not ten days later";
}

TEST_F(QuestGroupTest, ASavedIndexPastTheListsReadsAsTheLast) {
  // With two lists the highest index is 1, so a saved 7 has to be limited before it is used.
  engine::Preferences::SetInt("CURRENT_INDEXDaily", 7);
  QuestGroupSO& last = OneQuestList("b");
  QuestGroup group = Daily({&OneQuestList("a"), &last});
  EXPECT_EQ(group.GetCurrentGroup(), &last);
}

TEST_F(QuestGroupTest, QuestsPayTheRemoteDiamondsAndDisabledQuestsLeaveEveryList) {
  QuestSO& kept = Quest("kept", "LevelsWon", 2);
  // An authored amount that must not survive: SetupRewards replaces it with 5 and sets the
  // currency as well.
  kept.Reward = 999;
  QuestSO& off = Quest("off", "Revive", 1);
  QuestGroupSO& list = List(QuestGroupType::Daily, {&kept, &off});
  QuestGroup daily = Daily({&list});
  // An id that matches no quest is passed over, and the quest named by the other id still leaves
  // the list.
  daily.SetupRewards({"off", "nobody"});
  EXPECT_EQ(list.Quests, (std::vector<QuestSO*>{&kept}));
  EXPECT_EQ(kept.Reward, 5);
  EXPECT_EQ(kept.RewardCurrency, &Diamonds());
  QuestSO& weeklyQuest = Quest("weekly", "LevelsWon", 2);
  QuestGroup weekly(QuestGroupType::Weekly, {&List(QuestGroupType::Weekly, {&weeklyQuest})}, Clock());
  weekly.SetupRewards({});
  EXPECT_EQ(weeklyQuest.Reward, 20);
}

TEST_F(QuestGroupTest, AClaimPaysACompleteQuestOnceAndNothingElse) {
  QuestSO& done = Quest("done", "LevelsWon", 2);
  QuestSO& half = Quest("half", "Revive", 2);
  // Complete, but in none of the group's lists, so its refusal comes from membership alone. The
  // quest called half is the opposite case: listed, with 1 of 2 done.
  QuestSO& elsewhere = Quest("elsewhere", "LevelsWon", 1);
  QuestGroup group = Daily({&List(QuestGroupType::Daily, {&done, &half})});
  group.SetupRewards({});
  done.AddProgression(2);
  half.AddProgression(1);
  elsewhere.AddProgression(1);
  auto& missions = Record(NotificationMeta::MissionCompleted);
  int32_t claimedEvents = 0;
  engine::Subscription claimed = QuestEvents::OnQuestClaimed().Subscribe([&](engine::Vector3, QuestSO*) { ++claimedEvents; });
  const double before = Diamonds().Amount();

  EXPECT_FALSE(group.TryClaimQuest(half, {}));
  EXPECT_FALSE(group.TryClaimQuest(elsewhere, {}));
  // The second claim of the same quest must fail within the same frame. The totals below would
  // show a double payment as 10 diamonds, two events or a second analytics line.
  EXPECT_TRUE(group.TryClaimQuest(done, {}));
  EXPECT_FALSE(group.TryClaimQuest(done, {}));

  EXPECT_EQ(Diamonds().Amount(), before + 5);
  EXPECT_TRUE(done.HasBeenClaimed());
  EXPECT_FALSE(half.HasBeenClaimed());
  EXPECT_EQ(missions.size(), 1u);
  EXPECT_EQ(claimedEvents, 1);
  EXPECT_EQ(group.GetCurrentProgress(), 5);
  EXPECT_EQ(analytics->lines, (std::vector<std::string>{"claimed done"}));
}

// At once in the commit's journal, which a load after a kill replays; then in
// the preferences' file, once the background writer has written it.
TEST_F(QuestGroupTest, AClaimsFlagIsOnDiskAtOnce) {
  QuestSO& done = Quest("done", "LevelsWon", 1);
  QuestGroup group = Daily({&List(QuestGroupType::Daily, {&done})});
  group.SetupRewards({});
  done.AddProgression(1);
  ASSERT_TRUE(group.TryClaimQuest(done, {}));
  const std::optional<engine::json::Json> journal =
      engine::json::Parse(engine::File::ReadAllText(CairnManager::Instance()->Data()->Storage().GetJournalPath()).value_or(""));
  ASSERT_TRUE(journal && journal->contains("$preferences")) << "no commit journal";
  // The journal keeps the preferences as a string that is itself JSON, so it takes a second parse
  // to reach the claim flag.
  const std::optional<engine::json::Json> committed = engine::json::Parse((*journal)["$preferences"].get<std::string>());
  ASSERT_TRUE(committed && committed->contains("done_IS_CLAIMED"));
  EXPECT_EQ((*committed)["done_IS_CLAIMED"].dump(), R"({"int":1})");
  // The reload drops the values in memory, so it has to wait for the writer. The flag read
  // afterwards then comes from the file.
  CairnStorage::WaitForLocalWrites();
  engine::Preferences::Reload();
  EXPECT_EQ(engine::Preferences::GetInt("done_IS_CLAIMED"), 1);
}

}  // namespace
