/*
 * Checks the gate that decides whether a full-screen interstitial may show. A test builds rules
 * from a record whose conditions arrive as JSON text, then asks about a context of four numbers:
 * install age in hours, chapter, mission and wave. The fixture's log is part of the contract,
 * since a refusal or a bad text has to leave its particular message, or none when the record is
 * off. The last test covers the separate trigger switches, where a stored preference beats the
 * remote value.
 */
#include "game/core/ads/FullScreenInterstitialRules.h"

#include <gtest/gtest.h>

#include "engine/io/Preferences.h"
#include "support/EngineTest.h"

namespace {

using C = FullScreenInterstitialContext;

class FullScreenInterstitialRulesTest : public testing_support::EngineTest {
 protected:
  // The record is switched on here, so a refusal in the tests using this helper comes from the
  // conditions or the excluded waves.
  static FullScreenInterstitialRules Rules(std::optional<std::string> conditions, std::vector<int32_t> excluded = {}) {
    FullScreenInterstitialRemoteConfig config;
    config.Enabled = true;
    config.JsonConfig = std::move(conditions);
    config.ExcludeWaves = std::move(excluded);
    return FullScreenInterstitialRules(std::move(config));
  }
};

// Chapter, mission and wave are compared in that order and the first difference decides: with
// chapter 2 and wave 5, 2-1-4 fails on the wave, while 2-2-1 passes on the mission. Install age is
// a separate, inclusive minimum, so 1-3-1 meets its progress but still fails at 1 hour against 2.
TEST_F(FullScreenInterstitialRulesTest, TheGateComparesProgressInOrderAndTheInstallAge) {
  struct Case {
    const char* conditions;
    C context;
    bool met;
  } cases[] = {
      {R"({"install_age_hours": 24})", {23, 1, 1, 1}, false},
      {R"({"install_age_hours": 24})", {24, 1, 1, 1}, true},
      {R"({"chapter": 3})", {0, 3, 1, 1}, true},  // an absent mission and wave count as 1
      {R"({"chapter": 3})", {0, 2, 9, 9}, false},
      {R"({"chapter": 3})", {0, 4, 1, 1}, true},
      {R"({"chapter": 2, "wave": 5})", {0, 2, 1, 4}, false},
      {R"({"chapter": 2, "wave": 5})", {0, 2, 2, 1}, true},  // a later mission outranks the wave
      {R"({"chapter": 1, "mission": 3, "install_age_hours": 2})", {1, 1, 3, 1}, false},
      {R"({"chapter": 1, "mission": 3, "install_age_hours": 2})", {2, 1, 3, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.conditions) + " at " + std::to_string(c.context.InstallAgeHours) + "h " +
                 std::to_string(c.context.Chapter) + "-" + std::to_string(c.context.Mission) + "-" +
                 std::to_string(c.context.Wave));
    EXPECT_EQ(Rules(c.conditions).AreConditionsMet(c.context, false), c.met);
  }
}

TEST_F(FullScreenInterstitialRulesTest, NoConditionsOrADisabledRecordCloseTheGate) {
  for (std::optional<std::string> text : {std::optional<std::string>(), std::optional<std::string>("{}"),
                                          std::optional<std::string>("null")}) {
    // Cleared on each pass, or the warning from an earlier text would satisfy the check for this
    // one.
    log.Clear();
    EXPECT_FALSE(Rules(text).AreConditionsMet({99, 9, 9, 9}, false));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No conditions defined for interstitial, returning false"));
  }
  // Chapter 9 would meet this condition, so the refusal can only come from the record being off.
  FullScreenInterstitialRemoteConfig off;
  off.JsonConfig = R"({"chapter": 1})";
  log.Clear();
  EXPECT_FALSE(FullScreenInterstitialRules(off).AreConditionsMet({99, 9, 9, 9}, false));
  EXPECT_EQ(log.Entries().size(), 0u) << "a disabled record logs nothing";
}

TEST_F(FullScreenInterstitialRulesTest, ABadConditionsTextIsLoggedAndKeepsThePreviousConditions) {
  FullScreenInterstitialRules rules = Rules(R"({"chapter": 2})");
  // A fraction, an array in place of an object, broken JSON, and a number above the int32 limit of
  // 2147483647. The same rules object takes them one after another, so chapter 2 has to survive
  // four failures in a row.
  for (const char* bad : {R"({"chapter": 2.5})", "[1]", "{broken", R"({"wave": 3000000000})"}) {
    SCOPED_TRACE(bad);
    log.Clear();
    rules.SetJsonConfig(bad);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
    ASSERT_EQ(rules.GetConditions().size(), 1u);
    EXPECT_EQ(rules.GetConditions()[0], (std::pair<std::string, int32_t>{"chapter", 2}));
  }
  rules.SetJsonConfig("");
  EXPECT_EQ(rules.GetConditions().size(), 1u);
}

TEST_F(FullScreenInterstitialRulesTest, AnUnknownConditionIsWarnedAboutAndClosesTheGate) {
  // The key lacks the final "s" of install_age_hours. An age of 99 would meet a minimum of 0, so
  // the name alone closes the gate.
  EXPECT_FALSE(Rules(R"({"install_age_hour": 0})").AreConditionsMet({99, 9, 9, 9}, false));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unknown interstitial condition: install_age_hour"));
}

TEST_F(FullScreenInterstitialRulesTest, AnExcludedWaveDeclinesOnlyWhenAsked) {
  FullScreenInterstitialRules rules = Rules(R"({"chapter": 1})", {3});
  // The second argument turns on the excluded-wave check. Progress meets chapter 1 in these three
  // calls, so only the list and that flag change the answer.
  EXPECT_FALSE(rules.AreConditionsMet({0, 1, 1, 3}, true));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Wave 3 is excluded from the interstitial, returning false"));
  EXPECT_TRUE(rules.AreConditionsMet({0, 1, 1, 3}, false));
  EXPECT_TRUE(rules.AreConditionsMet({0, 1, 1, 4}, true));
}

TEST_F(FullScreenInterstitialRulesTest, APreferenceOverridesTheRemoteSwitchEitherWay) {
  FullScreenInterstitialRemoteConfig config;
  config.TriggerEndMatch = true;
  FullScreenInterstitialRules rules(config);
  // Before this test stores a preference, the remote record decides: the end-match switch is on
  // and the pre-store one is off.
  EXPECT_TRUE(rules.IsTriggerOn("triggerEndMatch"));
  EXPECT_FALSE(rules.IsTriggerOn("triggerPreStore"));
  EXPECT_FALSE(rules.IsTriggerEnabled("somewhere"));
  struct Case {
    int32_t stored;
    // Of the stored values tried, only 1 means on. A 0 turns off the remotely enabled end-match
    // trigger, 1 turns on the remotely disabled pre-store trigger, and 2 counts as off.
    bool endMatch, preStore;
  } cases[] = {{0, false, false}, {1, true, true}, {2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::Preferences::SetInt("triggerEndMatch", c.stored);
    engine::Preferences::SetInt("triggerPreStore", c.stored);
    EXPECT_EQ(rules.IsTriggerOn("triggerEndMatch"), c.endMatch);
    EXPECT_EQ(rules.IsTriggerOn("triggerPreStore"), c.preStore);
  }
}

}  // namespace
