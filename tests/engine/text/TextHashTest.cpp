#include "engine/text/TextHash.h"

#include <gtest/gtest.h>

namespace {

TEST(TextHash, KnownValues) {
  EXPECT_EQ(engine::TextHash("bossLevel"), 608505119);
  EXPECT_EQ(engine::TextHash(""), 371857150);
  EXPECT_EQ(engine::TextHash("Level_16"), -65736386);
}

// Hashing runs over UTF-16 code units: "é" is one unit, so it hashes like a
// one-unit text of the same value, whatever its UTF-8 length.
TEST(TextHash, RunsOverUtf16CodeUnits) {
  EXPECT_EQ(engine::TextHash("\xC3\xA9"), static_cast<int32_t>(((5381u * 33u) ^ 0xE9u) + 5381u * 1566083941u));
  EXPECT_NE(engine::TextHash("ab"), engine::TextHash("ba"));
  EXPECT_NE(engine::TextHash("\xF0\x9F\x98\x80"), engine::TextHash("\xC3\xA9"));
  EXPECT_EQ(engine::TextHash("\xFF"), engine::TextHash("\xC3\xBF"));  // a stray byte counts as its value
}

}  // namespace
