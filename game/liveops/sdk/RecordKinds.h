#pragma once
// Live-ops documents choose a record's kind by its member "type", spelled
// exactly so and compared with its letter case ("IAP", not "iap"), unlike
// every other member name. The engine's "$type" polymorphism does not serve
// them; this reads one such record, or reports why it cannot.
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace LiveRecords {

// `make` gives a new record of the kind a "type" text names, or null; the
// record then reads every member of the object, "type" included, through its
// `ReadMembers`. A null value is no record. `what` names the family in the
// refusal: "Feature Type X unexpected.", "Price Type X unexpected.".
template <class Base, class Make>
bool ReadKind(const engine::json::Json& in, std::shared_ptr<Base>& out, Make make, std::string_view what,
              const engine::json::ReadOptions& options, engine::json::ReadResult& result,
              const engine::json::Path& path) {
  if (in.is_null()) {
    out.reset();
    return true;
  }
  if (!in.is_object()) {
    engine::json::Report(result, options, path, "expected an object, got " + engine::json::ShortText(in));
    return false;
  }
  auto type = in.find("type");
  if (type == in.end() || !type->is_string()) {
    engine::json::Report(result, options, path, "Missing type property");
    return false;
  }
  const std::string& name = type->get_ref<const std::string&>();
  std::shared_ptr<Base> made = make(name);
  if (!made) {
    engine::json::Report(result, options, path, std::string(what) + " Type " + name + " unexpected.");
    return false;
  }
  made->ReadMembers(in, options, result, path);
  out = std::move(made);
  return true;
}

}  // namespace LiveRecords
