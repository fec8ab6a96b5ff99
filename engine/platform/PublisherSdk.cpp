#include "engine/platform/PublisherSdk.h"

#include <fstream>

#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"

namespace engine::PublisherSdk {
namespace {

struct State {
  Settings settings;
  int32_t framesLeft = 1;
  bool initialized = false;
  std::optional<json::Json> injected;  // set by tests instead of the file
  json::Json configuration = json::Json::object();
  Event<const SdkInitResult&> onInitFinished;
};

State& S() {
  static State state;
  return state;
}

std::string ConfigurationPath() {
  const std::string& path = S().settings.remoteConfigPath;
  return path.empty() ? File::Combine(Application::assetsPath(), "RemoteConfig.json") : path;
}

json::Json ReadConfiguration() {
  if (S().injected) return *S().injected;
  std::string path = ConfigurationPath();
  auto text = File::ReadAllText(path);
  if (!text) {
    Log::Warning("Remote configuration file not found, using defaults: " + path);
    return json::Json::object();
  }
  std::string error;
  auto parsed = json::Parse(*text, &error);
  if (!parsed || !parsed->is_object()) {
    Log::Error("Remote configuration file is malformed, using defaults: " + path +
               (error.empty() ? std::string(" (not a JSON object)") : " " + error));
    return json::Json::object();
  }
  return std::move(*parsed);
}

void Tick() {
  State& s = S();
  if (s.initialized || s.framesLeft <= 0) return;  // done, or never
  if (--s.framesLeft == 0) FinishInitialization();
}

[[maybe_unused]] const bool hooked = [] {
  Player::AddStepHook(FrameStep::Update, Tick);
  AddResetHook([] {
    State& s = S();
    s.onInitFinished.Clear();
    s.injected.reset();
    Configure({});
  });
  return true;
}();

}  // namespace

void Configure(Settings settings) {
  State& s = S();
  s.settings = std::move(settings);
  s.initialized = false;
  s.configuration = json::Json::object();
  s.framesLeft = s.settings.initFrames;
  if (s.framesLeft == 0) FinishInitialization();
}

bool IsInitialized() { return S().initialized; }
const SdkInitResult& InitResult() { return S().settings.result; }

Subscription SubscribeOnInitFinished(std::function<void(const SdkInitResult&)> callback) {
  auto subscription = S().onInitFinished.Subscribe(callback);
  if (S().initialized) callback(S().settings.result);
  return subscription;
}

void FinishInitialization() {
  State& s = S();
  s.configuration = ReadConfiguration();
  s.initialized = true;
  s.framesLeft = 0;
  s.onInitFinished.Invoke(s.settings.result);
}

const json::Json* RemoteItem(std::string_view typeName) {
  const json::Json& configuration = S().configuration;
  auto it = configuration.find(typeName);
  return it == configuration.end() ? nullptr : &*it;
}

void SetRemoteConfiguration(json::Json configuration) { S().injected = std::move(configuration); }

void TrackEvent(std::string_view name, const json::Json& parameters) {
  const std::string& path = S().settings.analyticsPath;
  if (path.empty()) return;
  json::Json line = json::Json::object();
  line["event"] = name;
  line["params"] = parameters;
  std::ofstream file(path, std::ios::app);
  file << line.dump() << '\n';
  if (!file.flush()) Log::Error("Analytics event \"" + std::string(name) + "\" could not be written to " + path);
}

}  // namespace engine::PublisherSdk
