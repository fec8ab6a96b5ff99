/*
 * Checks the pure rules behind the update check, with no engine or context: a version is
 * normalised, looked up as text in each list, and the lists are ranked to pick the kind of
 * request. The tables hold one case per rule.
 */
#include "game/app/boot/UpdateRules.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdateRulesTest, CanonicalVersionDropsLeadingZerosAndRejectsWhatIsNoDottedVersion) {
  // Two to four numeric parts pass, so "1" and "1.2.3.4.5" fail. The part 99999999999 exceeds a
  // 32-bit integer and is rejected as well.
  struct Case {
    const char* version;
    std::optional<std::string> canonical;
  } cases[] = {
      {"1.4.2", "1.4.2"}, {"01.4.2", "1.4.2"}, {"1.04.2", "1.4.2"}, {"1.0", "1.0"}, {"2.0.0.7", "2.0.0.7"},
      {"1", std::nullopt}, {"1.2.3.4.5", std::nullopt}, {"", std::nullopt}, {"1..2", std::nullopt},
      {"1.2.", std::nullopt}, {"1.-2", std::nullopt}, {"1.2b", std::nullopt}, {" 1.2", std::nullopt},
      {"1.99999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(UpdateRules::CanonicalVersion(c.version), c.canonical) << c.version;
}

TEST(UpdateRulesTest, SkipWinsOverForceAndForceOverFlexible) {
  using enum UpdateRequestType;
  const std::vector<std::string> none, listed{"1.4.2"};
  struct Case {
    // The members are references, so the lists they name must outlive the table.
    const std::vector<std::string>& skip;
    const std::vector<std::string>& force;
    const std::vector<std::string>& flexible;
    UpdateRequestType expected;
  } cases[] = {
      {listed, listed, listed, NONE},        {none, listed, listed, FORCE_UPDATE},
      {none, none, listed, FLEXIBLE_UPDATE}, {none, none, none, NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(UpdateRules::GetUpdateType("1.4.2", c.skip, c.force, c.flexible), c.expected);
}

TEST(UpdateRulesTest, EntriesCompareAsExactText) {
  EXPECT_FALSE(UpdateRules::ContainVersion("1.4.0", {"1.4"}));
  EXPECT_TRUE(UpdateRules::ContainVersion(*UpdateRules::CanonicalVersion("1.04.2"), {"1.4.2"}));
  // Only the version asked about is normalised beforehand; the entry "01.4.2" stays as written and
  // does not match "1.4.2".
  EXPECT_FALSE(UpdateRules::ContainVersion("1.4.2", {"01.4.2", "not a version"}));
  EXPECT_FALSE(UpdateRules::ContainVersion("1.4.2", {}));
}

}  // namespace
