// The built-in tables of the records: lengths and the values the balancing
// relies on at their edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "game/core/config/records/RegisteredRecords.h"

namespace {

TEST(RecordsTest, DifficultyTablesRiseAsBuiltIn) {
  ABDifficultyByLevel d;
  // The three tables are read with the same index, so their lengths have to stay equal.
  ASSERT_EQ(d.RequiredPlayerPower.size(), 678u);
  ASSERT_EQ(d.MinimumGearPower.size(), 678u);
  ASSERT_EQ(d.MaximumGearPower.size(), 678u);
  // The level is a zero-based index, with 677 the last. Index 0 requires 8000 and index 1 only
  // 4000, so the table is not sorted from its start. The maximum is one and a half times the
  // minimum, rounded, except at index 1, where 330 would give 495 but the table holds 800.
  struct Row {
    size_t level;
    int32_t required, minimum, maximum;
  } rows[] = {{0, 8000, 578, 867}, {1, 4000, 330, 800}, {2, 9300, 336, 504}, {75, 12950, 469, 704},
              {141, 15590, 564, 846}, {677, 31670, 1146, 1719}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(d.RequiredPlayerPower[r.level], r.required);
    EXPECT_EQ(d.MinimumGearPower[r.level], r.minimum);
    EXPECT_EQ(d.MaximumGearPower[r.level], r.maximum);
  }
  // 347 x 1.5 = 520.5 rounds half up.
  EXPECT_EQ(d.MinimumGearPower[8], 347);
  EXPECT_EQ(d.MaximumGearPower[8], 521);
  EXPECT_EQ(d.StartingCoin, (std::vector<int32_t>{15, 34, 22}));
}

TEST(RecordsTest, RewardTablesHaveTheirBuiltInLengthsAndRows) {
  BlueCoinsLevelWinningRewards blue;
  GreenCoinsLevelWinningRewards green;
  ASSERT_EQ(blue.Values.size(), 678u);
  EXPECT_EQ(blue.Values[0], 2000);
  EXPECT_EQ(blue.Values[9], 4050);
  EXPECT_EQ(blue.Values[49], 6500);
  EXPECT_EQ(blue.Values[677], 11800);
  // Equal neighbours pass this check: rewards may stay level from one entry to the next but must
  // not drop.
  EXPECT_TRUE(std::is_sorted(blue.Values.begin(), blue.Values.end()));
  EXPECT_EQ(green.Values[4], 10);
  EXPECT_EQ(green.Values[9], 25);
  EXPECT_EQ(green.Values[677], 25200);
  EXPECT_TRUE(std::is_sorted(green.Values.begin(), green.Values.end()));

  MysteryTokenLevelWinningRewards mystery;
  EXPECT_EQ(mystery.Values[5], 1);
  EXPECT_EQ(mystery.Values[6], 0);
  EXPECT_EQ(mystery.Values[547], 1);
  // Together with the spot checks above, the count catches an entry added or lost elsewhere in the
  // table.
  EXPECT_EQ(std::count(mystery.Values.begin(), mystery.Values.end(), 1), 51);
  EXPECT_EQ(mystery.PityRewardDropRate, 3);
  EXPECT_EQ(CommonGxpLevelWinningRewards{}.Values, CommonDummyLevelWinningRewards{}.Values);
  EXPECT_EQ(UncommonGxpLevelWinningRewards{}.Values, UncommonDummyLevelWinningRewards{}.Values);

  LosingPayoutRatioPerLevel losing;
  // These are exact comparisons. They hold only while the table stores doubles, since 0.24 kept as
  // a float would not equal the literal.
  EXPECT_EQ(losing.Values[2], 0.25);
  EXPECT_EQ(losing.Values[3], 0.24);
  EXPECT_EQ(losing.Values[63], 0.23);

  GemsChapterRewards gems;
  ASSERT_EQ(gems.Values.size(), 42u);
  EXPECT_EQ(gems.Values[38], 100);
  EXPECT_EQ(RankUpCharmChapterRewards{}.Values[41], 115);

  BlueCoinsPerGemValue bluePerGem;
  GreenCoinsPerGemValue greenPerGem;
  EXPECT_EQ(bluePerGem.Values[0], 133);
  EXPECT_EQ(bluePerGem.Values[677], 1316);
  EXPECT_EQ(greenPerGem.Values[8], 1);
  EXPECT_EQ(greenPerGem.Values[9], 2);
  EXPECT_EQ(greenPerGem.Values[499], 1874);
  // This table is empty by default, so a reader has to check its length before indexing.
  EXPECT_TRUE(BlueCoinsDailyChestRewards{}.Values.empty());
  EXPECT_EQ(GemsWeeklyQuestRewards{}.Value, 20);
}

TEST(RecordsTest, BossDifficultyDefaultsParse) {
  BossModeDifficultyByLevel boss;
  EXPECT_EQ(boss.RequiredPlayerPower.size(), 50u);
  EXPECT_EQ(boss.MinimumGearPower[49], 1518);
  EXPECT_EQ(boss.MaximumGearPower[26], 1247);
  // The multipliers are stored as JSON text inside the record, so a typing slip in the default
  // would show up only when it is parsed. The assertion also guards the dereference below.
  auto waves = engine::json::Parse(boss.WavePowerMultiplerJson);
  ASSERT_TRUE(waves);
  EXPECT_EQ(waves->size(), 12u);
  auto specific = engine::json::Parse(boss.LevelSpecificWavePowerMultiplerJson);
  ASSERT_TRUE(specific);
  EXPECT_EQ((*specific)[0]["Level"], 12);
}

// Splits on line feeds. A final line feed adds no empty line, so the row counts below hold with or
// without one.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RecordsTest, SkillTreeDefaultsHoldTheWholeTree) {
  ABSkillTree tree;
  auto entries = Lines(tree.EntriesCSV);
  ASSERT_EQ(entries.size(), 321u);  // header and 320 entries
  EXPECT_EQ(entries[0], "Content,Amount,Cost");
  EXPECT_EQ(entries[1], "Damage,10,20");
  EXPECT_EQ(entries[2], "Character Health,10,20");
  EXPECT_EQ(entries[6], "Character Health,10,24");
  EXPECT_EQ(entries[120], "Bundle 5,0,20300");
  EXPECT_EQ(entries[320], "Player Health,6,30000");
  int damage = 0, health = 0, lastCost = 0;
  for (size_t i = 1; i < entries.size(); ++i) {
    // Whole names are compared, so "Player Health" adds to neither count. The two totals come to
    // 293 of the 320 entries, the rest being bundles and other upgrades.
    std::string name = entries[i].substr(0, entries[i].find(','));
    damage += name == "Damage";
    health += name == "Character Health";
    // Bundles have prices of their own, such as 20300 at entry 120, and are left out before the
    // cost check. Among the remaining entries the cost may repeat but never fall.
    if (name.rfind("Bundle", 0) == 0) continue;
    // The cost is the text after the last comma: "Damage,10,20" gives 20.
    int cost = std::stoi(entries[i].substr(entries[i].rfind(',') + 1));
    EXPECT_GE(cost, lastCost) << entries[i];
    lastCost = cost;
  }
  EXPECT_EQ(damage, 112);
  EXPECT_EQ(health, 181);
  auto layout = Lines(tree.LayoutCSV);
  ASSERT_EQ(layout.size(), 150u);
  EXPECT_EQ(layout[0], "Left,Middle,Right");
  EXPECT_EQ(layout[4], "8,8,8");
  EXPECT_EQ(layout[149], "_,_,317");
  auto bundles = engine::json::Parse(tree.SkillTreeBundlesJson);
  ASSERT_TRUE(bundles);
  EXPECT_EQ(bundles->size(), 8u);
  // UpgradeIndex counts entries from 1, the header being row 0: this 120 points at the "Bundle 5"
  // row checked above. Inserting an entry before it means moving the index too.
  EXPECT_EQ((*bundles)[4]["UpgradeIndex"], 120);
}

TEST(RecordsTest, FreeBlessingsMapToTheirTargets) {
  ABTestingFTUE ftue;
  EXPECT_TRUE(ftue.ComputeFreeBlessingsId().empty());
  // The value 9 has no target and is left out, and the second Health collapses into the first, so
  // four entries give two ids.
  ftue.FreeBlessings = {BlessingType::Health, BlessingType::Currency, static_cast<BlessingType>(9), BlessingType::Health};
  const auto ids = ftue.ComputeFreeBlessingsId();
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.end()),
            (std::vector<std::string>{"UIMenu_Blessings_HealthButton", "UIMenu_Blessings_CurrencyButton"}))
      << "the record's order, duplicates collapsed";
}

// The JSON names differ from the members they fill: "excludedWaves" goes to ExcludeWaves and
// "conditions" to JsonConfig. Renaming a key would break stored configurations even if the code
// still compiles. The conditions stay a string here and are not parsed with the record.
TEST(RecordsTest, RecordsReadTheirJsonNames) {
  FullScreenInterstitialRemoteConfig interstitial;
  auto result = engine::json::PopulateFromText(
      R"({"enabled": true, "adBreakPopupDelayMs": 250, "excludedWaves": [3], "conditions": "{}"})", interstitial);
  EXPECT_TRUE(result.ok());
  EXPECT_TRUE(interstitial.Enabled);
  EXPECT_EQ(interstitial.DelayBeforeAdBreakPopUpIsShown, 250.0f);
  EXPECT_EQ(interstitial.ExcludeWaves, (std::vector<int32_t>{3}));
  EXPECT_EQ(interstitial.JsonConfig, "{}");
}

}  // namespace

// Both minimums are inclusive and both must be met: level 3 with wave 3 is due, but 2 with 3 and 3
// with 2 are not.
TEST(RecordsTest, RewardedShopOffersShowFromTheirTurnAndLevelAndThenPause) {
  ABTestingGetBestGearRVConfig best;
  struct Case {
    int32_t level, wave;
    bool due;
  };
  for (Case c : {Case{3, 3, true}, {2, 3, false}, {3, 2, false}, {10, 9, true}}) {
    EXPECT_EQ(best.CanSpawnPremiumGearOnWave(c.level, c.wave), c.due) << c.level << "/" << c.wave;
  }
  // The pause counts from the wave passed in. After a showing on wave 5, wave 7 is still too early
  // and wave 8, three later, is due again.
  best.UpdateLastShownPremiumGear(5);
  EXPECT_FALSE(best.CanSpawnPremiumGearOnWave(5, 7));
  EXPECT_TRUE(best.CanSpawnPremiumGearOnWave(5, 8));
  // Reset forgets the last showing, so the wave 7 refused a moment ago is accepted.
  best.Reset();
  EXPECT_TRUE(best.CanSpawnPremiumGearOnWave(5, 7));

  ABTestingGetAllGearsRVConfig all;
  auto read = engine::json::PopulateFromText(R"({"minTurnToShow":1,"minFightsBetweenShowing":0,"showInAllPremiumShopsAlso":true})", all);
  EXPECT_TRUE(read.ok());
  EXPECT_TRUE(all.showInAllPremiumShopsAlso);
  EXPECT_TRUE(all.CanHaveCollectAllGears(3, 1)) << "the shared pacing members read from the record's own JSON";
}
