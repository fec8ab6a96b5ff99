/*
 * Reads and writes debug overrides in the preferences store. The server, status and two ids go to
 * the store on each call, while the JSON-backed overrides are parsed once into a shared cache and
 * handed out by reference. A text changed in the store after that first read stays unseen until
 * the reset hook replaces the cache.
 */
#include "game/sdk/OrvaneCalibrexPersistentData.h"

#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"

namespace OrvaneCalibrexPersistentData {
namespace {

using namespace OrvaneCalibrex;

struct Lists {
  bool loaded = false;
  std::optional<std::vector<Segment>> segments;
  std::optional<std::vector<ABTest>> abTests;
  std::optional<std::vector<Cohort>> cohorts;
  std::optional<Sandbox> sandbox;
};

Lists& L() {
  static Lists lists;
  return lists;
}

// Initialised for its side effect of registering the hook. The hook assigns into the same object,
// so references from the getters stay valid, but the elements behind them are destroyed.
[[maybe_unused]] const bool hooked = [] {
  engine::AddResetHook([] { L() = Lists{}; });
  return true;
}();

template <class T>
std::optional<T> Read(const char* key) {
  // A missing key is an ordinary case and gives no warning, unlike a text that is present but
  // unusable.
  if (!engine::Preferences::HasKey(key)) return std::nullopt;
  std::string text = engine::Preferences::GetString(key);
  T value{};
  engine::json::ReadOptions options;
  options.log = true;
  options.context = key;
  auto parsed = engine::json::Parse(text);
  // The parse result must be tested first, since Populate is given the dereferenced value.
  // Anything filled in before a failure is dropped with the local.
  if (!parsed || !engine::json::Populate(*parsed, value, options)) {
    engine::Log::Warning(std::string("Ignoring unreadable debug override ") + key);
    return std::nullopt;
  }
  return value;
}

const Lists& Loaded() {
  Lists& l = L();
  if (!l.loaded) {
    // Set before the reads, so absent or unreadable entries are not tried, and warned about, again
    // on each call.
    l.loaded = true;
    l.segments = Read<std::vector<Segment>>("ocDebugSegmentsId");
    l.abTests = Read<std::vector<ABTest>>("ocDebugAbTestId");
    l.cohorts = Read<std::vector<Cohort>>("ocDebugCohortId");
    l.sandbox = Read<Sandbox>("ocDebugSandboxId");
  }
  return l;
}

}  // namespace

OrvaneCalibrexServerType SavedServer() {
  return static_cast<OrvaneCalibrexServerType>(engine::Preferences::GetInt("RemoteConfigServer", 0));
}
void SetSavedServer(OrvaneCalibrexServerType server) {
  engine::Preferences::SetInt("RemoteConfigServer", static_cast<int32_t>(server));
}
std::string SavedAppId() { return engine::Preferences::GetString("ocDebugAppId"); }
void SetSavedAppId(const std::string& id) { engine::Preferences::SetString("ocDebugAppId", id); }
std::string SavedVersionId() { return engine::Preferences::GetString("ocDebugVersionId"); }
void SetSavedVersionId(const std::string& id) { engine::Preferences::SetString("ocDebugVersionId", id); }
// The status is stored under RemoteConfigVersion, apart from the version id; with nothing saved, 0
// gives live.
Status SavedStatus() { return static_cast<Status>(engine::Preferences::GetInt("RemoteConfigVersion", 0)); }
void SetSavedStatus(Status status) {
  engine::Preferences::SetInt("RemoteConfigVersion", static_cast<int32_t>(status));
}

const std::optional<std::vector<Segment>>& SavedSegments() { return Loaded().segments; }
const std::optional<std::vector<ABTest>>& SavedABTests() { return Loaded().abTests; }
const std::optional<std::vector<Cohort>>& SavedCohorts() { return Loaded().cohorts; }
const std::optional<Sandbox>& SavedSandbox() { return Loaded().sandbox; }

}  // namespace OrvaneCalibrexPersistentData
