#include "gameserver/api/Wire.h"

namespace gameserver {

const engine::json::ReadOptions& BodyRules() {
  static const engine::json::ReadOptions rules = [] {
    engine::json::ReadOptions strict = CairnHttp::ApiJson::ReadRules();
    strict.rejectUnknown = true;
    return strict;
  }();
  return rules;
}

void CheckBodyText(const engine::json::TextReader& text, bool isObject) {
  if (!isObject || text.Failed()) throw ApiError(GrpcCode::INVALID_ARGUMENT, "the request body is not a JSON object");
  // PostgreSQL would cut a stored text at NUL and SQLite keep it: refused, so both backends answer alike.
  if (text.HeldNul()) throw ApiError(GrpcCode::INVALID_ARGUMENT, "a text of the request body holds NUL");
}

void RefuseBody() { throw ApiError(GrpcCode::INVALID_ARGUMENT, "the request body does not fit this call"); }

}  // namespace gameserver
