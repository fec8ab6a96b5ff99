/*
 * Builds levels from small authored data and checks the fights the generator makes of them: how
 * many, which enemies, where structures, bosses and mini-bosses stand, and how strong each fight
 * is. A level's troop and structure IDs have to be resolved against the troop book before fights
 * can be generated. GenerateWaves then fixes the enemies, delays and structures, and
 * CalculateWavesPower is a later, separate step that fills in gear power for the player's deck.
 * Counts and delays repeat on every run, while the mini-boss's place may differ.
 */
#include "game/battle/flow/FightGeneratorService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/battle/flow/BattleFixtures.h"
#include "engine/io/Resources.h"
#include "engine/log/Log.h"

namespace {

using Category = ScriptableTroop::TroopCategory;

// Gives the tests one troop per category under a fixed ID, so that a level can refer to it by name
// and a result can be compared with the book's pointer.
class FightGeneratorTest : public ::testing::Test {
 protected:
  FightGeneratorTest() {
    book.Add("TestGrunt", Category::Grunt);
    book.Add("TestRanger", Category::Ranger);
    book.Add("TestBrute", Category::Brute);
    book.Add("TestStructure", Category::Structure);
    book.Add("TestBoss", Category::Boss);
  }
  // A missing or refused level file fails the test but still returns a level, so the caller's
  // later checks may fail as well.
  ScriptableLevel Load(const std::string& name) {
    ScriptableLevel level;
    auto text = engine::Resources::ReadText("Battle/Levels/" + name + ".json");
    EXPECT_TRUE(text && LoadLevel(*text, book.Resolver(), level)) << name;
    return level;
  }
  // By default there is no mini-boss and troops keep their authored category; tests that need
  // another lookup call the service themselves.
  Fights Generate(const ScriptableLevel& level, const std::vector<const ScriptableTroop*>& miniBosses = {},
                  bool miniBossLevel = false) {
    return FightGeneratorService::GenerateWaves(level, {mode, miniBosses, miniBossLevel, 0, unseeded,
                                                        FightGeneratorService::AuthoredCategory});
  }
  // A category without enemies has no entry, so comparing with a complete map also shows that no
  // other category is present.
  static std::map<Category, int> Counts(const FightDetail& fight) {
    std::map<Category, int> counts;
    for (const auto& enemy : fight.Enemies) ++counts[enemy.Character->Category];
    return counts;
  }
  // A level of `fights` fights with `structures` structures and 2 grunts a fight.
  ScriptableLevel Plain(int32_t fights, int32_t structures) {
    ScriptableLevel level;
    level.ID = "Plain";
    level.numLevels = fights;
    // A negative count would turn into a huge size when cast, so it is held at 0 first.
    level.StructureIds.assign(static_cast<size_t>(std::max(structures, 0)), "TestStructure");
    level.TroopSet.EnemySpawns.push_back({"TestGrunt"});
    // A single key makes the curve flat: 2 troops in every fight, whatever its index.
    level.DifficultyProfile.troopNumberCurve = {{0, 2}};
    level.DifficultyProfile.weightTypeWrappers = {{{{1, Category::Grunt}}, 0}};
    // Has to follow the assignments above, and a test that changes the level afterwards resolves
    // it again.
    level.Resolve(book.Resolver());
    return level;
  }

  battle_test::TroopBook book;
  battle_test::FakeMode mode;
  // One stream shared by all the calls in a test, so repeated calls go on drawing from where the
  // last one stopped.
  engine::KnuthRandom unseeded{99};
};

TEST_F(FightGeneratorTest, ThreeFightLevelCountsPayoutsAndDelays) {
  ScriptableLevel level = Load("Level_16");
  Fights fights = Generate(level);
  ASSERT_EQ(fights.size(), 3u);
  using Counted = std::map<Category, int>;
  EXPECT_EQ(Counts(*fights[0]), (Counted{{Category::Grunt, 3}, {Category::Ranger, 1}}));
  EXPECT_EQ(Counts(*fights[1]), (Counted{{Category::Grunt, 3}, {Category::Ranger, 1}}));
  EXPECT_EQ(Counts(*fights[2]), (Counted{{Category::Grunt, 3}, {Category::Ranger, 2}}));
  EXPECT_FALSE(fights[0]->HasStructure());
  EXPECT_FALSE(fights[1]->HasStructure());
  EXPECT_EQ(fights[2]->Structure, book.Find("TestStructure"));
  // The value of a fight starts at 20 and grows by 2: 20, 22, 24.
  for (int f = 0; f < 3; ++f) EXPECT_EQ(fights[f]->ValueOfFight, 20 + 2 * f);
  EXPECT_FLOAT_EQ(fights[0]->Enemies[1].Delay, 2.9320972f);
  EXPECT_FLOAT_EQ(fights[0]->Enemies[2].Delay, 5.42858601f);
  EXPECT_FLOAT_EQ(fights[0]->Enemies[3].Delay, 7.26623821f);

  // Counts and delays come from the seeded draws: the same on every run, whatever the other stream.
  engine::KnuthRandom other(7);
  // Seed 7 instead of the fixture's 99, with the same level. Equal counts and delays show that
  // they do not depend on the stream passed in.
  Fights again = FightGeneratorService::GenerateWaves(level, {mode, {}, false, 0, other, FightGeneratorService::AuthoredCategory});
  for (int f = 0; f < 3; ++f) {
    EXPECT_EQ(Counts(*again[f]), Counts(*fights[f]));
    for (size_t j = 0; j < fights[f]->Enemies.size(); ++j)
      EXPECT_EQ(again[f]->Enemies[j].Delay, fights[f]->Enemies[j].Delay);
  }
}

// The step is fights / structures rounded up, walked back from the last fight. For 10 and 3 it is
// 4, giving 9, 5, 1; for 10 and 4 it is 3, giving 9, 6, 3, 0. For 10 and 6 the step is 2, so only
// five of the six structures find a fight. More structures than fights gives a step of 1, and none
// at all places nothing.
TEST_F(FightGeneratorTest, StructuresGoFromTheLastFightEveryKthFight) {
  struct Case {
    int32_t fights, structures;
    std::vector<int32_t> withStructure;
  };
  for (const Case& c : {Case{10, 3, {1, 5, 9}}, Case{10, 4, {0, 3, 6, 9}}, Case{5, 8, {0, 1, 2, 3, 4}},
                        Case{10, 6, {1, 3, 5, 7, 9}}, Case{4, 0, {}}}) {
    Fights fights = Generate(Plain(c.fights, c.structures));
    std::vector<int32_t> got;
    for (int32_t f = 0; f < c.fights; ++f)
      if (fights[f]->HasStructure()) got.push_back(f);
    EXPECT_EQ(got, c.withStructure) << c.fights << " fights, " << c.structures << " structures";
  }
}

TEST_F(FightGeneratorTest, StructureFightsGetFifteenPercentMoreRoundedHalfToEven) {
  // 5 * 1.15 is 5.75 and gives 6; 10 gives 11.5, which goes to 12. 30 gives 34.5, and here the
  // rule shows: half to even is 34, half up would be 35.
  for (auto [base, expected] : {std::pair{5, 6}, {10, 12}, {30, 34}}) {
    ScriptableLevel level = Plain(1, 1);
    level.DifficultyProfile.troopNumberCurve = {{0, static_cast<float>(base)}};
    level.Resolve(book.Resolver());
    EXPECT_EQ(Generate(level)[0]->Enemies.size(), static_cast<size_t>(expected)) << base;
  }
  // Two fights and one structure put it in fight 1. With the flag off that fight has the structure
  // alone, and fight 0 keeps its 2 troops.
  ScriptableLevel level = Plain(2, 1);
  level.SpawnTroopsWithStructures = false;
  Fights fights = Generate(level);
  EXPECT_TRUE(fights[1]->Enemies.empty());
  EXPECT_EQ(fights[0]->Enemies.size(), 2u);
}

// Authored data that breaks the generator's assumptions gives a playable
// result, never a crash.
TEST_F(FightGeneratorTest, BadDataGivesEmptyOrSmallerFights) {
  engine::LogCapture log;
  Fights one = Generate(Load("Level_One"));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0]->Enemies.size(), 5u);  // a single fight is the level's last: every entry qualifies
  EXPECT_FALSE(one[0]->HasStructure());

  ScriptableLevel negative = Plain(3, 0);
  // Loading refuses a negative count, so it is set on the finished level to reach the generator
  // itself.
  negative.numLevels = -2;
  EXPECT_TRUE(Generate(negative).empty());

  battle_test::FakeMode fresh;
  // A modifier of -10 on 2 troops would give -8; the fight is empty instead. The separate mode
  // keeps this modifier out of the other checks.
  fresh.record.EnemySpawnModifierJson = R"([{"StartLevel":0,"StartWave":0,"ModifiersByWave":[-10]}])";
  Fights empty = FightGeneratorService::GenerateWaves(
      Plain(2, 0), {fresh, {}, false, 0, unseeded, FightGeneratorService::AuthoredCategory});
  EXPECT_TRUE(empty[0]->Enemies.empty());

  ScriptableLevel noGroups = Plain(2, 0);
  noGroups.DifficultyProfile.weightTypeWrappers.clear();
  EXPECT_TRUE(Generate(noGroups)[1]->Enemies.empty());
  // Differs from the step before: there is a group now, but it has no weights to draw from.
  noGroups.DifficultyProfile.weightTypeWrappers = {{{}, 0}};
  EXPECT_TRUE(Generate(noGroups)[1]->Enemies.empty());

  ScriptableLevel zeroWeights = Plain(2, 0);
  // With a weight total of 0 there is nothing to draw in proportion to, yet both troops are still
  // placed.
  zeroWeights.DifficultyProfile.weightTypeWrappers = {{{{0, Category::Grunt}, {0, Category::Ranger}}, 0}};
  EXPECT_EQ(Generate(zeroWeights)[1]->Enemies.size(), 2u);  // rangers missing: grunts instead

  ScriptableLevel noGrunts = Plain(2, 0);
  // The weights still ask for grunts, but the level offers no troop at all, which is the case that
  // gets logged.
  noGrunts.TroopSet.EnemySpawns.clear();
  noGrunts.Resolve(book.Resolver());
  EXPECT_TRUE(Generate(noGrunts)[1]->Enemies.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no enemy qualifies"));
}

TEST_F(FightGeneratorTest, ALevelOutsideSaneBoundsIsRefusedAtLoad) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The error texts are matched in part. The curve's time is the fight index, and each fight is
  // checked: in the last case fights 0 and 1 have a fine 4 troops, and only fight 2 is refused.
  const Case cases[] = {
      {R"({"ID":"L","numLevels":2000000000})", "Level L has 2000000000 fights; a level has 0 to 200"},
      {R"({"ID":"L","numLevels":-1})", "Level L has -1 fights"},
      {R"({"ID":"L","numLevels":3,"difficultyProfile":{"troopNumberCurve":[{"time":0,"value":3e9}]}})",
       "Level L: the troop number curve gives fight 0 3E+09 troops; a fight has at most 500"},
      {R"({"ID":"L","numLevels":3,"difficultyProfile":{"troopNumberCurve":[{"time":0,"value":4},)"
       R"({"time":1,"value":4},{"time":2,"value":-5000}]}})",
       "gives fight 2 -5000 troops"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    ScriptableLevel level;
    EXPECT_FALSE(LoadLevel(c.text, book.Resolver(), level)) << c.text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.text;
  }
  // Both limits are inclusive: 200 fights of 500 troops load.
  ScriptableLevel edge;
  EXPECT_TRUE(LoadLevel(R"({"ID":"L","numLevels":200,"difficultyProfile":{"troopNumberCurve":[{"time":0,"value":500}]}})",
                        book.Resolver(), edge));
  EXPECT_EQ(Generate(edge).size(), 200u);
}

TEST_F(FightGeneratorTest, EnemiesAreGroupedByTheCategoryLookupNotTheAuthoredOne) {
  ScriptableLevel level = Plain(2, 0);
  level.TroopSet.EnemySpawns.push_back({"TestRanger"});
  level.Resolve(book.Resolver());
  // As the balancing data might say: the grunt has no data, the ranger is a grunt.
  auto lookup = [](const ScriptableTroop& troop) {
    return troop.ID == "TestRanger" ? Category::Grunt : Category::None;
  };
  // The weights ask only for grunts. Under this lookup the ranger is the one troop that answers to
  // that, so it fills every place, and the authored grunt is left out.
  Fights fights = FightGeneratorService::GenerateWaves(level, {mode, {}, false, 0, unseeded, lookup});
  ASSERT_EQ(fights.size(), 2u);
  for (const auto& fight : fights) {
    ASSERT_EQ(fight->Enemies.size(), 2u);
    for (const auto& enemy : fight->Enemies) EXPECT_EQ(enemy.Character->ID, "TestRanger");
  }
}

// The mini-boss's fight is drawn at random, so one run proves little. Twenty runs on the advancing
// stream each have to place it exactly once and leave the boss in the tenth fight.
TEST_F(FightGeneratorTest, TheMiniBossTakesAStructureFightButNeverTheBoss) {
  const ScriptableTroop* miniBoss = book.Add("TestMiniBoss", Category::Structure);
  ScriptableLevel level = Load("Level_Ten");
  for (int run = 0; run < 20; ++run) {
    Fights fights = Generate(level, {miniBoss}, true);
    EXPECT_EQ(fights[9]->Structure, book.Find("TestBoss"));
    int placed = 0;
    for (const auto& fight : fights) placed += fight->Structure == miniBoss;
    EXPECT_EQ(placed, 1);
  }
  // The candidate list alone does nothing; the level also has to be flagged as a mini-boss level.
  Fights none = Generate(level, {miniBoss}, false);
  for (const auto& fight : none) EXPECT_NE(fight->Structure, miniBoss);
}

TEST_F(FightGeneratorTest, CustomFightsComeBackAsTheLevelsOwnRecords) {
  ScriptableLevel level = Plain(3, 1);
  level.DoUseCustomFights = true;
  // Two authored fights, although the level says three: with custom fights the authored list sets
  // the count.
  level.allFights = {{{{"TestGrunt", 0, 1.5f, false}}, "", 5}, {{}, "TestStructure", 9}};
  level.Resolve(book.Resolver());
  // Passes a mini-boss and the flag to show that custom fights are left as authored, even one with
  // a structure.
  Fights fights = Generate(level, {book.Find("TestBoss")}, true);
  ASSERT_EQ(fights.size(), 2u);
  // The very same object, not a copy, so a change to the returned fight is also a change to the
  // level's record.
  EXPECT_EQ(fights[0].get(), level.Fights[0].get());
  EXPECT_EQ(fights[1]->Structure, book.Find("TestStructure"));
}

// Gear power falls as the deck nears the required power, here 8000. A deck of 7950 is 50 short,
// half of the 100 threshold, so the base is halfway from 578 to 867: 722.5. At or above the
// requirement it is the minimum, and far below it the maximum.
TEST_F(FightGeneratorTest, GearPowerFollowsTheDeckAgainstTheRequiredPower) {
  Fights fights = Generate(Plain(3, 0));
  double minimum = 0, maximum = 0;
  FightGeneratorService::CalculateWavesPower(fights, mode, 7950, minimum, maximum);
  EXPECT_EQ(minimum, 578);
  EXPECT_EQ(maximum, 867);
  EXPECT_EQ(fights[0]->FightGearPower, 722.5);
  // The base times the wave multiplier, 722.5 * 3.2; the odd decimals come from 3.2 and 4.3 being
  // stored as floats. Every comparison here is exact, so doing the sum in another precision breaks
  // it.
  EXPECT_EQ(fights[1]->FightGearPower, 2312.0000344514847);
  EXPECT_EQ(fights[2]->FightGearPower, 3106.7501378059387);
  EXPECT_EQ(fights[1]->Enemies[0].Power, fights[1]->FightGearPower);
  FightGeneratorService::CalculateWavesPower(fights, mode, 9000, minimum, maximum);
  EXPECT_EQ(fights[0]->FightGearPower, 578);
  FightGeneratorService::CalculateWavesPower(fights, mode, 100, minimum, maximum);
  EXPECT_EQ(fights[0]->FightGearPower, 867);
}

}  // namespace
