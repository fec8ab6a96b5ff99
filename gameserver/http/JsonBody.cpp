/*
 * Turns the text of a request into a checked JSON object and hands out its members by type. Both
 * constructors end in Check, so the readers can rely on value_ being an object with known names
 * only. They look members up through Member and report a wrong type through Fail, which throws.
 * Object and Objects build nested bodies with a longer path_, so an error deep inside still names
 * its full place.
 */
#include "gameserver/http/JsonBody.h"

#include <algorithm>

#include "gameserver/http/ApiError.h"

namespace gameserver {

JsonBody::JsonBody(const std::string& text, const Names& allowed) {
  // With exceptions turned off, bad text yields a discarded value instead of a throw.
  value_ = text.empty() ? Json::object() : Json::parse(text, nullptr, false);
  if (value_.is_discarded()) throw ApiError(GrpcCode::InvalidArgument, "the request body is not valid JSON");
  Check(allowed);
}

// Copies the value, so a nested body stays usable after its parent is gone.
JsonBody::JsonBody(const Json& value, const Names& allowed, std::string path) : value_(value), path_(std::move(path)) {
  Check(allowed);
}

void JsonBody::Check(const Names& allowed) const {
  if (!value_.is_object())
    throw ApiError(GrpcCode::InvalidArgument, (path_.empty() ? std::string("the request body") : path_) +
                                                  " must be a JSON object");
  for (const auto& [name, member] : value_.items()) {
    if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
      throw ApiError(GrpcCode::InvalidArgument, "unknown member \"" + path_ + name + "\"");
  }
}

void JsonBody::Fail(std::string_view name, const char* what) const {
  throw ApiError(GrpcCode::InvalidArgument, "member \"" + path_ + std::string(name) + "\" " + what);
}

const JsonBody::Json* JsonBody::Member(std::string_view name) const {
  auto it = value_.find(name);
  if (it == value_.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<std::string> JsonBody::Text(std::string_view name) const {
  const Json* m = Member(name);
  if (!m) return std::nullopt;
  if (!m->is_string()) Fail(name, "must be a text");
  return m->get<std::string>();
}

std::string JsonBody::RequiredText(std::string_view name) const {
  auto text = Text(name);
  if (!text) Fail(name, "is required");
  return *text;
}

std::optional<int64_t> JsonBody::Int(std::string_view name, int64_t min, int64_t max) const {
  const Json* m = Member(name);
  if (!m) return std::nullopt;
  int64_t v = 0;
  if (m->is_number_integer()) {
    // Converted to int64_t first, 18446744073709551615 would become -1 and pass the default range.
    if (m->is_number_unsigned() && m->get<uint64_t>() > static_cast<uint64_t>(max)) Fail(name, "is out of range");
    v = m->get<int64_t>();
  } else if (m->is_string()) {
    const auto& s = m->get_ref<const std::string&>();
    size_t used = 0;
    try {
      // stoll stops at the first character it cannot use: "12x" gives 12 with `used` at 2 of 3,
      // which the size check below refuses. Too many digits throw out_of_range, also a
      // logic_error, so they get the same message as no digits.
      v = std::stoll(s, &used);
    } catch (const std::logic_error&) {
      Fail(name, "must be a whole number");
    }
    if (used != s.size() || s.empty() || s[0] == ' ') Fail(name, "must be a whole number");
  } else {
    Fail(name, "must be a whole number");
  }
  if (v < min || v > max) Fail(name, "is out of range");
  return v;
}

std::optional<bool> JsonBody::Bool(std::string_view name) const {
  const Json* m = Member(name);
  if (!m) return std::nullopt;
  if (m->is_boolean()) return m->get<bool>();
  if (m->is_string() && (*m == "true" || *m == "false")) return *m == "true";
  Fail(name, "must be true or false");
}

std::vector<std::string> JsonBody::Texts(std::string_view name) const {
  std::vector<std::string> out;
  const Json* m = Member(name);
  if (!m) return out;
  if (!m->is_array()) Fail(name, "must be a list");
  for (const auto& e : *m) {
    if (!e.is_string()) Fail(name, "must be a list of texts");
    out.push_back(e.get<std::string>());
  }
  return out;
}

std::vector<JsonBody> JsonBody::Objects(std::string_view name, const Names& allowed) const {
  std::vector<JsonBody> out;
  const Json* m = Member(name);
  if (!m) return out;
  if (!m->is_array()) Fail(name, "must be a list");
  size_t i = 0;
  // The path ends in a dot so that names can follow directly: "id" in the second element of
  // "items" is reported as "items[1].id". A null element is refused, not skipped.
  for (const auto& e : *m) out.emplace_back(e, allowed, path_ + std::string(name) + "[" + std::to_string(i++) + "].");
  return out;
}

std::optional<JsonBody> JsonBody::Object(std::string_view name, const Names& allowed) const {
  const Json* m = Member(name);
  if (!m) return std::nullopt;
  return JsonBody(*m, allowed, path_ + std::string(name) + ".");
}

}  // namespace gameserver
