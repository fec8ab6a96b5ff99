/*
 * Runs the SDK's life cycle: `Configure` sets a countdown, `Tick` counts it down on the frame
 * loop, and `FinishInitialization` loads the remote configuration, signals the subscribers and
 * starts the ads. The analytics calls hand a JSON record to `Send`, which keeps it in memory and,
 * when a path is set, buffers it until `FlushAnalytics` appends it to the file. All of them share
 * one `State`, and the static `hooked` connects them to the frame, pause and reset hooks.
 */
#include "engine/platform/PublisherSdk.h"

#include <filesystem>
#include <fstream>

#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"

namespace engine::PublisherSdk {
namespace {

struct State {
  Settings settings;
  // Frames still to wait; zero or a negative value such as `kNever` is not counted down.
  int32_t framesLeft = 1;
  bool initialized = false;
  std::optional<json::Json> injected;  // set by tests instead of the file
  json::Json configuration = json::Json::object();
  Event<const SdkInitResult&> onInitFinished;
  std::string pending;  // analytics lines not yet written to the file
  std::deque<json::Json> recorded;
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
  // Copied rather than consumed, so later finishes read the same injected object until an engine
  // reset drops it.
  if (S().injected) return *S().injected;
  std::string path = ConfigurationPath();
  auto text = File::ReadAllText(path);
  if (!text) {
    Log::Warning("Remote configuration file not found, using defaults: " + path);
    return json::Json::object();
  }
  std::string error;
  auto parsed = json::Parse(*text, &error);
  // Text that parses but is not an object, such as [1], is refused too, because `RemoteItem` looks
  // records up by key.
  if (!parsed || !parsed->is_object()) {
    Log::Error("Remote configuration file is malformed, using defaults: " + path +
               (error.empty() ? std::string(" (not a JSON object)") : " " + error));
    return json::Json::object();
  }
  return std::move(*parsed);
}

// One analytics line: buffered for the file (when there is one) and recorded.
// A number JSON cannot carry (infinite, NaN) would be written as null; the
// game sends none, and the line stays valid either way.
void Send(std::string_view call, const json::Json& params) {
  State& s = S();
  json::Json line = json::Json::object();
  line["event"] = call;
  line["params"] = params;
  // Without a path nothing is buffered, so `pending` holds lines only while there is a file to
  // write them to.
  if (!s.settings.analyticsPath.empty()) {
    s.pending += line.dump();
    s.pending += '\n';
  }
  // Makes room first, so the list never exceeds the limit: with 4096 lines held, the next one
  // pushes out the oldest.
  if (s.recorded.size() == kRecordedLimit) s.recorded.pop_front();
  s.recorded.push_back(std::move(line));
}

void Tick() {
  State& s = S();
  // With `initFrames` 2 the first tick leaves 1 and the second reaches 0 and finishes. The `> 0`
  // test guards the decrement, so `kNever` (-1) stays put. The ads tick on every frame, finished
  // or not.
  if (!s.initialized && s.framesLeft > 0 && --s.framesLeft == 0) FinishInitialization();
  detail::TickAds();
}

// The form of a settings file.
struct FileSettings {
  int32_t InitFrames = 1;
  std::string AnalyticsPath;
  AdSettings Ads;

  // Pairs each JSON key with its member. A new setting needs an entry here and a copy in
  // `LoadSettings`.
  static constexpr auto Fields() {
    return std::tuple{json::Field("InitFrames", &FileSettings::InitFrames),
                      json::Field("AnalyticsPath", &FileSettings::AnalyticsPath),
                      json::Field("Ads", &FileSettings::Ads)};
  }
};

[[maybe_unused]] const bool hooked = [] {
  Player::AddStepHook(FrameStep::Update, Tick);
  Player::AddPauseHook(FlushAnalytics);
  AddResetHook([] {
    // `Configure` keeps the subscribers and the injected configuration, so they are dropped here
    // first. The buffered lines must also go before it, since it begins with a flush.
    State& s = S();
    s.onInitFinished.Clear();
    s.injected.reset();
    s.pending.clear();  // a test's lines never reach the next test's files
    detail::ResetAdHooks();
    Configure({});
  });
  return true;
}();

}  // namespace

void Configure(Settings settings) {
  State& s = S();
  FlushAnalytics();  // lines sent under the old settings go to the old file
  s.settings = std::move(settings);
  detail::ResetAds(s.settings.ads, s.settings.rewardedLedgerPath);
  s.recorded.clear();
  s.initialized = false;
  // Emptied so that `RemoteItem` answers null until the new initialisation finishes.
  s.configuration = json::Json::object();
  s.framesLeft = s.settings.initFrames;
  // Comes last because the finish reads the new settings and sets `initialized`, which the lines
  // above would otherwise undo.
  if (s.framesLeft == 0) FinishInitialization();
}

bool IsInitialized() { return S().initialized; }
const SdkInitResult& InitResult() { return S().settings.result; }

Subscription SubscribeOnInitFinished(std::function<void(const SdkInitResult&)> callback) {
  // Passed as a copy, since the callback may still be called below. A late subscriber gets the
  // result at once and stays subscribed for further signals.
  auto subscription = S().onInitFinished.Subscribe(callback);
  if (S().initialized) callback(S().settings.result);
  return subscription;
}

void FinishInitialization() {
  State& s = S();
  s.configuration = ReadConfiguration();
  // Set before the signal, as the configuration is, so a subscriber can already call `RemoteItem`
  // and finds `IsInitialized` true. The ads start only after the subscribers have been called.
  s.initialized = true;
  // A direct call can come in mid-countdown; this ends the wait.
  s.framesLeft = 0;
  s.onInitFinished.Invoke(s.settings.result);
  detail::StartAds(s.settings.result.AdsConsentGranted, s.settings.doNotSellApplies);
}

Settings LoadSettings(const std::string& path, const std::string& dataFolder) {
  Settings settings;
  auto text = File::ReadAllText(path);
  if (!text) {
    Log::Warning("Publisher SDK settings not found, using defaults: " + path);
    return settings;
  }
  std::string error;
  auto parsed = json::Parse(*text, &error);
  if (!parsed || !parsed->is_object()) {
    Log::Error("Publisher SDK settings are malformed, using defaults: " + path + " " + error);
    return settings;
  }
  FileSettings file;
  json::ReadOptions options;
  options.log = true;
  options.context = "Publisher SDK settings";
  (void)json::Populate(*parsed, file, options);
  settings.initFrames = file.InitFrames;
  settings.ads = file.Ads;
  // Set only once the file has parsed, so the defaults returned above carry no ledger path.
  settings.rewardedLedgerPath = File::Combine(File::Combine(dataFolder, "PublisherSdk"), "rewarded.json");
  // An empty path stays empty, which keeps analytics in memory only; an absolute one is used
  // unchanged.
  if (!file.AnalyticsPath.empty())
    settings.analyticsPath = std::filesystem::path(file.AnalyticsPath).is_absolute()
                                 ? file.AnalyticsPath
                                 : File::Combine(dataFolder, file.AnalyticsPath);
  return settings;
}

const json::Json* RemoteItem(std::string_view typeName) {
  const json::Json& configuration = S().configuration;
  auto it = configuration.find(typeName);
  // Points into the stored configuration, so the pointer must not be kept across a `Configure` or
  // another finish, which replace it. A key whose value is JSON null still gives a non-null
  // pointer.
  return it == configuration.end() ? nullptr : &*it;
}

// Leaves the configuration in use untouched until `FinishInitialization` runs.
void SetRemoteConfiguration(json::Json configuration) { S().injected = std::move(configuration); }

void OnGameStarted(const json::Json& record) { Send("OnGameStarted", record); }

void OnGameFinished(const json::Json& record) {
  // The line is sent before the game is counted, so it precedes whatever the count sets off.
  Send("OnGameFinished", record);
  detail::CountGameFinished(record);
}

void OnItemTransaction(const json::Json& record) { Send("OnItemTransaction", record); }

void TrackCustomEvent(std::string_view eventName, const json::Json& eventProperties, const json::Json& type,
                      const json::Json& analyticsProviders, const json::Json& eventContextProperties) {
  // The order of these assignments is the order of the members in the written line, so moving one
  // changes the output.
  json::Json params = json::Json::object();
  params["eventName"] = eventName;
  params["type"] = type;
  params["analyticsProviders"] = analyticsProviders;
  params["eventProperties"] = eventProperties;
  params["eventContextProperties"] = eventContextProperties;
  Send("TrackCustomEvent", params);
}

void TrackCustomEventWithContext(std::string_view eventName, const json::Json& eventContextProperties,
                                 const json::Json& type, const json::Json& analyticsProviders) {
  json::Json params = json::Json::object();
  params["eventName"] = eventName;
  params["type"] = type;
  params["analyticsProviders"] = analyticsProviders;
  params["eventContextProperties"] = eventContextProperties;
  Send("TrackCustomEventWithContext", params);
}

void TrackFunnel(std::string_view funnelName, std::string_view funnelStep, const json::Json& contextProperties) {
  json::Json params = json::Json::object();
  params["funnelName"] = funnelName;
  params["funnelStep"] = funnelStep;
  params["contextProperties"] = contextProperties;
  Send("TrackFunnel", params);
}

void FlushAnalytics() {
  State& s = S();
  // Returning early also avoids creating an empty file.
  if (s.pending.empty()) return;
  // The buffer is emptied before the write, so a failed write loses these lines rather than
  // repeating them at the next flush.
  std::string lines = std::move(s.pending);
  s.pending.clear();
  // Append mode adds to what earlier flushes wrote; binary mode keeps each line end a single '\n'
  // on every platform.
  std::ofstream file(s.settings.analyticsPath, std::ios::app | std::ios::binary);
  file << lines;
  // One test covers both a failed open and a failed write, because either leaves the stream in a
  // failed state.
  if (!file.flush())
    Log::Error("Analytics lines could not be written to " + s.settings.analyticsPath + "; they are dropped");
}

const std::deque<json::Json>& RecordedEvents() { return S().recorded; }

}  // namespace engine::PublisherSdk
