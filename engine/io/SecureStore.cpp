/*
 * Keeps credentials in a map, either in memory alone or mirrored to a JSON file that is read at
 * the first access and rewritten whole after a change. Current() picks the store: one given to Set
 * comes first, otherwise a file store made on demand.
 */
#include "engine/io/SecureStore.h"

#include <memory>

#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"

namespace engine {

std::optional<std::string> MemorySecureStore::Get(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemorySecureStore::Set(const std::string& key, const std::string& value) {
  values_[key] = value;
  return true;
}

void MemorySecureStore::Delete(const std::string& key) { values_.erase(key); }

FileSecureStore::FileSecureStore(std::string path) : path_(std::move(path)) {}

// Marked as loaded before reading, so a missing or unreadable file counts as an empty store and is
// not tried again.
void FileSecureStore::Load() {
  if (loaded_) return;
  loaded_ = true;
  auto text = File::ReadAllText(path_);
  if (!text) return;
  auto parsed = json::Parse(*text);
  if (!parsed || !parsed->is_object()) {
    // The path only: the content is secret.
    Log::Error("The credential store is unreadable and starts empty: " + path_);
    return;
  }
  for (const auto& [key, value] : parsed->items())
    if (value.is_string()) values_[key] = value.get<std::string>();
}

bool FileSecureStore::Write() {
  json::Json out = json::Json::object();
  for (const auto& [key, value] : values_) out[key] = value;
  if (File::WriteAllText(path_, out.dump(), File::Access::OwnerOnly)) return true;
  Log::Error("The credential store could not be written: " + path_);
  return false;
}

std::optional<std::string> FileSecureStore::Get(const std::string& key) {
  Load();
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// When the write fails the value still stands in memory, and the next write that succeeds carries
// it.
bool FileSecureStore::Set(const std::string& key, const std::string& value) {
  Load();
  values_[key] = value;
  return Write();
}

void FileSecureStore::Delete(const std::string& key) {
  Load();
  // Deleting an absent key costs no disk write.
  if (values_.erase(key) > 0) Write();
}

namespace SecureStore {
namespace {
struct State {
  std::unique_ptr<FileSecureStore> file;
  ISecureStore* current = nullptr;
};
State& S() {
  static State state;
  return state;
}
[[maybe_unused]] const bool resetHooked = [] {
  AddResetHook([] {
    // Dropping the file store also drops its cached values; the next Current() asks for the data
    // folder again.
    S().file.reset();
    S().current = nullptr;
  });
  return true;
}();
}  // namespace

ISecureStore& Current() {
  State& s = S();
  if (s.current) return *s.current;
  if (!s.file) s.file = std::make_unique<FileSecureStore>(File::Combine(Application::persistentDataPath(), "secure.json"));
  return *s.file;
}

// The file store is kept meanwhile, so null brings it back with the values it had loaded.
void Set(ISecureStore* store) { S().current = store; }
}  // namespace SecureStore

}  // namespace engine
