/*
 * Implements the ISO date text, the add-only dictionary entries and the hand-over to the main
 * thread. The AddIfNotNull overloads decide whether there is a value to add, and share one Add
 * that refuses a key already present.
 */
#include "game/sdk/SdkExtensions.h"

#include "engine/async/Scheduler.h"
#include "engine/core/Exceptions.h"

namespace DateTimeExtension {
// The Z is appended whatever time is passed, so callers must hand in UTC.
std::string ToIsoFormat(const engine::DateTime& dateTime) { return dateTime.ToString("yyyy-MM-ddTHH:mm:ss.fff") + "Z"; }
}  // namespace DateTimeExtension

namespace DictionaryExtension {
namespace {
void Add(engine::json::Json& dictionary, const std::string& key, engine::json::Json value) {
  // Checked first because operator[] would silently overwrite the existing value.
  if (dictionary.contains(key))
    throw engine::ArgumentException("An item with the same key has already been added. Key: " + key);
  dictionary[key] = std::move(value);
}
}  // namespace

void AddIfNotNull(engine::json::Json& dictionary, const std::string& key, const engine::json::Json& value) {
  if (!value.is_null()) Add(dictionary, key, value);
}

void AddIfNotNull(engine::json::Json& dictionary, const std::string& key, const std::string& value,
                  const std::optional<std::string>& defaultValue) {
  // An empty text counts as missing, yet a default is added even when it is empty itself.
  if (!value.empty())
    Add(dictionary, key, value);
  else if (defaultValue)
    Add(dictionary, key, *defaultValue);
}

void AddIfNotNull(engine::json::Json& dictionary, const std::string& key, std::optional<int32_t> value) {
  // Zero is a value and is added; only nullopt is skipped.
  if (value) Add(dictionary, key, *value);
}

void AddIfNotNull(engine::json::Json& dictionary, const std::string& key, std::optional<double> value) {
  if (value) Add(dictionary, key, *value);
}
}  // namespace DictionaryExtension

namespace MainThreadExecutor {
void Execute(std::function<void()> action) {
  // On the main thread the action has run by the time Execute returns; a posted one has not
  // necessarily.
  if (engine::MainThread::IsMainThread())
    action();
  else
    engine::MainThread::Post(std::move(action));
}
}  // namespace MainThreadExecutor
