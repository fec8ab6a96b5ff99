/*
 * Checks the conversion of bytes in a declared charset to UTF-8, and the reading of that charset
 * from a content type. A conversion gives either the text or no value plus an error message. The
 * web response at the end joins the two: its header picks the charset for its body.
 */
#include "engine/text/Charset.h"

#include <gtest/gtest.h>

#include "engine/net/WebRequest.h"

namespace {

using engine::Charset::CharsetOf;
using engine::Charset::ToUtf8;

TEST(Charset, DeclaredCharsetsAreConvertedToUtf8) {
  struct Case {
    // Held as std::string, not a C string, so that a zero byte inside the data counts towards the
    // length.
    std::string bytes;
    const char* charset;
    std::string text;
  } cases[] = {
      {"caf\xE9", "iso-8859-1", "caf\xC3\xA9"},
      {"caf\xE9", "ISO-8859-1", "caf\xC3\xA9"},
      {"\x80 5, \x93q\x94", "windows-1252", "\xE2\x82\xAC 5, \xE2\x80\x9Cq\xE2\x80\x9D"},
      {"\xE2\x82\xAC", "utf-8", "\xE2\x82\xAC"},
      {"\xE2\x82\xAC", "", "\xE2\x82\xAC"},  // none declared: UTF-8
      {"", "windows-1252", ""},
      {std::string("a\0b", 3), "", std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    std::string error;
    auto text = ToUtf8(c.bytes, c.charset, &error);
    ASSERT_TRUE(text) << c.charset << ": " << error;
    EXPECT_EQ(*text, c.text) << c.charset;
  }
}

TEST(Charset, BytesNotValidInTheirCharsetAreAFailure) {
  struct Case {
    std::string bytes;
    const char* charset;
  } cases[] = {
      {"\xFF", ""},               // never in UTF-8
      {"ab\xC3", "utf-8"},        // cut inside a sequence
      {"\xC0\xAF", "UTF-8"},      // over-long "/"
      {"\xED\xA0\x80", "utf-8"},  // a surrogate
      {"x", "no-such-charset"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ToUtf8(c.bytes, c.charset, &error)) << c.charset;
    EXPECT_FALSE(error.empty()) << c.charset;
  }
}

// The parameter name matches in either case, quotes are dropped and the value ends before a space
// or semicolon; the value keeps its own case. With no charset the result is empty, which ToUtf8
// reads as UTF-8.
TEST(Charset, ReadsTheCharsetOfAContentType) {
  EXPECT_EQ(CharsetOf("text/csv; charset=\"Windows-1252\""), "Windows-1252");
  EXPECT_EQ(CharsetOf("text/plain;CHARSET=iso-8859-1 ; format=flowed"), "iso-8859-1");
  EXPECT_EQ(CharsetOf("application/json"), "");
  EXPECT_EQ(CharsetOf(""), "");

  engine::WebResponse response;
  response.headers = {{"content-type", "text/plain; charset=iso-8859-1"}};
  response.body = "caf\xE9";
  EXPECT_EQ(response.Text(), "caf\xC3\xA9");
  response.headers.clear();
  // Without the header the same body is read as UTF-8, where a lone E9 byte is an unfinished
  // sequence.
  EXPECT_FALSE(response.Text());
}

}  // namespace
