#pragma once
// The SDK's small helpers: booleans as ints, the dates of its records, the
// add-only dictionary forms, and the one way SDK work comes back to the main
// thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"

namespace BoolExtensions {
inline int32_t ToInt(bool value) { return value ? 1 : 0; }
inline std::optional<int32_t> ToInt(std::optional<bool> value) {
  return value ? std::optional<int32_t>(ToInt(*value)) : std::nullopt;
}
}  // namespace BoolExtensions

namespace DateTimeExtension {
// "yyyy-MM-ddTHH:mm:ss.fffZ", the time written as given (not converted). The
// culture changes none of these fields, so none is taken.
std::string ToIsoFormat(const engine::DateTime& dateTime);
}  // namespace DateTimeExtension

// Add, never replace: a key already present throws ArgumentException, as the
// callers fill fresh dictionaries and a clash is their fault.
namespace DictionaryExtension {
void AddIfNotNull(engine::json::Json& dictionary, const std::string& key, const engine::json::Json& value);
// The text when it is not empty, else the default when there is one.
void AddIfNotNull(engine::json::Json& dictionary, const std::string& key, const std::string& value,
                  const std::optional<std::string>& defaultValue = std::nullopt);
void AddIfNotNull(engine::json::Json& dictionary, const std::string& key, std::optional<int32_t> value);
void AddIfNotNull(engine::json::Json& dictionary, const std::string& key, std::optional<double> value);
}  // namespace DictionaryExtension

namespace MainThreadExecutor {
// At once on the main thread; from another thread, at the next frame.
void Execute(std::function<void()> action);
}  // namespace MainThreadExecutor
