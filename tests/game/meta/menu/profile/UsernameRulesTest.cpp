// The display-name rules: their messages in their order, white space
// trimmed, letters and numbers of any script accepted.
#include <gtest/gtest.h>

#include <string>

#include "game/meta/menu/profile/UsernameRules.h"

namespace {

TEST(UsernameRulesTest, EachBrokenRuleGivesItsMessage) {
  struct Case {
    std::string name;
    std::string message;  // empty: accepted
  };
  // Length is counted in UTF-16 units, not bytes: the two-character Chinese name takes six bytes
  // in UTF-8 and is still too short, while one emoji counts as two units and two emoji pass the
  // minimum, only to fail on their characters. The word check comes last, on names that satisfy
  // the other rules.
  const Case cases[] = {
      {"ab", "Minimum 3 characters"},
      {"", "Minimum 3 characters"},
      {"abcdefghijklmnopq", "Max 16 characters"},  // 17
      {"abcdefghijklmnop", ""},                    // 16
      {"a b", "Invalid characters (Only letters, numbers and _)"},
      {"a-b", "Invalid characters (Only letters, numbers and _)"},
      {"<b>x</b>", "Invalid characters (Only letters, numbers and _)"},
      {"a b c d e f g h i", "Max 16 characters"},  // the length is checked first
      {"Bob_1", ""},
      {"Ümit_７", ""},        // a Latin letter with a diaeresis and a full-width digit
      {"Жанна", ""},
      {"玩家", "Minimum 3 characters"},
      {"玩家一号", ""},
      {"Ⅻ_legion", ""},       // a letter number
      {"😀", "Minimum 3 characters"},  // two UTF-16 units
      {"😀😀", "Invalid characters (Only letters, numbers and _)"},
      {"ab😀", "Invalid characters (Only letters, numbers and _)"},
      {"ab\xff", "Invalid characters (Only letters, numbers and _)"},
      {"xXShitXx", "Invalid username"},
      {"www_shop", "Invalid username"},
  };
  for (const Case& c : cases) {
    // Starts with a text no rule produces, so an accepted name passes only if the validator clears
    // the message itself.
    std::string message = "unset";
    EXPECT_EQ(UsernameRules::ValidateUsername(c.name, message), c.message.empty()) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
  }
}

TEST(UsernameRulesTest, TheLimitsAreTheCallersToChoose) {
  std::string message;
  // Four and nine characters lie just outside the range 5 to 8, and the messages must quote these
  // limits instead of the default 3 and 16.
  EXPECT_FALSE(UsernameRules::ValidateUsername("abcd", message, 5, 8));
  EXPECT_EQ(message, "Minimum 5 characters");
  EXPECT_FALSE(UsernameRules::ValidateUsername("abcdefghi", message, 5, 8));
  EXPECT_EQ(message, "Max 8 characters");
}

TEST(UsernameRulesTest, TrimmingRemovesWhiteSpaceAtBothEndsOnly) {
  // The ideographic space and the no-break space take several bytes in UTF-8, so trimming has to
  // go by character. A name of white space only ends up empty.
  const std::pair<std::string, std::string> cases[] = {
      {" Bob_1 ", "Bob_1"}, {"\t\nBob\r\n", "Bob"}, {"\u3000Bob\u00a0", "Bob"}, {"B o b", "B o b"},
      {"   ", ""},          {"", ""},              {"Bob", "Bob"},
  };
  for (const auto& [raw, trimmed] : cases) EXPECT_EQ(UsernameRules::Trim(raw), trimmed) << raw;
}

}  // namespace
