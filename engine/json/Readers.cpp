/*
 * Walks a JSON text with one cursor, at_, that moves forward. The caller tries the Take… and
 * Enter… calls, which look at the next character and leave the value in place when it is of
 * another kind. After an Enter, NextItem or NextMember deals with commas and closing brackets, and
 * the value each announces has to be consumed before the next call. Take does the same walk by
 * itself and returns a tree. A fault leaves through Fail as an exception, so the private Read
 * methods return only after a well-formed piece.
 */
#include "engine/json/Readers.h"

#include <charconv>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/json/Json.h"
#include "engine/text/Utf8.h"

namespace engine::json {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TextReader::TextReader(std::string_view text) : text_(text) {
  if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;  // a byte order mark, which Parse passes over too
}

// The flag is set before the throw, so a caller that catches Malformed can still learn from
// Failed() that the text was bad. The position counts bytes from the start of the text, a byte
// order mark included.
void TextReader::Fail(const char* what) {
  failed_ = true;
  throw Malformed(std::string(what) + " at byte " + std::to_string(at_));
}

// Passes over white space but not over the character it returns, so repeated calls give the same
// answer. A NUL byte in the text also gives '\0', which is why End compares at_ with the size as
// well.
char TextReader::Peek() {
  while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
  return at_ < text_.size() ? text_[at_] : '\0';
}

void TextReader::Expect(char c) {
  if (Peek() != c) Fail(at_ < text_.size() ? "unexpected character" : "unexpected end of text");
  ++at_;
}

void TextReader::Open() {
  // Depth is counted before anything inside is read: the 129th open level fails, which bounds the
  // recursion of Take.
  if (++depth_ > MaxDepth) Fail("arrays and objects nested too deep");
  ++at_;
  opened_ = true;
}

void TextReader::Close() {
  --depth_;
  ++at_;
}

bool TextReader::AtObject() { return Peek() == '{'; }

bool TextReader::TakeNull() {
  // No other JSON value starts with n, so "nul" is a fault here and not a plain false.
  if (Peek() != 'n') return false;
  ReadLiteral("null");
  return true;
}

bool TextReader::TakeString(std::string& out) {
  if (Peek() != '"') return false;
  // ReadString appends, so text left from an earlier call has to go first.
  out.clear();
  ReadString(out);
  return true;
}

bool TextReader::EnterArray() {
  if (Peek() != '[') return false;
  Open();
  return true;
}

bool TextReader::EnterObject() {
  if (Peek() != '{') return false;
  Open();
  return true;
}

bool TextReader::NextItem() {
  const char c = Peek();
  // One flag serves all levels: it is cleared before the first item is read, so a nested container
  // can set it for itself and the outer one finds it false afterwards.
  if (std::exchange(opened_, false)) {
    if (c != ']') return true;
  } else if (c == ',') {
    // A comma promises an item: for [1,] this returns true, and Take then fails on the bracket.
    ++at_;
    return true;
  } else if (c != ']') {
    Fail(c ? "expected \",\" or \"]\"" : "unexpected end of text");
  }
  Close();
  return false;
}

bool TextReader::NextMember(std::string& name) {
  const char c = Peek();
  if (std::exchange(opened_, false)) {
    if (c == '}') {
      Close();
      return false;
    }
  } else if (c == ',') {
    ++at_;
  } else if (c == '}') {
    Close();
    return false;
  } else {
    Fail(c ? "expected \",\" or \"}\"" : "unexpected end of text");
  }
  // A closing brace is no longer accepted after a comma, so {"a":1,} fails here.
  if (Peek() != '"') Fail("expected a member name");
  name.clear();
  ReadString(name);
  Expect(':');
  return true;
}

Json TextReader::Take() {
  switch (Peek()) {
    case '{': {
      Open();
      Json object = Json::object();
      std::string name;
      // A name given twice keeps its first place and its last value, as Parse has it.
      while (NextMember(name)) object[name] = Take();
      return object;
    }
    case '[': {
      Open();
      Json array = Json::array();
      while (NextItem()) array.push_back(Take());
      return array;
    }
    case '"': {
      std::string text;
      ReadString(text);
      return text;
    }
    case 't': ReadLiteral("true"); return true;
    case 'f': ReadLiteral("false"); return false;
    case 'n': ReadLiteral("null"); return nullptr;
    case '\0': Fail("unexpected end of text");
    // Any other character lands here too; ReadNumber refuses it when it finds no digits.
    default: return ReadNumber();
  }
}

void TextReader::End() {
  if (Peek() != '\0' || at_ != text_.size()) Fail("text after the value");
}

// Compares just the word's own letters: of "nullx" the x stays unread, for the following call to
// refuse.
void TextReader::ReadLiteral(std::string_view word) {
  if (text_.substr(at_, word.size()) != word) Fail("invalid literal");
  at_ += word.size();
}

void TextReader::ReadString(std::string& out) {
  ++at_;  // the opening quotation mark
  for (;;) {
    // Runs of plain ASCII are copied at once: most text is one run.
    const size_t run = at_;
    while (at_ < text_.size()) {
      // Where char is signed, bytes from 0x80 up are negative and would pass for control
      // characters without the cast.
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
      ++at_;
    }
    out.append(text_, run, at_ - run);
    if (at_ == text_.size()) Fail("unterminated string");
    const auto c = static_cast<unsigned char>(text_[at_]);
    if (c == '"') {
      ++at_;
      return;
    }
    if (c == '\\') ReadEscape(out);
    else if (c >= 0x80) ReadUtf8(out);
    else Fail("control character in a string");
  }
}

void TextReader::ReadEscape(std::string& out) {
  ++at_;
  if (at_ == text_.size()) Fail("unterminated string");
  switch (text_[at_++]) {
    case '"': out += '"'; return;
    case '\\': out += '\\'; return;
    case '/': out += '/'; return;
    case 'b': out += '\b'; return;
    case 'f': out += '\f'; return;
    case 'n': out += '\n'; return;
    case 'r': out += '\r'; return;
    case 't': out += '\t'; return;
    case 'u': break;
    default: Fail("invalid escape");
  }
  uint32_t cp = ReadHex4();
  if (cp >= 0xDC00 && cp <= 0xDFFF) Fail("a low surrogate without its high one");
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    if (text_.substr(at_, 2) != "\\u") Fail("a high surrogate without its low one");
    at_ += 2;
    const uint32_t low = ReadHex4();
    if (low < 0xDC00 || low > 0xDFFF) Fail("a high surrogate without its low one");
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  }
  // A raw NUL byte is refused as a control character, so this escape is the one way a NUL gets
  // into a string.
  if (cp == 0) heldNul_ = true;
  Utf8::Append(out, cp);
}

unsigned TextReader::ReadHex4() {
  if (at_ + 4 > text_.size()) Fail("unterminated string");
  unsigned value = 0;
  auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, value, 16);
  // from_chars stops quietly at the first character that is no hex digit: "12G4" yields 0x12 with
  // no error, and only the end position shows the fault.
  if (error != std::errc() || end != text_.data() + at_ + 4) Fail("invalid \\u escape");
  at_ += 4;
  return value;
}

// One character of two to four bytes.
void TextReader::ReadUtf8(std::string& out) {
  const size_t start = at_;
  if (Utf8::Next(text_, at_) < 0) Fail("invalid UTF-8");
  out.append(text_, start, at_ - start);
}

// As Parse has them: a whole number without fraction or exponent is an
// unsigned integer (a signed one when negative) while it fits, else a double;
// a double that overflows is refused.
Json TextReader::ReadNumber() {
  const size_t start = at_;
  // Passes over a run of digits and returns its length, so 0 means that a required part is
  // missing.
  auto digits = [&] {
    const size_t from = at_;
    while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    return at_ - from;
  };
  const bool negative = text_[at_] == '-';
  if (negative) ++at_;
  // A leading zero stands alone: of "012" only the 0 is taken, and the rest is left for the next
  // call to refuse.
  if (at_ < text_.size() && text_[at_] == '0') ++at_;
  else if (digits() == 0) Fail("invalid number");
  bool whole = true;
  if (at_ < text_.size() && text_[at_] == '.') {
    ++at_;
    if (digits() == 0) Fail("invalid number");
    whole = false;
  }
  if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
    ++at_;
    if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
    if (digits() == 0) Fail("invalid number");
    whole = false;
  }
  const char* first = text_.data() + start;
  const char* last = text_.data() + at_;
  // An integer that overflows falls through to the double below: 18446744073709551615 stays an
  // unsigned integer, one more becomes a double.
  if (whole) {
    if (negative) {
      int64_t value = 0;
      if (std::from_chars(first, last, value).ec == std::errc()) return value;
    } else {
      uint64_t value = 0;
      if (std::from_chars(first, last, value).ec == std::errc()) return value;
    }
  }
  double value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc::result_out_of_range) {
    // Too large or too small for a double: the first is refused, the second is zero.
    const std::string_view token(first, static_cast<size_t>(last - first));
    const size_t mark = token.find_first_of("eE");
    const std::string_view mantissa = token.substr(0, mark);
    long exponent = 0;
    if (mark != std::string_view::npos) {
      std::string_view e = token.substr(mark + 1);
      if (e.starts_with('+')) e.remove_prefix(1);
      // Beyond long only the sign matters, and the saturated value still outweighs any mantissa.
      if (std::from_chars(e.data(), e.data() + e.size(), exponent).ec != std::errc())
        exponent = e.starts_with('-') ? std::numeric_limits<long>::min() : std::numeric_limits<long>::max();
    }
    // Without a point, the mantissa counts as ending in one. "1e400" has magnitude 1, and 400 > -1
    // refuses it; "0.001e-400" has magnitude -3, and -400 > 3 is false, so it reads as zero.
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t firstSignificant = mantissa.find_first_of("123456789");
    // Where the first significant digit stands: above the units (> 0) or below them.
    const long magnitude = firstSignificant < point ? static_cast<long>(point - firstSignificant)
                                                    : -static_cast<long>(firstSignificant - point);
    // magnitude + exponent > 0, without the sum that would overflow for an exponent near long's ends.
    if (exponent > -magnitude) Fail("number too large");
    return negative ? -0.0 : 0.0;
  }
  if (error != std::errc() || end != last) Fail("invalid number");
  return value;
}

}  // namespace engine::json
