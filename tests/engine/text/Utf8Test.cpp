#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A fault anywhere, also right after or inside a long run of ASCII, makes the
// whole text invalid.
TEST(Utf8, IsValidChecksEveryByteOfTheText) {
  const std::string ascii(21, 'a');
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {ascii, true},
      {ascii + "\xC3\xA9" + ascii, true},        // é
      {"\xF0\x9F\x98\x80" + ascii, true},        // U+1F600
      {ascii + "\xE9", false},                   // Latin-1 é at the very end
      {ascii.substr(0, 8) + "\xE9" + ascii, false},  // right after one whole word of ASCII
      {ascii + "\xC0\xAF", false},               // an overlong "/"
      {ascii + "\xED\xA0\x80", false},           // a surrogate
      {ascii + "\xF4\x90\x80\x80", false},       // past U+10FFFF
      {"\xC3" + ascii, false},                   // a lead byte without its follower
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Utf8::IsValid(c.text), c.valid) << c.text.size() << " bytes";
}

}  // namespace
