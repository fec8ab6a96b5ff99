/*
 * Checks the parser that turns two CSV texts into the skill tree, and the bundle list read from
 * JSON. The entries text gives name, amount and cost per line; the layout text gives three columns
 * whose cells are entry numbers counted from 1, with -1 stored for an empty place. A remote tree
 * is taken whole or not at all: one bad cell in either text brings back the built-in tree. Bundles
 * are generated once from a tree record and then looked up by name.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/config/records/SummonRecords.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Counts the occupied places of a column, leaving out the -1 cells.
size_t Nodes(const std::vector<int32_t>& column) {
  return static_cast<size_t>(std::ranges::count_if(column, [](int32_t cell) { return cell != -1; }));
}

// A default-constructed record carries the built-in texts. It is const because the tests share it;
// a test that needs other texts makes its own ABSkillTree.
const ABSkillTree kTree;

TEST(SkillTreeDataTest, TheDefaultTextsGiveTheBuiltInTree) {
  CSVSkillTreeDataProvider provider(kTree.EntriesCSV, kTree.LayoutCSV);
  const auto& entries = provider.GetSkillTreeEntries();
  ASSERT_EQ(entries.size(), 320u);
  const auto& columns = provider.GetColumnsIndexes();
  // A layout line adds one cell to each column, empty or not, so the three columns have equal
  // length and one index means the same row in all of them.
  for (const auto& column : columns) EXPECT_EQ(column.size(), 149u);
  // The three counts add up to 333 nodes for 320 entries, because an entry may stand in several
  // columns of a row, as entry 8 does in row 3 below.
  EXPECT_EQ(Nodes(columns[0]), 111u);
  EXPECT_EQ(Nodes(columns[1]), 114u);
  EXPECT_EQ(Nodes(columns[2]), 108u);
  EXPECT_EQ((std::vector{columns[0][3], columns[1][3], columns[2][3]}), (std::vector{8, 8, 8}));
  EXPECT_EQ(columns[2][148], 317);
  EXPECT_EQ(columns[0][148], -1);
}

TEST(SkillTreeDataTest, TheBuiltInCostsMatchTheTable) {
  CSVSkillTreeDataProvider provider(kTree.EntriesCSV, kTree.LayoutCSV);
  const auto& entries = provider.GetSkillTreeEntries();
  struct Line {
    size_t entry;
    const char* name;
    int32_t amount, cost;
  };
  const Line lines[] = {{1, "Damage", 10, 20},           {2, "Character Health", 10, 20}, {3, "Damage", 10, 20},
                        {4, "Character Health", 10, 20}, {5, "Damage", 10, 22},           {6, "Character Health", 10, 24},
                        {7, "Character Health", 10, 26}, {8, "Bundle 1", 0, 100},         {120, "Bundle 5", 0, 20300},
                        {207, "Income", 30, 16000},      {320, "Player Health", 6, 30000}};
  for (const Line& line : lines) {
    // Entry numbers start at 1 and the vector at 0: entry 120 is read from entries[119].
    const SkillStrTreeEntry& entry = entries[line.entry - 1];
    EXPECT_EQ(entry.Skill, line.name) << line.entry;
    EXPECT_EQ(entry.Amount, line.amount) << line.entry;
    EXPECT_EQ(entry.Cost, line.cost) << line.entry;
  }
  const std::pair<size_t, int32_t> checkpoints[] = {{10, 40},     {25, 300},    {50, 1350},   {75, 2950},
                                                    {100, 4950},  {200, 15200}, {250, 21100}, {319, 29900}};
  for (auto [entry, cost] : checkpoints) EXPECT_EQ(entries[entry - 1].Cost, cost) << entry;
}

TEST(SkillTreeDataTest, EscapedTextsEmptyLinesAndPaddedCellsParseAlike) {
  // In a raw string \n is a backslash and a letter, not a line break. The parser has to split at
  // that pair and drop the stray quotes.
  const std::string entries = R"("Content,Amount,Cost\n"Damage,10,20"\n\n"Bundle 1, 0 ,100"\n)";
  // Here the line breaks are real, some with a carriage return, and empty lines stand before the
  // header and between the rows.
  const std::string layout = "\n\nLeft,Middle,Right\r\n 1 ,_,_\r\n\r\n2,2,2\r\n";
  LogCapture log;
  CSVSkillTreeDataProvider provider(entries, layout);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  // Two entries also prove that the text was accepted, since the fallback would give 320.
  ASSERT_EQ(provider.GetSkillTreeEntries().size(), 2u);
  EXPECT_EQ(provider.GetSkillTreeEntries()[1].Skill, "Bundle 1");
  EXPECT_EQ(provider.GetSkillTreeEntries()[1].Cost, 100);
  // The two rows are 1,_,_ and 2,2,2. Read downwards, the left column is 1, 2 and the middle one
  // is -1, 2.
  EXPECT_EQ(provider.GetColumnsIndexes()[0], (std::vector{1, 2}));
  EXPECT_EQ(provider.GetColumnsIndexes()[1], (std::vector{-1, 2}));
}

TEST(SkillTreeDataTest, ARefusedRemoteTreeFallsBackToTheBuiltInTreeWithOneError) {
  // Two entries, so 1 and 2 are the valid cell numbers; 0 and 3 in the layouts below are out of
  // range.
  const std::string entries = "Content,Amount,Cost\nDamage,10,20\nDamage,10,30";
  // Each case has one fault. Spaces around a number are accepted, as the test above shows, but
  // spaces around the underscore are not.
  const struct {
    const char* what;
    std::string entries, layout;
  } refused[] = {
      {"a spaced empty marker", entries, "Left,Middle,Right\n1, _ ,2"},
      {"a cell that is no entry", entries, "Left,Middle,Right\n1,2,3"},
      {"a cell 0", entries, "Left,Middle,Right\n1,0,2"},
      {"a short layout line", entries, "Left,Middle,Right\n1,2"},
      {"a long layout line", entries, "Left,Middle,Right\n1,2,_,_"},
      {"a short entries line", "Content,Amount,Cost\nDamage,10", "Left,Middle,Right\n1,_,_"},
      {"a cost that is no integer", "Content,Amount,Cost\nDamage,10,cheap", "Left,Middle,Right\n1,_,_"},
  };
  for (const auto& text : refused) {
    LogCapture log;
    CSVSkillTreeDataProvider provider(text.entries, text.layout);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << text.what;
    // A fault in the layout discards the good entries as well: 320 entries come back, not the 2
    // that were given.
    EXPECT_EQ(provider.GetSkillTreeEntries().size(), 320u) << text.what;
    EXPECT_EQ(provider.GetColumnsIndexes()[1].size(), 149u) << text.what;
  }
}

TEST(SkillTreeDataTest, BundlesAreReadOnceAndLookedUpByExactName) {
  SkillTreeBundles bundles;
  bundles.Generate(kTree);
  SkillTreeBundle bundle;
  ASSERT_TRUE(bundles.TryGetBundle("Bundle 5", bundle));
  // The index is the bundle's entry number in the tree: entry 120 is "Bundle 5" in the cost table
  // above.
  EXPECT_EQ(bundle.UpgradeIndex, 120);
  ASSERT_EQ(bundle.Contents.size(), 2u);
  EXPECT_EQ(bundle.Contents[0].ItemName, "GearScythe");
  EXPECT_EQ(bundle.Contents[0].Rarity, 3);
  EXPECT_EQ(bundle.Contents[1].Amount, 3);

  ABSkillTree changed;
  // An empty list would leave no bundles if it were read, so the eight that remain show that the
  // second Generate did nothing.
  changed.SkillTreeBundlesJson = "[]";
  bundles.Generate(changed);
  EXPECT_EQ(bundles.Bundles.size(), 8u);

  LogCapture log;
  // `bundle` still holds "Bundle 5" from the lookup above. A failed lookup must clear it, or a
  // caller that ignores the result would use stale contents.
  EXPECT_FALSE(bundles.TryGetBundle("bundle 5", bundle));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Bundle not found: bundle 5"));
  EXPECT_TRUE(bundle.Name.empty());
  EXPECT_EQ(bundle.UpgradeIndex, 0);
  EXPECT_TRUE(bundle.Contents.empty());
}

TEST(SkillTreeDataTest, ABundlesTextThatDoesNotParseLeavesNoBundles) {
  ABSkillTree broken;
  broken.SkillTreeBundlesJson = "[{\"Name\":";
  SkillTreeBundles bundles;
  LogCapture log;
  // The text breaks off after a key. The parse error is logged and does not reach the caller as an
  // exception.
  bundles.Generate(broken);
  EXPECT_TRUE(bundles.Bundles.empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
