#include "gameserver/api/Wire.h"

#include "gameserver/api/Validation.h"

namespace gameserver {
namespace {

// Walks with a stack of its own: the parser bounds the depth, this walk does not rely on it.
bool TextsAreClean(const engine::json::Json& root) {
  std::vector<const engine::json::Json*> pending{&root};
  while (!pending.empty()) {
    const engine::json::Json* value = pending.back();
    pending.pop_back();
    if (value->is_string()) {
      if (!validation::IsUtf8Text(value->get_ref<const std::string&>())) return false;
    } else if (value->is_structured()) {
      for (auto it = value->begin(); it != value->end(); ++it) {
        if (value->is_object() && !validation::IsUtf8Text(it.key())) return false;
        pending.push_back(&*it);
      }
    }
  }
  return true;
}

}  // namespace

engine::json::Json ParseBody(const std::string& body) {
  engine::json::Json object;
  // A body-less POST or PUT reads as the empty record.
  if (!CairnHttp::ApiJson::ParseObject(body.empty() ? "{}" : body, object))
    throw ApiError(GrpcCode::INVALID_ARGUMENT, "the request body is not a JSON object");
  // PostgreSQL would cut a stored text at NUL and SQLite keep it: refused, so both backends answer alike.
  if (!TextsAreClean(object)) throw ApiError(GrpcCode::INVALID_ARGUMENT, "a text of the request body holds NUL");
  return object;
}

void RefuseBody() { throw ApiError(GrpcCode::INVALID_ARGUMENT, "the request body does not fit this call"); }

}  // namespace gameserver
