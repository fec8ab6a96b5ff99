// The summon banners' tuning tables, read into one modifier per banner row.
#include <gtest/gtest.h>

#include "game/core/config/records/SummonRecords.h"
#include "support/EngineTest.h"

namespace {

using engine::LogLevel;
using Rates = std::vector<float>;

// One zero per rarity. A row without usable GXP columns yields these five zeros, which differs
// from the empty list left by rejected rates.
const Rates kNoGxp{0, 0, 0, 0, 0};

class GachaRecordsTest : public testing_support::EngineTest {
 protected:
  // The banner table decides which modifiers exist and the timer table adds intervals by BannerID,
  // so a banner with no usable timer line is still returned.
  static std::vector<GachaBannerModifier> Parse(const std::string& banners, const std::string& timers) {
    return CSVGachaDataProvider(banners, timers).GetGachaBannerModifiers();
  }
  // Fourteen columns: the id, two prices, five drop rates, the pity threshold and five GXP rates.
  // The field counts in the short-line test are measured against this.
  static constexpr const char* kBannerHeader =
      "BannerID,Price1Summon,Price10Summon,CommonDropRate,UncommonDropRate,RareDropRate,EpicDropRate,"
      "LegendaryDropRate,PityThreshold,CommonGxpCardRate,UnCommonGxpCardRate,RareGxpCardRate,EpicGxpCardRate,"
      "LegendaryGxpCardRate";
  static constexpr const char* kTimerHeader = "BannerID,FreeSummonHourTimeInterval,RVSummonHourTimeInterval";
};

TEST_F(GachaRecordsTest, TheDefaultTablesTuneTheBasicAndEpicBanners) {
  std::vector<GachaBannerModifier> modifiers = Parse(ABGachaBanner{}.CSV, ABGachaTimers{}.CSV);
  ASSERT_EQ(modifiers.size(), 2u);
  const GachaBannerModifier& basic = modifiers[0];
  EXPECT_EQ(basic.BannerID, "basic_summon");
  EXPECT_EQ(basic.SummonX1Cost, 120);
  EXPECT_EQ(basic.SummonX10Cost, 1100);
  // These rates add up to 0.94, while those of the epic banner add up to 1. They are kept as
  // written, so code using them must not assume a sum of 1.
  EXPECT_EQ(basic.RarityProbabilityModifiers, (Rates{0.62f, 0.29f, 0.03f, 0, 0}));
  EXPECT_EQ(basic.PitySystemNbSummons, 50);
  EXPECT_EQ(basic.GxpCardProbabilityModifiers, kNoGxp);
  EXPECT_EQ(basic.FreeSummonIntervalHours, 8);
  EXPECT_EQ(basic.RVSummonIntervalHours, 24);
  const GachaBannerModifier& epic = modifiers[1];
  EXPECT_EQ(epic.BannerID, "epic_summon");
  EXPECT_EQ(epic.SummonX1Cost, 250);
  EXPECT_EQ(epic.SummonX10Cost, 2400);
  EXPECT_EQ(epic.RarityProbabilityModifiers, (Rates{0, 0.565f, 0.31f, 0.1f, 0.025f}));
  EXPECT_EQ(epic.PitySystemNbSummons, 100);
  EXPECT_EQ(epic.FreeSummonIntervalHours, -1) << "an empty interval is none";
  EXPECT_EQ(epic.RVSummonIntervalHours, 48);
  // The epic banner's empty interval must pass without a warning, as it is an accepted way to say
  // that there is no such summon.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(GachaRecordsTest, ShortLinesAndEscapedLineBreaks) {
  // Lines broken by the two characters backslash and "n", as a remote text may carry them.
  std::string banners = std::string(kBannerHeader) +
                        "\\nnine,10,90,0.5,0.5,0,0,0,20"               // nine fields: no GXP rates
                        "\\neight,10,90,0.5,0.5,0,0,0"                 // eight fields: ignored
                        "\\nthirteen,10,90,0.5,0.5,0,0,0,30,1,1,1,1"  // thirteen: no GXP rates either
                        "\\nfull,10,90,0.5,0.5,0,0,0,40,0.1,0.2,0,0,0.05";
  // A timer line is used only with the expected three fields, so the four-field one is dropped
  // whole and its 4 and 12 never reach the banner.
  std::string timers = std::string(kTimerHeader) + "\\nnine,4,12\\nthirteen,4,12,1\\nfull,abc,";
  std::vector<GachaBannerModifier> modifiers = Parse(banners, timers);
  // Four rows go in and three come out. The eight-field row ends before the pity threshold and is
  // dropped, which puts "thirteen" at index 1 and "full" at index 2.
  ASSERT_EQ(modifiers.size(), 3u);
  EXPECT_EQ(modifiers[0].BannerID, "nine");
  EXPECT_EQ(modifiers[0].PitySystemNbSummons, 20);
  EXPECT_EQ(modifiers[0].GxpCardProbabilityModifiers, kNoGxp);
  EXPECT_EQ(modifiers[0].FreeSummonIntervalHours, 4);
  EXPECT_EQ(modifiers[0].RVSummonIntervalHours, 12);
  EXPECT_EQ(modifiers[1].BannerID, "thirteen");
  EXPECT_EQ(modifiers[1].RarityProbabilityModifiers, (Rates{0.5f, 0.5f, 0, 0, 0}));
  EXPECT_EQ(modifiers[1].PitySystemNbSummons, 30);
  EXPECT_EQ(modifiers[1].GxpCardProbabilityModifiers, kNoGxp);
  EXPECT_EQ(modifiers[1].FreeSummonIntervalHours, -1) << "its timer line has four fields";
  EXPECT_EQ(modifiers[1].RVSummonIntervalHours, -1);
  EXPECT_EQ(modifiers[2].GxpCardProbabilityModifiers, (Rates{0.1f, 0.2f, 0, 0, 0.05f}));
  EXPECT_EQ(modifiers[2].FreeSummonIntervalHours, -1) << "an interval that is no number is none";
  EXPECT_EQ(modifiers[2].RVSummonIntervalHours, -1);
}

// Two grades of failure are told apart. Text that is no number drops the whole row, while numbers
// unusable as weights only empty their own list, and the prices and pity threshold still apply.
TEST_F(GachaRecordsTest, BadNumbersSkipTheirRowAndBadRatesKeepTheAuthoredWeights) {
  struct Case {
    const char* row;
    bool kept;
    bool rarityRates;
    bool gxpRates;
    const char* warning;
  };
  // NaN reads as a number, so its row is kept and it is refused along with the negative rates. The
  // nine-field rows still expect GXP rates, because their missing columns become five zeros, and
  // all-zero GXP rates are accepted where all-zero drop rates are not.
  const Case cases[] = {
      {"price,1x0,1100,0.62,0.29,0.03,0,0,50", false, false, false, "holds a field that is not a number"},
      {"pity,120,1100,0.62,0.29,0.03,0,0,fifty", false, false, false, "holds a field that is not a number"},
      {"rate,120,1100,0.62,abc,0.03,0,0,50", false, false, false, "holds a field that is not a number"},
      {"negative,120,1100,0.62,-0.29,0.03,0,0,50", true, false, true, "are negative or all zero"},
      {"zero,120,1100,0,0,0,0,0,50", true, false, true, "are negative or all zero"},
      {"nan,120,1100,NaN,0.29,0.03,0,0,50", true, false, true, "are negative or all zero"},
      {"gxp,120,1100,0.62,0.29,0.03,0,0,50,0,-1,0,0,0", true, true, false, "GXP card rates of gxp are negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    log.Clear();
    // A good row follows the one under test to show that reading goes on past it. The timer table
    // is only a header, so no interval plays a part.
    std::vector<GachaBannerModifier> modifiers =
        Parse(std::string(kBannerHeader) + "\n" + c.row + "\nafter,5,50,1,0,0,0,0,10", kTimerHeader);
    ASSERT_EQ(modifiers.size(), c.kept ? 2u : 1u);
    EXPECT_EQ(modifiers.back().BannerID, "after") << "the rows after it keep their tuning";
    if (c.kept) {
      EXPECT_EQ(modifiers[0].SummonX1Cost, 120) << "the rest of the row applies";
      EXPECT_EQ(modifiers[0].PitySystemNbSummons, 50);
      // An empty list is the sign that rates were refused. Each list is judged alone: the "gxp"
      // row loses its card rates but keeps its drop rates.
      EXPECT_EQ(!modifiers[0].RarityProbabilityModifiers.empty(), c.rarityRates);
      EXPECT_EQ(!modifiers[0].GxpCardProbabilityModifiers.empty(), c.gxpRates);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
  }
}

}  // namespace
