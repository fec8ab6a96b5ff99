// One quest and one list: the tag hash, progress and its bounds, sub-types,
// validators with their handlers, and the description's failures.
#include "game/meta/progression/quests/QuestSO.h"

#include <gtest/gtest.h>

#include "game/meta/progression/quests/QuestCatalogue.h"

#include "engine/text/TextHash.h"
#include "game/meta/progression/quests/QuestTestSupport.h"

namespace {

using quest_test::QuestTest;

// The expected numbers are pinned because quests store tags as these hashes; a changed hash would
// stop stored tags from matching reports. Tags are signed, so a negative one is valid.
TEST(QuestTagHashTest, TextsHashToTheStoredTags) {
  struct Case {
    const char* text;
    int32_t tag;
  };
  for (const Case& c : {Case{"bossLevel", 608505119}, Case{"", 371857150}, Case{"basic_summon", -368792422}})
    EXPECT_EQ(engine::TextHash(c.text), c.tag) << c.text;
  // The count and both ends are pinned, so adding, dropping or moving a goal type at either end
  // shows up here.
  EXPECT_EQ(QuestGoalType::All().size(), 29u);
  EXPECT_EQ(QuestGoalType::All().front()->Name(), "WinWithoutDamage");
  EXPECT_EQ(QuestGoalType::All().back()->Name(), "Revive");
}

// An unknown name gives 0 instead of failing, so a caller cannot tell it from an entry whose value
// is 0. Negative values such as -2 are real entries.
TEST(QuestGoalTablesTest, NamesResolveToTheirValuesAndAnUnknownNameToZero) {
  EXPECT_EQ(ClassUtil::GetStaticValue(QuestGoalEntityType::Table(), "Brute"), 1);
  EXPECT_EQ(ClassUtil::GetStaticValue(QuestGoalActionType::Table(), "PlayDayInARow"), -2);
  EXPECT_EQ(ClassUtil::GetStaticValue(QuestGoalActionType::Table(), "Teleport"), 0);
  EXPECT_EQ(ClassUtil::GetProperties(QuestGoalCollectableType::Table()).front(), "CoinCurrency");
  // The list of choices starts with a placeholder, so the goal types begin at index 1, and they do
  // not follow the order of All(), whose first entry is WinWithoutDamage.
  EXPECT_EQ(QuestSO::GoalTypeList().front(), "-none-");
  EXPECT_EQ(QuestSO::GoalTypeList()[1], "ActivateBlessing");
}

TEST_F(QuestTest, ProgressStaysWithinZeroAndTheGoal) {
  struct Case {
    int32_t start, goal;
    int64_t added;
    int32_t expected;
  };
  // 3 - 5 stops at 0 and 0 + 100 stops at 10. The last amount does not fit in 32 bits, so the sum
  // must be bounded before it is narrowed, or it would wrap.
  const Case cases[] = {{3, 10, -5, 0}, {0, 10, 100, 10}, {4, 10, 3, 7}, {9, 10, 1000000000000LL, 10}};
  for (const Case& c : cases) {
    QuestSO& quest = Quest("q", "LevelsWon", c.goal);
    // Each case reuses the id q, so progress is cleared first to keep one case from leaking into
    // the next.
    quest.ResetProgression();
    quest.AddProgression(c.start);
    quest.AddProgression(c.added);
    EXPECT_EQ(quest.GetProgression(), c.expected) << c.start << " + " << c.added;
  }
}

// A quest can be claimed while incomplete, so code must check both flags. ResetProgressionOnly
// leaves this claimed quest at 1, whereas ResetProgression clears the claim as well.
TEST_F(QuestTest, ClaimedAndCompletedAreIndependentAndResetOnlyKeepsAClaimedQuest) {
  QuestSO& quest = Quest("q", "LevelsWon", 2);
  quest.ClaimReward();
  quest.AddProgression(1);
  EXPECT_TRUE(quest.HasBeenClaimed());
  EXPECT_FALSE(quest.IsCompleted());
  quest.ResetProgressionOnly();
  EXPECT_EQ(quest.GetProgression(), 1);
  quest.ResetProgression();
  EXPECT_FALSE(quest.HasBeenClaimed());
  // The default of -1 tells a stored 0 from a missing key: the reset writes the cleared claim to
  // the preferences.
  EXPECT_EQ(engine::Preferences::GetInt("q_IS_CLAIMED", -1), 0);
}

// A quest advances when its goal type matches and its sub-type is either the reported one or -1,
// which accepts any report of that type.
TEST_F(QuestTest, ReportsReachQuestsByTagAndSubType) {
  QuestSO& launch = Quest("launch", "RepeatAction", 9, "LaunchTheGame");
  QuestSO& days = Quest("days", "RepeatAction", 9, "PlayDayInARow");
  QuestSO& brutes = Quest("brutes", "EntityDestroy", 9, "Brute");
  QuestSO& boss = Quest("boss", "LevelsWon", 9, "", "bossLevel");
  QuestSO& wins = Quest("wins", "LevelsWon", 9);
  const QuestGroupSO& list = List(QuestGroupType::Daily, {&launch, &days, &brutes, &boss, &wins});

  // The result lists the quests the report touched. MergeGears reaches only launch, whose -1 takes
  // any action; days waits for -2 exactly.
  EXPECT_EQ(list.AddQuestProgress(QuestGoalType::RepeatAction, 1, QuestGoalActionType::MergeGears).size(), 1u);
  list.AddQuestProgress(QuestGoalType::RepeatAction, 1, QuestGoalActionType::PlayDayInARow);
  EXPECT_EQ(launch.GetProgression(), 2) << "LaunchTheGame is -1: every action counts";
  EXPECT_EQ(days.GetProgression(), 1) << "only the new-day report";

  list.AddQuestProgress(QuestGoalType::EntityDestroy, 1, QuestGoalEntityType::Grunt);
  EXPECT_EQ(brutes.GetProgression(), 0);
  list.AddQuestProgress(QuestGoalType::EntityDestroy, 1, QuestGoalEntityType::Brute);
  EXPECT_EQ(brutes.GetProgression(), 1);

  // This number is the hash of bossLevel, so the first report reaches both boss and wins. The
  // second carries 0, which matches only wins, leaving the totals at 1 and 2.
  list.AddQuestProgress(QuestGoalType::LevelsWon, 1, 608505119);
  list.AddQuestProgress(QuestGoalType::LevelsWon, 1, 0);
  EXPECT_EQ(boss.GetProgression(), 1) << "a boss win only";
  EXPECT_EQ(wins.GetProgression(), 2) << "every win";
}

// A validator may replace the reported amount: the 5 waves count as 1 for the streak quest. That
// replacement must stay local to the quest, or plain, which comes later in the list, would also
// receive 1.
TEST_F(QuestTest, AValidatorsOneStaysWithItsQuestAndARefusedReportAddsNothing) {
  QuestSO& validated = Quest("validated", "WaveFinished", 10);
  MakeStreak(validated);
  QuestSO& plain = Quest("plain", "WaveFinished", 10);
  const QuestGroupSO& list = List(QuestGroupType::Daily, {&validated, &plain});

  list.AddQuestProgress(QuestGoalType::WaveFinished, 5, 0);
  EXPECT_EQ(validated.GetProgression(), 1);
  EXPECT_EQ(plain.GetProgression(), 5) << "the next quest gets the report's own amount";

  // A lost battle (0) is refused: the streak restarts, and the report still touches both.
  EXPECT_EQ(list.AddQuestProgress(QuestGoalType::WaveFinished, 0, 0).size(), 2u);
  EXPECT_EQ(validated.GetProgression(), 0);
  EXPECT_EQ(plain.GetProgression(), 5);
}

// An accepted report counts as 1, not as its number: 3 and 3 bring the quest to 2, then a report
// of 2 is refused and the handler returns it to 0.
TEST_F(QuestTest, AnEqualNumberRefusalResetsAndAddsNothing) {
  QuestSO& quest = Quest("exact", "GearSacrifice", 10);
  auto equal = std::make_unique<EqualNumberValidator>();
  equal->Number = 3;
  // The quest takes ownership of the validator, so its number is set before the move.
  quest._validators.push_back(std::move(equal));
  quest._failedValidationHandlers.push_back(std::make_unique<ResetProgression>());
  const QuestGroupSO& list = List(QuestGroupType::Daily, {&quest});
  list.AddQuestProgress(QuestGoalType::GearSacrifice, 3, 0);
  list.AddQuestProgress(QuestGoalType::GearSacrifice, 3, 0);
  EXPECT_EQ(quest.GetProgression(), 2);
  list.AddQuestProgress(QuestGoalType::GearSacrifice, 2, 0);
  EXPECT_EQ(quest.GetProgression(), 0);
}

// The goal of 1 is reached and claimed, then a report of 0 falls below the minimum and runs the
// reset handler. Unlike a direct call to the quest's ResetProgression, the handler must leave a
// claimed quest as it is.
TEST_F(QuestTest, AResetHandlerNeverClearsAClaimInsideThePeriod) {
  QuestSO& quest = Quest("streak", "WaveFinished", 1);
  quest._validators.push_back(std::make_unique<MinimumValidator>());
  // The cast is valid because the element at the back is the MinimumValidator pushed just before.
  static_cast<MinimumValidator&>(*quest._validators.back()).Minimum = 1;
  quest._failedValidationHandlers.push_back(std::make_unique<ResetProgression>());
  const QuestGroupSO& list = List(QuestGroupType::Daily, {&quest});
  list.AddQuestProgress(QuestGoalType::WaveFinished, 1, 0);
  quest.ClaimReward();
  list.AddQuestProgress(QuestGoalType::WaveFinished, 0, 0);
  EXPECT_TRUE(quest.HasBeenClaimed()) << "else it could be completed and paid again";
  EXPECT_TRUE(quest.IsCompleted());
}

TEST_F(QuestTest, ACompletionIsReportedToAnalyticsOnceWhenTheGoalIsReached) {
  QuestSO& quest = Quest("wins", "LevelsWon", 2);
  const QuestGroupSO& list = List(QuestGroupType::Weekly, {&quest});
  // The second report reaches the goal of 2 and is the one that logs; the third finds the quest
  // already complete and must stay silent.
  for (int i = 0; i < 3; ++i) list.AddQuestProgress(QuestGoalType::LevelsWon, 1, 0);
  EXPECT_EQ(analytics->lines, (std::vector<std::string>{"completed wins Weekly"}));
}

// The ratio comes from the sums, (3 + 2) / (4 + 6) = 0.5, and is not the mean of the two quests'
// own ratios. An empty list would divide by 0, so it has to give 0.
TEST_F(QuestTest, GroupProgressSumsTheListAndAnEmptyListIsZero) {
  QuestSO& a = Quest("a", "LevelsWon", 4);
  QuestSO& b = Quest("b", "Revive", 6);
  a.AddProgression(3);
  b.AddProgression(2);
  const QuestGroupSO& list = List(QuestGroupType::Daily, {&a, &b});
  EXPECT_EQ(list.GetGroupCurrentProgression(), 5);
  EXPECT_EQ(list.GetGroupMaxProgression(), 10);
  EXPECT_FLOAT_EQ(list.GetGroupProgression(), 0.5f);
  EXPECT_EQ(List(QuestGroupType::Daily, {}).GetGroupProgression(), 0.0f);
}

// The unique tag adds the target's name only where the quest has one. The sub-type comes from the
// tag text's hash or the target's table value, and is -1 when neither is set.
TEST_F(QuestTest, UniqueTagsFollowTheGoalKind) {
  EXPECT_EQ(Quest("a", "LevelsWon", 1).GetQuestUniqueTag(), "LevelsWon");
  EXPECT_EQ(Quest("b", "EntityDestroy", 1, "Brute").GetQuestUniqueTag(), "EntityDestroy:Brute");
  EXPECT_EQ(Quest("c", "GearSummoned", 1, "", "basic_summon").GetQuestSubType(), -368792422);
  EXPECT_EQ(Quest("d", "ItemCollect", 1, "Diamonds").GetQuestSubType(), 2);
  EXPECT_EQ(Quest("e", "LevelsWon", 1).GetQuestSubType(), -1);
}

// Three ways to fail, a provider that does not suit the quest, no provider, and no minimum
// validator to read, each give the text Error instead of letting the failure reach the caller.
TEST_F(QuestTest, AFailingDescriptionShowsErrorAndSaysWhichQuest) {
  QuestSO& rarity = Quest("rarity_on_plain_summon", "GearSummoned", 3, "", "basic_summon");
  rarity._descriptionProvider = std::make_unique<PortalRarityCardQuestDescriptionProvider>();
  EXPECT_EQ(rarity.GetQuestFormattedDescription(), "Error");
  QuestSO& none = Quest("no_provider", "LevelsWon", 3);
  none._descriptionProvider.reset();
  EXPECT_EQ(none.GetQuestFormattedDescription(), "Error");
  QuestSO& noMinimum = Quest("no_minimum", "WaveFinished", 3);
  noMinimum._descriptionProvider = std::make_unique<MinimumValidatorToDescriptionProvider>();
  EXPECT_EQ(noMinimum.GetQuestFormattedDescription(), "Error");
  const auto errors = log.Texts(engine::LogLevel::Error);
  // At least three, and a search instead of a fixed position, so other errors in the log do not
  // break the test.
  ASSERT_GE(errors.size(), 3u);
  EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                         [](const std::string& e) {
                           return e.starts_with(
                               "[QuestSO] Error while getting description for quest rarity_on_plain_summon : ");
                         }),
            errors.end());
}

TEST_F(QuestTest, TheStandardDescriptionFillsInTheGoal) {
  EXPECT_EQ(Quest("wins", "LevelsWon", 3).GetQuestFormattedDescription(), "Win 3 levels");
  QuestSO& streak = Quest("streak", "WaveFinished", 3);
  streak.Description = "quest_wave_streak";
  MakeStreak(streak);
  streak._descriptionProvider = std::make_unique<MinimumValidatorToDescriptionProvider>();
  // The 1 is the validator's minimum, not the goal of 3, which shows where this provider takes its
  // number from.
  EXPECT_EQ(streak.GetQuestFormattedDescription(), "Finish 1 waves without losing a battle");
}


// A bad definition is reported but not repaired. Diamond is not in the table, where Diamonds is 2,
// so it resolves to 0 and is an error; a stored tag that disagrees with its text is only a
// warning.
TEST_F(QuestTest, AMistypedDefinitionIsSaidAtLoadAndKeptAsAuthored) {
  QuestSO& target = Quest("typo", "ItemCollect", 5, "Diamond");
  QuestCatalogue::CheckDefinition(target, "Quests/Definitions/Typo");
  EXPECT_EQ(target.GetQuestSubType(), 0) << "kept: it counts as the item of value 0";
  QuestSO& tag = Quest("tag", "LevelsWon", 5);
  tag.GoalTag = 12345;
  QuestCatalogue::CheckDefinition(tag, "Quests/Definitions/Tag");
  QuestSO& fine = Quest("fine", "EntityDestroy", 5, "Brute");
  QuestCatalogue::CheckDefinition(fine, "Quests/Definitions/Fine");
  // Only lines about quest definitions are kept, so unrelated log output cannot change the counts.
  // The exact lists below also prove that the well-formed quest produced no line.
  auto said = [this](engine::LogLevel level) {
    std::vector<std::string> lines;
    for (const std::string& line : log.Texts(level))
      if (line.starts_with("The quest ")) lines.push_back(line);
    return lines;
  };
  EXPECT_EQ(said(engine::LogLevel::Error),
            (std::vector<std::string>{"The quest Quests/Definitions/Typo targets \"Diamond\", which its goal type does "
                                      "not know; it counts as 0."}));
  ASSERT_EQ(said(engine::LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(said(engine::LogLevel::Warning).front().starts_with("The quest Quests/Definitions/Tag stores the tag 12345"));
}

}  // namespace
