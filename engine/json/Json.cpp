#include "engine/json/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/text/Parse.h"

namespace engine::json {

namespace {

// Parser messages quote the last token read, which may be a whole string.
constexpr size_t kMaxErrorLength = 160;

// Counted over the text before parsing, outside strings, so that the parser
// needs no callback on every value. A text whose brackets do not pair up is left
// to the parser to refuse.
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<Json> Parse(std::string_view text, std::string* error) {
  if (NestsDeeperThan(text, MaxDepth)) {
    if (error) *error = "arrays and objects nested deeper than " + std::to_string(MaxDepth) + " levels";
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = std::string(e.what()).substr(0, kMaxErrorLength);
    return std::nullopt;
  }
}

namespace {

// True when one of the eight bytes of `word` is escaped in a text: a control,
// the quotation mark or the backslash. Eight bytes are looked at in one go.
bool NeedsEscape(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  // A high bit for each byte below n (n <= 0x80); exact as a whole, which is all this asks.
  auto below = [](uint64_t x, uint64_t n) { return (x - kOnes * n) & ~x & kHighs; };
  return below(word, 0x20) | below(word ^ (kOnes * '"'), 1) | below(word ^ (kOnes * '\\'), 1);
}

// Both walks stop once `out` reaches `limit` characters (ShortText), which also
// bounds how deep they recurse.
void AppendText(std::string& out, std::string_view text, size_t limit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  auto plain = [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\'; };
  out += '"';
  for (size_t i = 0; i < text.size() && out.size() < limit;) {
    // Runs of characters that need no escape are copied at once: most text is one run.
    size_t run = i;
    for (uint64_t word; run + sizeof word <= text.size(); run += sizeof word) {
      std::memcpy(&word, text.data() + run, sizeof word);
      if (NeedsEscape(word)) break;
    }
    while (run < text.size() && plain(text[run])) ++run;
    if (run > i) {
      out.append(text, i, std::min(run - i, limit - out.size()));
      i = run;
      continue;
    }
    switch (char c = text[i++]) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        out += "\\u00";
        out += kHex[(c >> 4) & 0xF];
        out += kHex[c & 0xF];
    }
  }
  out += '"';
}

template <class Integer>
void AppendInteger(std::string& out, Integer value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void AppendValue(std::string& out, const Json& value, size_t limit) {
  if (out.size() >= limit) return;
  switch (value.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = value.begin(); it != value.end() && out.size() < limit; ++it) {
        if (!first) out += ',';
        first = false;
        AppendText(out, it.key(), limit);
        out += ':';
        AppendValue(out, it.value(), limit);
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      for (size_t i = 0; i < value.size() && out.size() < limit; ++i) {
        if (i) out += ',';
        AppendValue(out, value[i], limit);
      }
      out += ']';
      break;
    }
    case Json::value_t::string: AppendText(out, value.get_ref<const std::string&>(), limit); break;
    case Json::value_t::number_integer: AppendInteger(out, value.get<int64_t>()); break;
    case Json::value_t::number_unsigned: AppendInteger(out, value.get<uint64_t>()); break;
    default: out += value.dump();  // null, booleans and doubles: locale-independent already
  }
}

}  // namespace

std::string CompactText(const Json& value) {
  std::string out;
  AppendValue(out, value, std::string::npos);
  return out;
}

void TextWriter::Integer(int64_t value) {
  Separate();
  AppendInteger(out_, value);
}

void TextWriter::Unsigned(uint64_t value) {
  Separate();
  AppendInteger(out_, value);
}

// As CompactText writes a number that is not whole: nlohmann's own shortest form.
void TextWriter::Float(double value) { Scalar(Json(value).dump()); }

void TextWriter::String(std::string_view value) {
  Separate();
  AppendText(out_, value, std::string::npos);
}

void TextWriter::Value(const Json& value) {
  Separate();
  AppendValue(out_, value, std::string::npos);
}

void TextWriter::Key(std::string_view name) {
  Separate();
  AppendText(out_, name, std::string::npos);
  out_ += ':';
}

std::string ShortText(const Json& value) {
  // One character past the length: any walk that stopped early ends longer than it.
  std::string out;
  AppendValue(out, value, ShortTextLength + 1);
  if (out.size() <= ShortTextLength) return out;
  out.resize(ShortTextLength);
  return out + "...";
}

namespace detail {
std::optional<double> ParseDecimal(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
    return std::nullopt;
  return value;
}
}  // namespace detail

bool NamesEqual(std::string_view a, std::string_view b, bool caseInsensitive) {
  return caseInsensitive ? Strings::EqualsIgnoreCase(a, b) : a == b;
}

std::string Path::Text() const {
  if (kind_ == kRoot) return {};
  std::string text = parent_->Text();
  if (kind_ == kItem) return text + "[" + std::to_string(item_) + "]";
  if (kind_ == kKey || !text.empty()) text += '.';
  return text.append(name_);
}

void Report(ReadResult& result, const ReadOptions& options, const Path& path, const std::string& what) {
  const std::string where = path.Text();
  std::string line = (where.empty() ? std::string("(root)") : where) + ": " + what;
  if (options.log)
    Log::Warning((options.context.empty() ? std::string() : options.context + ": ") + line);
  result.errors.push_back(std::move(line));
}

}  // namespace engine::json
