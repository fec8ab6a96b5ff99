// Names from outside that may stand in a file name or an address segment.
#include "engine/text/PlainName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlainName, OnlyShortRunsOfLettersDigitsUnderscoresAndHyphens) {
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"default", true},
      {"Spring_sale-2", true},
      {std::string(64, 'a'), true},
      {std::string(65, 'a'), false},
      {"", false},
      {"..", false},
      {"../x", false},
      {"a/b", false},
      {"a%2Fb", false},
      {"a?b", false},
      {"a b", false},
      {"shop.json", false},
      {std::string("a\0b", 3), false},
      {"caf\xC3\xA9", false},  // letters outside ASCII differ between file systems
  };
  for (const auto& c : cases) EXPECT_EQ(engine::IsPlainName(c.name), c.plain) << c.name;
}

}  // namespace
