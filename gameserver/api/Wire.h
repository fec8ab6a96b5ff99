#pragma once
// Request bodies and answers are the API records the game's client uses
// (game/server/records), under the same wire rules, with one addition on the
// way in: a member the record does not list is refused, like a malformed body,
// with code 3 before the handler changes anything.
#include <optional>
#include <string>

#include "game/server/records/ApiJson.h"
#include "gameserver/http/ApiError.h"

namespace gameserver {

template <class T>
T ReadRequest(const std::string& body) {
  engine::json::Json object;
  // A body-less POST reads as the empty record.
  engine::json::ReadResult result = CairnHttp::ApiJson::ParseObject(body.empty() ? "{}" : body, object);
  T record;
  if (result) {
    engine::json::ReadOptions strict = CairnHttp::ApiJson::ReadRules();
    strict.rejectUnknown = true;
    result = engine::json::Populate(object, record, strict);
  }
  if (!result) throw ApiError(GrpcCode::INVALID_ARGUMENT, "bad request body: " + result.errors.front());
  return record;
}

template <class T>
std::string Answer(const T& record) {
  return CairnHttp::ApiJson::Write(record);
}

// A text member the endpoint cannot do without.
inline const std::string& Required(const std::optional<std::string>& value, const char* member) {
  if (!value) throw ApiError(GrpcCode::INVALID_ARGUMENT, std::string("member \"") + member + "\" is required");
  return *value;
}

}  // namespace gameserver
