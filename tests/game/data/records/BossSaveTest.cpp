/*
 * Takes BossSave from JSON text through its getters and mutators and back to text, with no booted
 * game around it. Records are filled either by PopulateFromText or by assigning the public maps
 * directly, and the getters must answer from both. A record that was never filled answers zero,
 * false or nothing. Changes made through the mutators are also counted through the OnSave
 * callback.
 */
#include <gtest/gtest.h>

#include "game/data/records/BossSave.h"

namespace {

TEST(BossSave, EveryMemberRoundTripsAndAnUnknownOneIsWrittenBack) {
  BossSave save;
  ASSERT_TRUE(save.PopulateFromText(
      R"({"BossProgress":{"Wolf":3},"BossHardModeLevel":{"Wolf":1},"BossUnlockShown":{"Golem":true},)"
      R"("LastTimeBossWon":638000000000000000,"TicketsBoughtToday":40,"FirstTimePlaying":true,)"
      R"("LastPlayedBoss":"Wolf","Future":1})"));
  EXPECT_EQ(save.GetProgress("Wolf"), 3);
  EXPECT_EQ(save.GetHardModeLevel("Wolf"), 1);
  EXPECT_TRUE(save.WasUnlockShown("Golem"));
  EXPECT_EQ(save.LastTimeBossWon, 638000000000000000);
  EXPECT_EQ(save.TicketsBoughtToday, 40);
  EXPECT_TRUE(save.FirstTimePlaying);
  EXPECT_EQ(save.LastPlayedBoss, "Wolf");

  BossSave again;
  ASSERT_TRUE(again.PopulateFromText(save.ToJsonText()));
  EXPECT_EQ(again.ToJsonText(), save.ToJsonText());
  // Two records that both dropped the unknown member would still compare equal, so the text itself
  // is searched for it.
  EXPECT_NE(save.ToJsonText().find(R"("Future":1)"), std::string::npos);
}

TEST(BossSave, AFreshRecordAnswersNothingForEveryBoss) {
  const BossSave save;
  EXPECT_EQ(save.GetProgress("Wolf"), 0);
  EXPECT_EQ(save.GetHardModeLevel("Wolf"), 0);
  EXPECT_FALSE(save.WasUnlockShown("Wolf"));
  EXPECT_FALSE(save.FirstTimePlaying);
  EXPECT_FALSE(save.LastPlayedBoss.has_value());
  // The callback knows every boss, so the zero comes from the empty record and not from unknown
  // ids.
  EXPECT_EQ(save.GetNumberBossKilled([](const std::string&) { return std::optional<int32_t>(10); }), 0);
  EXPECT_EQ(save.ToJsonText(), "{}");
}

TEST(BossSave, IdsMatchIgnoringCaseAndEveryMutatorQueuesTheRecord) {
  BossSave save;
  int queued = 0;
  save.OnSave = [&](ServerBaseData&) { ++queued; };
  save.IncrementBossLevel("Wolf");
  save.IncrementBossLevel("wolf");
  save.IncrementHardModeLevel("WOLF");
  save.SetUnlockShown("golem");
  // The first spelling stays as the key and "wolf" adds to it, giving one entry at 2 instead of
  // two at 1.
  EXPECT_EQ(save.BossProgress, (std::map<std::string, int32_t>{{"Wolf", 2}}));
  EXPECT_EQ(save.GetHardModeLevel("Wolf"), 1);
  EXPECT_TRUE(save.WasUnlockShown("Golem"));
  save.ResetBossLevel("wOlf");
  EXPECT_EQ(save.GetProgress("Wolf"), 0);
  save.IncrementTicketBoughtToday(30);
  save.ResetTicketsBoughtToday();
  save.SetFirstTimePlaying();
  save.SetLastPlayedBoss("Wolf");
  save.SetLastTicketClaimedDataTime(engine::DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc));
  // Five calls up to ResetBossLevel and five after it, each queuing the record once.
  EXPECT_EQ(queued, 10);
  EXPECT_EQ(save.GetLastTicketClaimedDataTime(), engine::DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc));
}

TEST(BossSave, BossesKilledCountEveryTierOfTheBossesTheConfigurationKnows) {
  BossSave save;
  save.BossProgress = {{"A", 3}, {"B", 10}};
  save.BossHardModeLevel = {{"A", 2}, {"Gone", 4}};
  auto levels = [](const std::string& id) -> std::optional<int32_t> {
    if (id == "A" || id == "B") return 10;
    return std::nullopt;
  };
  // A has two full tiers of 10 plus 3, so 23; B adds 10. Gone has no level count, so its four
  // tiers add nothing.
  EXPECT_EQ(save.GetNumberBossKilled(levels), 33);
}

TEST(BossSave, AClaimTimeOutsideTheDateRangeReadsAsTheEarliestTime) {
  BossSave save;
  save.LastTimeBossWon = -5;
  EXPECT_EQ(save.GetLastTicketClaimedDataTime().Ticks(), 0);
}

}  // namespace
