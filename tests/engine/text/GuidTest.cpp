/*
 * Checks parsing, printing and creation of GUIDs: malformed text gives no value, while an unknown
 * output form throws.
 */
#include "engine/text/Guid.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"

namespace {

using engine::Guid;

TEST(Guid, TextFormsRoundTrip) {
  auto guid = Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
  ASSERT_TRUE(guid);
  // Parsing accepts upper case, but printing is in lower case.
  EXPECT_EQ(guid->ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(guid->ToString("N"), "0f8fad5bd9cb469fa16570867728950e");
  EXPECT_EQ(guid->ToString("B"), "{0f8fad5b-d9cb-469f-a165-70867728950e}");
  for (const char* form : {"N", "B", "P", "D"}) EXPECT_EQ(Guid::Parse(guid->ToString(form)), guid);
  EXPECT_THROW(guid->ToString("X"), engine::FormatException);
}

TEST(Guid, RejectsMalformedText) {
  // In order: empty, one digit short, a wrong separator, a digit that is not hexadecimal, and
  // brackets that do not match.
  for (const char* bad : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5bxd9cb-469f-a165-70867728950e",
                          "zf8fad5b-d9cb-469f-a165-70867728950e", "{0f8fad5b-d9cb-469f-a165-70867728950e)"})
    EXPECT_FALSE(Guid::Parse(bad)) << bad;
}

TEST(Guid, NewGuidsAreVersionFourAndDistinct) {
  Guid a = Guid::NewGuid(), b = Guid::NewGuid();
  EXPECT_NE(a, b);
  // Index 14 is the first digit of the third group, after 8 + 1 + 4 + 1 characters; it holds the
  // version.
  EXPECT_EQ(a.ToString()[14], '4');
  EXPECT_NE(a, Guid::Empty());
}

}  // namespace
