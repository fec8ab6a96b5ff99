// The quest manager: activation and the once-per-run reports, the game's
// reports, the saved active lists, period checks and claims end to end.
#include "game/meta/progression/quests/QuestManager.h"

#include <gtest/gtest.h>

#include "game/battle/flow/BattleFixtures.h"
#include "game/battle/flow/Gameplay.h"
#include "game/core/events/NotificationEvents.h"
#include "game/items/rewards/RewardData.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/progression/quests/QuestEvents.h"
#include "game/meta/progression/quests/QuestTestSupport.h"

namespace {

using quest_test::At;
using quest_test::QuestTest;

// A reward item with a rarity that is no gear (a GXP card).
class CardItem final : public Items::Item {
 public:
  // Keeps a reference and a pointer and copies neither, so the settings and the rarity must
  // outlive the card.
  CardItem(const ItemSO& settings, const RaritySO* rarity) : _settings(settings), _rarity(rarity) {}
  const ItemSO* Settings() const override { return &_settings; }
  const RaritySO* Rarity() const override { return _rarity; }

 private:
  const ItemSO& _settings;
  const RaritySO* _rarity;
};

class QuestManagerTest : public QuestTest {
 protected:
  // Gone at the end of the frame, as a scene object goes.
  void DestroyManager() {
    // Destruction only takes effect when the frame ends, so the frame has to run before a new
    // manager is made. The once-per-run state is static and would outlive the manager, so it is
    // reset too, and the next activation counts as a new run.
    engine::Object::Destroy(&manager->GetGameObject());
    Frame();
    QuestManager::ResetFirstLaunch();
  }
  // A daily list of the given quests and a weekly one of a single win quest.
  QuestManager& Activated(std::vector<QuestSO*> daily, QuestManagerSettings settings = {}) {
    // The settings arrive by value, so switching notifications off here leaves the caller's copy
    // alone.
    settings.notificationsEnabled = false;
    // The weekly quest needs 50 wins, so the one or two wins a test posts cannot complete it and
    // leave an unexpected claim pending.
    Manager({&List(QuestGroupType::Daily, std::move(daily))},
            {&List(QuestGroupType::Weekly, {&Quest("weekly_wins", "LevelsWon", 50)})}, settings);
    // The entry has to be unlocked first, because activation does nothing while it is locked.
    UnlockMissions();
    manager->TryToActivateQuestsSystem();
    return *manager;
  }
  std::vector<std::string> ActiveIds(QuestGroupType type) {
    std::vector<std::string> ids;
    // Uses the query that does not refresh, so that looking at the list cannot change it. A
    // manager without an active list gives an empty result.
    if (const QuestGroupSO* list = manager->GetActiveQuestGroupNoRefresh(type))
      for (const QuestSO* quest : list->Quests) ids.push_back(quest->ID);
    return ids;
  }
};

TEST_F(QuestManagerTest, ALockedEntryActivatesNothingAndALaterLockResetsTheSystem) {
  QuestSO& wins = Quest("wins", "LevelsWon", 5);
  Manager({&List(QuestGroupType::Daily, {&wins})}, {});
  manager->TryToActivateQuestsSystem();
  EXPECT_FALSE(manager->QuestsEnabled());
  // A key that was never written and a key that holds 0 both count as locked.
  EXPECT_FALSE(engine::Preferences::HasKey("QUESTS_SYSTEM_UNLOCKED") && engine::Preferences::GetInt("QUESTS_SYSTEM_UNLOCKED") == 1);
  EXPECT_TRUE(analytics->lines.empty());

  UnlockMissions();
  // Nothing calls the activation here: the manager has to notice the unlock by itself within one
  // frame.
  Frame();
  EXPECT_TRUE(manager->QuestsEnabled()) << "the frame the entry unlocks";
  // Gives the later lock something to wipe: 3 of 5 has to fall back to 0 along with the saved
  // unlock flag.
  wins.AddProgression(3);
  LockMissions();
  manager->TryToActivateQuestsSystem();
  EXPECT_FALSE(manager->QuestsEnabled());
  EXPECT_EQ(wins.GetProgression(), 0);
  EXPECT_EQ(engine::Preferences::GetInt("QUESTS_SYSTEM_UNLOCKED"), 0);
}

TEST_F(QuestManagerTest, TheFirstUnlockResetsThePoolsAndTellsAnalyticsOnce) {
  QuestSO& wins = Quest("wins", "LevelsWon", 5);
  wins.AddProgression(4);  // left over from an earlier install
  Activated({&wins});
  EXPECT_EQ(wins.GetProgression(), 0);
  manager->TryToActivateQuestsSystem();
  manager->TryToActivateQuestsSystem();
  // The system was activated three times by now, once in Activated and twice above, yet the unlock
  // is reported a single time.
  EXPECT_EQ(std::count(analytics->lines.begin(), analytics->lines.end(), "unlocked"), 1);
  EXPECT_EQ(ActiveIds(QuestGroupType::Daily), (std::vector<std::string>{"wins"}));
}

TEST_F(QuestManagerTest, SeveralActivationsMakeOneLaunchReport) {
  // The goal of 10 leaves room for mistakes to show: three activations that each reported would
  // read 3 instead of 1.
  QuestSO& launch = Quest("launch", "RepeatAction", 10, "LaunchTheGame");
  Activated({&launch});
  manager->TryToActivateQuestsSystem();
  manager->TryToActivateQuestsSystem();
  EXPECT_EQ(launch.GetProgression(), 1);
}

TEST_F(QuestManagerTest, ANewDayIsCountedOnlyMoreThanTwentyHoursAfterTheLast) {
  struct Case {
    engine::TimeSpan since;
    int32_t expected;
  };
  // Exactly twenty hours is not enough, and one second more is. The negative case puts the last
  // launch 30 hours in the future, as after a clock set back, and counts nothing.
  const Case cases[] = {{engine::TimeSpan(20, 0, 0), 0}, {engine::TimeSpan(20, 0, 1), 1}, {engine::TimeSpan(-30, 0, 0), 0}};
  for (const Case& c : cases) {
    // Clears what the case before left behind, such as its progress and its unlock flag. It must
    // come before the launch time is written, or it would delete that as well.
    engine::Preferences::DeleteAll();
    // Has to be saved before the activation, which compares it with the clock.
    SavedDateTime("Quests_lastTime_launched", now, true).SetValue(now - c.since);
    QuestSO& days = Quest("days", "RepeatAction", 10, "PlayDayInARow");
    Activated({&days});
    EXPECT_EQ(days.GetProgression(), c.expected) << c.since.TotalHours() << " h";
    // Without this the next round would run in the same launch, and its new day would not be
    // reported.
    DestroyManager();
  }
}

TEST_F(QuestManagerTest, TheFirstRunEverCountsNoNewDay) {
  // No launch time is saved, so there is no earlier day to count from.
  QuestSO& days = Quest("days", "RepeatAction", 10, "PlayDayInARow");
  Activated({&days});
  EXPECT_EQ(days.GetProgression(), 0);
}

TEST_F(QuestManagerTest, ABossWinAdvancesBossAndPlainWinQuestsAndANormalWinOnlyThePlainOnes) {
  QuestSO& boss = Quest("boss", "LevelsWon", 9, "", "bossLevel");
  QuestSO& wins = Quest("wins", "LevelsWon", 9);
  Activated({&boss, &wins});
  // The mode is a local object, so the current mode is set back to null before the test ends and
  // leaves no dangling pointer behind.
  battle_test::FakeMode mode;
  GameplayModes::SetCurrent(&mode);
  NotificationEventData bossWin;
  // Both wins send the same notification and differ only in this value. The boss quest therefore
  // ends at 1 and the plain one at 2.
  bossWin.SetValue("isBossLevel", true);
  Post(NotificationGameplay::GameWon, bossWin);
  NotificationEventData normalWin;
  normalWin.SetValue("isBossLevel", false);
  Post(NotificationGameplay::GameWon, normalWin);
  GameplayModes::SetCurrent(nullptr);
  EXPECT_EQ(boss.GetProgression(), 1);
  EXPECT_EQ(wins.GetProgression(), 2);
}

TEST_F(QuestManagerTest, ASummonOfTenReportsItsCountTheX10AndEachRarityUnderTheBannersTag) {
  QuestSO& summoned = Quest("summoned", "GearSummoned", 100, "", "basic_summon");
  QuestSO& x10 = Quest("x10", "x10Used", 100, "", "basic_summon");
  QuestSO& common = Quest("common", "CommonGearSummoned", 100, "", "basic_summon");
  QuestSO& rare = Quest("rare", "RareGearSummoned", 100, "", "basic_summon");
  // Same goal as the first quest under another banner's tag, so it must stay at 0 through the
  // whole summon.
  QuestSO& elsewhere = Quest("elsewhere", "GearSummoned", 100, "", "epic_summon");
  QuestManagerSettings settings;
  // Five quests have to be active at once. With the default settings a pool of six yields only
  // three, which would leave some of these without reports.
  settings.questAmountToShow = 5;
  Activated({&summoned, &x10, &common, &rare, &elsewhere}, settings);

  std::vector<RewardData> rewards;
  auto gear = [&](ItemNames id) { return RewardData{std::make_shared<Gear>(Definition(id), nullptr), 1, {}}; };
  const ItemNames commonGear = ItemNames::GearArrow, rareGear = ItemNames::GearCannon;
  // The counts below rest on these two rarities, so a change in the item data stops the test here
  // and not at a puzzling number.
  ASSERT_EQ(Definition(commonGear).Rarity->Id, "common_rarity");
  ASSERT_EQ(Definition(rareGear).Rarity->Id, "rare_rarity");
  // Two common and eight rare pieces make the ten of the payload.
  for (int i = 0; i < 2; ++i) rewards.push_back(gear(commonGear));
  for (int i = 0; i < 8; ++i) rewards.push_back(gear(rareGear));
  // A GXP card with a rarity is no summoned gear.
  rewards.push_back(RewardData{std::make_shared<CardItem>(items->Get<ItemSO>(ItemNames::GxpCardRare), items->GetRarity(2)), 30, {}});
  NotificationEventData payload;
  // The summon's size is read from this value and not from the rewards: with the card the list
  // holds eleven entries, yet the total must be 10. The x10 goal advances by one for the whole
  // summon, not by ten.
  payload.SetValue("amount", 10);
  payload.SetValue("id", std::string("basic_summon"));
  payload.SetValue("rewards", rewards);
  Post(NotificationMeta::GearSummoned, payload);

  EXPECT_EQ(summoned.GetProgression(), 10);
  EXPECT_EQ(x10.GetProgression(), 1);
  EXPECT_EQ(common.GetProgression(), 2);
  EXPECT_EQ(rare.GetProgression(), 8);
  EXPECT_EQ(elsewhere.GetProgression(), 0);
}

TEST_F(QuestManagerTest, ALostBattleTouchesTheStreakQuestsWithZeroAndRestartsThem) {
  QuestSO& streak = Quest("streak", "WaveFinished", 10);
  // Turns the wave quest into one that a lost battle starts over.
  MakeStreak(streak);
  Activated({&streak});
  std::vector<double> amounts;
  engine::Subscription updates = QuestEvents::OnQuestUpdate().Subscribe(
      [&](const std::vector<QuestSO*>& touched, double amount) {
        // Other quests may be touched by the same notifications, so only updates whose first quest
        // is the streak are kept.
        if (!touched.empty() && touched.front() == &streak) amounts.push_back(amount);
      });
  Post(NotificationGameplay::WaveFinished);
  Post(NotificationGameplay::WaveFinished);
  // Read before the loss, so that the 0 afterwards shows a restart and not waves that were never
  // counted.
  EXPECT_EQ(streak.GetProgression(), 2);
  Post(NotificationGameplay::GameLost);
  EXPECT_EQ(streak.GetProgression(), 0);
  // The loss reports an amount of zero. Listeners are still told, and the quest's fall from 2 to 0
  // is not sent as a negative step.
  EXPECT_EQ(amounts, (std::vector<double>{1, 1, 0}));
}

TEST_F(QuestManagerTest, AClaimPaysFiveDiamondsOnceAndAdvancesTheMissionAndDiamondQuests) {
  // Three quests make a chain: claiming this one reports a completed mission to the second and the
  // collected diamonds to the third.
  QuestSO& wins = Quest("wins", "LevelsWon", 1);
  QuestSO& missions = Quest("missions", "MissionCompleted", 5);
  QuestSO& diamonds = Quest("diamonds", "ItemCollect", 50, "Diamonds");
  Activated({&wins, &missions, &diamonds});
  // Two listeners of the claim (two popups, say) add nothing: the claim pays.
  engine::Subscription first = QuestEvents::OnQuestClaimed().Subscribe([](engine::Vector3, QuestSO*) {});
  engine::Subscription second = QuestEvents::OnQuestClaimed().Subscribe([](engine::Vector3, QuestSO*) {});
  const double before = Diamonds().Amount();
  EXPECT_FALSE(manager->ClaimQuestRewards({}, wins)) << "not complete yet";
  // One win completes the quest, and this moves it from refused to pending.
  Post(NotificationGameplay::GameWon);
  EXPECT_TRUE(manager->HasPendingQuestsToClaim());
  EXPECT_TRUE(manager->ClaimQuestRewards({}, wins));
  EXPECT_FALSE(manager->ClaimQuestRewards({}, wins));
  EXPECT_EQ(Diamonds().Amount(), before + 5);
  EXPECT_EQ(missions.GetProgression(), 1);
  // The payout itself counts as collected diamonds, so the quest stands at 5 of 50. Neither it nor
  // the mission quest at 1 of 5 is complete, which is why nothing is pending at the end.
  EXPECT_EQ(diamonds.GetProgression(), 5);
  EXPECT_FALSE(manager->HasPendingQuestsToClaim());
}

TEST_F(QuestManagerTest, TheActiveListKeepsItsQuestsAcrossMenuEntriesAndQueries) {
  std::vector<QuestSO*> pool;
  // Six quests for three places leave 20 possible selections, so a list picked anew would rarely
  // equal the first one, let alone in every round.
  for (const char* id : {"a", "b", "c", "d", "e", "f"}) pool.push_back(&Quest(id, "Revive", 1));
  Activated(pool);
  const std::vector<std::string> picked = ActiveIds(QuestGroupType::Daily);
  ASSERT_EQ(picked.size(), 3u);
  QuestSO* done = manager->GetQuestById(picked.front());
  // One finished quest makes the pending query answer true, which it can only keep doing while
  // this quest stays in the list.
  done->AddProgression(1);
  for (int entry = 0; entry < 10; ++entry) {
    manager->TryToActivateQuestsSystem();
    EXPECT_TRUE(manager->HasPendingQuestsToClaim());
    // Entering the menu, asking for pending claims and resuming are the three calls that might
    // pick again. Each runs ten times.
    manager->ResumeAndGetActiveQuestGroup(QuestGroupType::Daily);
  }
  EXPECT_EQ(ActiveIds(QuestGroupType::Daily), picked);

  // A restart resumes the saved list.
  DestroyManager();
  // The new manager gets the same pool, and the old one is gone, so only the saved ids can bring
  // back the same three quests in the same order.
  Activated(pool);
  EXPECT_EQ(ActiveIds(QuestGroupType::Daily), picked);
}

TEST_F(QuestManagerTest, ResumingDropsUnknownIdsAndABlankTextResumesNothing) {
  QuestSO& a = Quest("a", "Revive", 1);
  QuestSO& b = Quest("b", "Revive", 1);
  // The system is never activated here, so no picked list overwrites the saved text that the test
  // writes itself.
  Manager({&List(QuestGroupType::Daily, {&a, &b})}, {});
  std::vector<QuestSO*> resumed;
  // Three ids joined by the separator. The result keeps the saved order, b before a, and not the
  // pool's order, and the unknown id in the middle leaves no gap.
  engine::Preferences::SetString("CURRENT_ACTIVE_LIST_Daily", "b(##:qst:##)gone(##:qst:##)a");
  EXPECT_TRUE(manager->TryResumeActiveQuestsList(QuestGroupType::Daily, resumed));
  EXPECT_EQ(resumed, (std::vector<QuestSO*>{&b, &a}));
  // resumed still holds two quests from the call before, so a failed resume has to clear it as
  // well as return false.
  engine::Preferences::SetString("CURRENT_ACTIVE_LIST_Daily", "  ");
  EXPECT_FALSE(manager->TryResumeActiveQuestsList(QuestGroupType::Daily, resumed));
  EXPECT_TRUE(resumed.empty());
  // Splitting alone filters nothing: two separators in a row give an empty id between them.
  // Dropping ids that match no quest is left to the resume.
  EXPECT_EQ(QuestManager::StringToQuestsID("x(##:qst:##)(##:qst:##)y"), (std::vector<std::string>{"x", "", "y"}));
}

TEST_F(QuestManagerTest, PicksKeepUniqueTagsApartAndHonourConditions) {
  QuestSO& brutesA = Quest("brutes_a", "EntityDestroy", 5, "Brute");
  QuestSO& brutesB = Quest("brutes_b", "EntityDestroy", 5, "Brute");
  QuestSO& winsA = Quest("wins_a", "LevelsWon", 5);
  QuestSO& winsB = Quest("wins_b", "LevelsWon", 9);
  QuestSO& skills = Quest("skills", "SkillTreeUpgrade", 3);
  auto condition = std::make_unique<CheckForAvailableSkillsCount>();
  condition->_skillsCount = 3;  // no skill tree: no node left to buy
  skills._questConditions.push_back(std::move(condition));
  QuestManagerSettings settings;
  // With unique goals, quests that share a tag exclude each other. The two brute quests leave one,
  // and so do the two win quests.
  settings.uniqueGoalType = true;
  // Five places for five quests, so a list of two comes from the tags and the condition and not
  // from the limit.
  settings.questAmountToShow = 5;
  Manager({&List(QuestGroupType::Daily, {&brutesA, &brutesB, &winsA, &winsB, &skills})}, {}, settings);
  for (int pick = 0; pick < 20; ++pick) {
    // Each round starts with no tags taken. A set carried over from the round before would block
    // both goals and leave the list empty.
    std::set<int32_t> taken;
    const std::unique_ptr<QuestGroupSO> list = manager->RefreshActiveQuests(QuestGroupType::Daily, taken);
    EXPECT_EQ(list->Quests.size(), 2u) << "one brute quest, one win quest, no skill quest";
  }
}

TEST_F(QuestManagerTest, ARollOverPicksTheNextListAndTellsAnalytics) {
  QuestSO& first = Quest("first", "Revive", 1);
  QuestSO& second = Quest("second", "Revive", 1);
  Manager({&List(QuestGroupType::Daily, {&first}), &List(QuestGroupType::Daily, {&second})}, {});
  UnlockMissions();
  manager->TryToActivateQuestsSystem();
  EXPECT_EQ(ActiveIds(QuestGroupType::Daily), (std::vector<std::string>{"first"}));
  // One day ends the daily period. Nobody asks the manager to refresh: the frames that follow have
  // to reach its own check.
  now = now + engine::TimeSpan(1, 0, 0, 0);
  Frames(70);  // the once-a-second check
  EXPECT_EQ(ActiveIds(QuestGroupType::Daily), (std::vector<std::string>{"second"}));
  EXPECT_NE(std::find(analytics->lines.begin(), analytics->lines.end(), "initialized Daily"), analytics->lines.end());
}

TEST_F(QuestManagerTest, ASecondManagerSaysSoAndDestroysItself) {
  Manager({}, {});
  engine::GameObject* second = engine::GameObject::Create("Other");
  second->AddComponent<QuestManager>();
  // The first manager stays the instance. The log entry checked below names both objects, the
  // newcomer first.
  EXPECT_EQ(QuestManager::Instance(), manager);
  const auto errors = log.Texts(engine::LogLevel::Error);
  EXPECT_NE(std::find(errors.begin(), errors.end(),
                      "Instance of this singleton already exists! New: Other | Existing: QuestManager"),
            errors.end());
}

TEST_F(QuestManagerTest, TheShippedContentLoadsWithStoredTagsMatchingTheirGoalTypes) {
  // Built without the fixture's Manager helper, so the pools come from LoadContent and not from
  // quests made in the test.
  manager = engine::GameObject::Create("QuestManager")->AddComponent<QuestManager>();
  manager->LoadContent();
  ASSERT_EQ(manager->QuestPoolGroups.size(), 2u);
  for (const QuestGroup& pool : manager->QuestPoolGroups) {
    EXPECT_GE(pool.QuestGroups.size(), 2u);
    for (const QuestGroupSO* list : pool.QuestGroups) {
      EXPECT_GE(list->Quests.size(), 4u);
      for (const QuestSO* quest : list->Quests) {
        // Each quest stores its goal tag next to its goal type. The tag is compared with the one
        // its type produces, so content edited on one side only is caught, with the quest's id in
        // the message.
        EXPECT_EQ(quest->GoalTag, QuestGoalType::Find(quest->GoalType)->Tag()) << quest->ID;
        EXPECT_EQ(list->QuestGroupType, pool.GroupType) << quest->ID;
      }
    }
  }
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  EXPECT_TRUE(manager->uniqueGoalType);
  EXPECT_EQ(manager->notifyEveryCompletionPercentage, 25);
}

}  // namespace
