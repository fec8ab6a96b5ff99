#include "game/server/records/ApiJson.h"

namespace CairnHttp::ApiJson {

const engine::json::ReadOptions& ReadRules() {
  static const engine::json::ReadOptions rules{.caseInsensitive = false,
                                               .rejectUnknown = false,
                                               .quotedScalars = true,
                                               .exactEnumNames = true,
                                               .log = false,
                                               .context = {}};
  return rules;
}

engine::json::ReadResult ParseObject(std::string_view text, engine::json::Json& object) {
  engine::json::ReadResult result;
  if (text.empty()) {
    result.errors.push_back("(root): the text is empty");
    return result;
  }
  std::string error;
  auto parsed = engine::json::Parse(text, &error);
  if (!parsed) {
    result.errors.push_back("(root): malformed JSON: " + error);
  } else if (!parsed->is_object()) {
    result.errors.push_back("(root): expected an object, got " + engine::json::ShortText(*parsed));
  } else {
    object = std::move(*parsed);
  }
  return result;
}

}  // namespace CairnHttp::ApiJson
