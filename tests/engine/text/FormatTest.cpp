/*
 * Checks composite formatting, where numbered items in braces are replaced by arguments,
 * optionally padded and formatted, and a malformed format throws.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"

namespace {

using engine::Strings::Format;

TEST(CompositeFormat, ReplacesItemsWithTheirFormats) {
  EXPECT_EQ(Format("{0} of {1:00}", "Wave", 3), "Wave of 03");
  EXPECT_EQ(Format("{0:0.00}s", 1.5), "1.50s");
  EXPECT_EQ(Format("{0:F5}", 2.0f), "2.00000");
  EXPECT_EQ(Format("{1}{0}{1}", 1, "-"), "-1-");
  // A positive width pads on the left, a negative one on the right.
  EXPECT_EQ(Format("{0,5}|{1,-4}|", 42, "ab"), "   42|ab  |");
  // A null argument becomes empty text, so only the space after True remains.
  EXPECT_EQ(Format("{0} {1}", true, nullptr), "True ");
  EXPECT_EQ(Format("no items"), "no items");
  EXPECT_EQ(Format("{0} {1} {2}", size_t{3}, 'x', uint32_t{4000000000u}), "3 x 4000000000");
}

TEST(CompositeFormat, EscapedBracesAndArgumentTextStayLiteral) {
  // Read from the left: a doubled brace gives one literal brace, then comes the item {0}, then the
  // closing pair.
  EXPECT_EQ(Format("{{{0}}}", 7), "{7}");
  EXPECT_EQ(Format("}}{{"), "}{");
  // An argument that looks like an item is inserted as text, never formatted again.
  EXPECT_EQ(Format("<{0}>", "{1}"), "<{1}>");
  EXPECT_EQ(Format("{0:0.00}", "text"), "text");  // text ignores the item format
}

TEST(CompositeFormat, MalformedFormatsThrow) {
  for (const char* bad : {"{", "}", "{0", "{a}", "{0:0{}", "{-1}", "{0,}", "x{0}x}"})
    EXPECT_THROW(Format(bad, 1), engine::FormatException) << bad;
  // One argument makes 0 the only valid index.
  EXPECT_THROW(Format("{1}", 1), engine::FormatException);
  EXPECT_THROW(Format("{0}"), engine::FormatException);
}

}  // namespace
