#include "engine/io/Preferences.h"

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/io/BackgroundWriter.h"
#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"

namespace engine::Preferences {
namespace {

using Value = std::variant<int32_t, float, std::string>;

struct State {
  // Held by every access: the background writer builds the file's text on its
  // own thread, from the values as they are when the write runs.
  std::mutex mutex;
  bool loaded = false;
  // Insertion order keeps the file stable from one save to the next.
  std::vector<std::pair<std::string, Value>> values;
  // A write is queued and has not yet built its text: a save asked now is
  // carried by it, and its completions wait here until it takes them.
  bool writeQueued = false;
  std::vector<std::function<void(bool)>> waiting;

  Value* Find(const std::string& key) {
    for (auto& [k, v] : values)
      if (k == key) return &v;
    return nullptr;
  }
};

State& S() {
  static State state;
  return state;
}

using Lock = std::lock_guard<std::mutex>;

[[maybe_unused]] const bool resetHooked = [] {
  AddResetHook([] {
    // The last test's queued write lands (in its own folder) before the values go.
    BackgroundWriter::Shared().WaitIdle(false);
    Lock lock(S().mutex);
    S().values.clear();
    S().loaded = true;
    S().writeQueued = false;
    S().waiting.clear();
  });
  return true;
}();

// File form: {"key": {"int": 1}} / {"float": 0.5} / {"string": "x"}: the tag
// keeps an int apart from a float that happens to be whole.
// False (with why in `error`, nothing changed) when the text does not read.
bool Read(State& s, const std::string& text, std::string& error) {
  auto json = json::Parse(text, &error);
  if (!json || !json->is_object()) return false;
  s.loaded = true;
  s.values.clear();
  for (const auto& [key, entry] : json->items()) {
    if (!entry.is_object() || entry.size() != 1) continue;
    auto only = entry.begin();
    const std::string& tag = only.key();
    const json::Json& v = only.value();
    if (tag == "int" && v.is_number_integer()) s.values.emplace_back(key, v.get<int32_t>());
    else if (tag == "float" && v.is_number()) s.values.emplace_back(key, v.get<float>());
    else if (tag == "string" && v.is_string()) s.values.emplace_back(key, v.get<std::string>());
    else Log::Warning("Preferences: ignoring malformed entry '" + key + "'");
  }
  return true;
}

void Load(State& s) {
  s.loaded = true;
  s.values.clear();
  auto text = File::ReadAllText(FilePath());
  std::string error;
  if (text && !Read(s, *text, error))
    Log::Error("Preferences file is unreadable, starting with defaults: " + FilePath() + " " + error);
}

State& Loaded() {
  State& s = S();
  if (!s.loaded) Load(s);
  return s;
}

template <class T>
T Get(const std::string& key, T defaultValue) {
  Lock lock(S().mutex);
  Value* v = Loaded().Find(key);
  if (!v || !std::holds_alternative<T>(*v)) return defaultValue;
  return std::get<T>(*v);
}

void Set(const std::string& key, Value value) {
  Lock lock(S().mutex);
  State& s = Loaded();
  if (Value* v = s.Find(key)) *v = std::move(value);
  else s.values.emplace_back(key, std::move(value));
}

std::string TextOf(State& s) {
  json::Json out = json::Json::object();
  for (const auto& [key, value] : s.values) {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          const char* tag = std::is_same_v<V, int32_t> ? "int" : std::is_same_v<V, float> ? "float" : "string";
          out[key] = json::Json{{tag, v}};
        },
        value);
  }
  return out.dump(2);
}

}  // namespace

int32_t GetInt(const std::string& key, int32_t defaultValue) { return Get(key, defaultValue); }
float GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }
std::string GetString(const std::string& key, const std::string& defaultValue) {
  return Get(key, defaultValue);
}
void SetInt(const std::string& key, int32_t value) { Set(key, value); }
void SetFloat(const std::string& key, float value) { Set(key, value); }
void SetString(const std::string& key, const std::string& value) { Set(key, value); }
bool HasKey(const std::string& key) {
  Lock lock(S().mutex);
  return Loaded().Find(key) != nullptr;
}
void DeleteKey(const std::string& key) {
  Lock lock(S().mutex);
  auto& values = Loaded().values;
  std::erase_if(values, [&](const auto& entry) { return entry.first == key; });
}
void DeleteAll() {
  Lock lock(S().mutex);
  Loaded().values.clear();
}

std::string Text() {
  Lock lock(S().mutex);
  return TextOf(Loaded());
}

bool Adopt(const std::string& text) {
  std::string error;
  {
    Lock lock(S().mutex);
    if (Read(S(), text, error)) return true;
  }
  Log::Error("A preferences text to adopt is unreadable; the preferences are kept: " + error);
  return false;
}

// Saves asked in a burst (every condition of every offer a trigger reaches
// stores its counters) share one write: the text is built once, when the
// write runs, from the values as they are then, so it holds every change made
// before any of those requests. Each request's completion runs after that write.
void SaveInBackground(std::function<void(bool)> done) {
  {
    Lock lock(S().mutex);
    State& s = Loaded();  // read here, on the main thread, if not yet
    if (done) s.waiting.push_back(std::move(done));
    if (s.writeQueued) return;
    s.writeQueued = true;
  }
  auto carried = std::make_shared<std::vector<std::function<void(bool)>>>();
  std::string path = FilePath();
  BackgroundWriter::Shared().Write(
      path,
      [carried] {
        State& s = S();
        Lock lock(s.mutex);
        s.writeQueued = false;
        carried->swap(s.waiting);
        return std::optional<std::string>(TextOf(s));
      },
      File::Access::Shared,
      [path, carried](bool written) {
        if (!written) Log::Error("Preferences could not be written: " + path);
        for (auto& done : *carried) done(written);
      });
}

bool Save() {
  auto written = std::make_shared<bool>(false);
  SaveInBackground([written](bool ok) { *written = ok; });
  BackgroundWriter::Shared().WaitIdle();
  return *written;
}

void Reload() {
  Lock lock(S().mutex);
  Load(S());
}

std::string FilePath() { return File::Combine(Application::persistentDataPath(), "prefs.json"); }

}  // namespace engine::Preferences
