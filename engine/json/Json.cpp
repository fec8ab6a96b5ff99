#include "engine/json/Json.h"

#include <charconv>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/text/Parse.h"

namespace engine::json {

std::optional<Json> Parse(std::string_view text, std::string* error) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

namespace {

void AppendText(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendValue(std::string& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ',';
        first = false;
        AppendText(out, it.key());
        out += ':';
        AppendValue(out, it.value());
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      for (size_t i = 0; i < value.size(); ++i) {
        if (i) out += ',';
        AppendValue(out, value[i]);
      }
      out += ']';
      break;
    }
    case Json::value_t::string: AppendText(out, value.get_ref<const std::string&>()); break;
    default: out += value.dump();  // null, booleans and numbers: locale-independent already
  }
}

}  // namespace

std::string CompactText(const Json& value) {
  std::string out;
  AppendValue(out, value);
  return out;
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

void Report(ReadResult& result, const ReadOptions& options, const std::string& path, const std::string& what) {
  std::string line = (path.empty() ? std::string("(root)") : path) + ": " + what;
  if (options.log)
    Log::Warning((options.context.empty() ? std::string() : options.context + ": ") + line);
  result.errors.push_back(std::move(line));
}

}  // namespace engine::json
