#pragma once
// Live-ops documents choose a record's kind by its member "type", spelled
// exactly so and compared with its letter case ("IAP", not "iap"), unlike
// every other member name. The engine's "$type" polymorphism does not serve
// them; this reads one such record straight from the document's text, or
// reports why it cannot.
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace LiveRecords {

// The text of the object's first member "type" when it is a string, read on a
// copy of `in`, which does not move: documents give it first, so the look
// ahead passes over nothing. False when the object has none.
bool PeekType(const engine::json::TextReader& in, std::string& type);

// `make` gives a new record of the kind a "type" text names, or null; the
// record then reads every member of the object, "type" included, through its
// `ReadMembers`. A null value is no record. `what` names the family in the
// refusal: "Feature Type X unexpected.", "Price Type X unexpected.". A value
// refused is read past, so that the reading of the document goes on.
template <class Base, class Make>
bool ReadKind(engine::json::TextReader& in, std::shared_ptr<Base>& out, Make make, std::string_view what,
              const engine::json::ReadOptions& options, engine::json::ReadResult& result,
              const engine::json::Path& path) {
  if (in.TakeNull()) {
    out.reset();
    return true;
  }
  if (!in.AtObject()) {
    engine::json::Report(result, options, path, "expected an object, got " + engine::json::ShortText(in.Take()));
    return false;
  }
  std::string type;
  if (!PeekType(in, type)) {
    in.Skip();
    engine::json::Report(result, options, path, "Missing type property");
    return false;
  }
  std::shared_ptr<Base> made = make(type);
  if (!made) {
    in.Skip();
    engine::json::Report(result, options, path, std::string(what) + " Type " + type + " unexpected.");
    return false;
  }
  made->ReadMembers(in, options, result, path);
  out = std::move(made);
  return true;
}

}  // namespace LiveRecords
