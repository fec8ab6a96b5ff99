#pragma once
// A record read from outside must write a form that reads back to the same
// record: otherwise what the game saves or sends after a bad read is not
// what it would read next time.
#include <string>

#include "engine/core/TypeName.h"
#include "engine/json/Json.h"
#include "fuzz/Entries.h"

namespace fuzz {

template <class T>
void CheckRoundTrip(const T& record, const engine::json::WriteOptions& write = {},
                    const engine::json::ReadOptions& read = {}) {
  const engine::json::Json written = engine::json::ToJson(record, write);
  T again{};
  engine::json::ReadResult result = engine::json::Populate(written, again, read);
  if (!result) Fail(engine::TypeName<T>() + " does not read its own form: " + result.errors.front());
  if (engine::json::ToJson(again, write) != written) Fail(engine::TypeName<T>() + " reads its own form differently");
}

}  // namespace fuzz
