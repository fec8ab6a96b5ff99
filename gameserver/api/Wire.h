#pragma once
// Request bodies and answers are the API records the game's client uses
// (game/server/records), under the same wire rules, with one addition on the
// way in: a member the record does not list is refused, like a malformed body or
// a text holding NUL, with code 3 before the handler changes anything.
#include <optional>
#include <string>
#include <vector>

#include "game/server/records/ApiJson.h"
#include "gameserver/http/ApiError.h"

namespace gameserver {

// The rules a body is read by: the client's, and a member the record does not list is an error.
const engine::json::ReadOptions& BodyRules();

// Refuses with code 3 a body whose text was not a JSON object, or held a text with NUL.
void CheckBodyText(const engine::json::TextReader& text, bool isObject);

// The refusal of a body that does not fit the call's record. It names no part of
// the body: an error answer never echoes the request.
[[noreturn]] void RefuseBody();

// The body read straight from its text into the record, every text of it valid
// UTF-8 without NUL; code 3 otherwise.
template <class T>
T ReadRequest(const std::string& body) {
  // A body-less POST or PUT reads as the empty record.
  engine::json::TextReader text(body.empty() ? std::string_view("{}") : std::string_view(body));
  T record;
  const bool isObject = text.AtObject();
  engine::json::ReadResult read;
  if (isObject) read = engine::json::Populate(text, record, BodyRules());
  CheckBodyText(text, isObject);
  if (!read) RefuseBody();
  return record;
}

template <class T>
std::string Answer(const T& record) {
  return CairnHttp::ApiJson::Write(record);
}

// Every list a call takes (object ids, user ids, gift ids…) holds at most this
// many entries: the work of one request stays bounded whatever it asks.
constexpr size_t kMaxListEntries = 100;

template <class T>
const std::vector<T>& Capped(const std::vector<T>& list) {
  if (list.size() > kMaxListEntries)
    throw ApiError(GrpcCode::INVALID_ARGUMENT, "at most " + std::to_string(kMaxListEntries) + " entries per list");
  return list;
}

// The entries of a list member, none when it is left out.
template <class T>
const std::vector<T>& Listed(const std::optional<std::vector<T>>& list) {
  static const std::vector<T> none;
  return list ? Capped(*list) : none;
}

// A text member the endpoint cannot do without.
inline const std::string& Required(const std::optional<std::string>& value, const char* member) {
  if (!value) throw ApiError(GrpcCode::INVALID_ARGUMENT, std::string("member \"") + member + "\" is required");
  return *value;
}

}  // namespace gameserver
