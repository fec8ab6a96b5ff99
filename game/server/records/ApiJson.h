#pragma once
// The wire rules of API records, the same on the client and on the server.
//
// Writing: members in their listed order; a member that is none is left out,
// numbers and truth values are always written; enums by name (a value without
// a name as its number in quotes); no whitespace; only quotes, backslashes and
// controls escaped, with upper-case \u digits.
//
// Reading: members matched by exact name; unknown members ignored; a missing
// member keeps the empty record's value; numbers and truth values accepted with
// or without quotes (so 64-bit numbers sent as text read exactly); an enum name
// that matches no value reads as 0; null leaves a text or optional member none.
// An empty text, malformed JSON, anything but an object, or a member that
// cannot be read as its type (null for a number included) is a failure.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace CairnHttp::ApiJson {

inline constexpr engine::json::WriteOptions kWriteRules{
    .omitDefaults = false, .omitNulls = true, .enumNumbersAsText = true};

const engine::json::ReadOptions& ReadRules();

template <class T>
std::string Write(const T& record) {
  return engine::json::ToCompactText(record, kWriteRules);
}
// A record that is none is the JSON literal null.
template <class T>
std::string Write(const std::optional<T>& record) {
  return record ? Write(*record) : std::string("null");
}

// Checks the text is a JSON object before the record reads it.
engine::json::ReadResult ParseObject(std::string_view text, engine::json::Json& object);

// Reads `text` into `record` (which should be an empty record). The result
// lists what was wrong; `record` is only meaningful when it is ok.
template <class T>
engine::json::ReadResult Read(std::string_view text, T& record) {
  engine::json::Json object;
  engine::json::ReadResult result = ParseObject(text, object);
  if (!result) return result;
  return engine::json::Populate(object, record, ReadRules());
}

}  // namespace CairnHttp::ApiJson
