/*
 * Turns typed analytics records into JSON and passes them to the publisher SDK within the same
 * call. Custom events go there too, with their provider list first translated into names by a
 * shared helper. The last two functions go elsewhere: one writes a debug log line, the other calls
 * the crash reporter.
 */
#include "game/sdk/OrvanePimentra.h"

#include "engine/platform/CrashReports.h"
#include "game/core/platform/OrvaneLog.h"

namespace OrvanePimentra {

void OnGameStarted(const GameStartedParameters& parameters) {
  // The check only reports. Returning here would drop the record of a game started before
  // initialisation ends.
  if (!engine::PublisherSdk::IsInitialized())
    OrvaneLog::LogError(OrvaneLog::Module::COMMON, "OrvanePimentra",
                        "OnGameStarted is called too early. Please subscribe to "
                        "OrvanePimentra.SubscribeOnInitFinishedEvent and wait until the Orvane Pimentra is initialized.");
  engine::PublisherSdk::OnGameStarted(parameters.ToJson());
}

void OnGameFinished(const GameFinishedParameters& parameters) {
  engine::PublisherSdk::OnGameFinished(parameters.ToJson());
}

void OnItemTransaction(const ItemTransactionParameters& parameters) {
  engine::PublisherSdk::OnItemTransaction(parameters.ToJson());
}

namespace {
// Keeps a missing list and an empty one apart: nullopt becomes JSON null, an empty vector becomes
// []. GameAnalytics and Adjust become ["GameAnalytics", "Adjust"], in the order given.
engine::json::Json ProviderNames(const std::optional<std::vector<AnalyticsProvider>>& analyticsProviders) {
  if (!analyticsProviders) return nullptr;
  engine::json::Json providers = engine::json::Json::array();
  // The names come from the EnumNames table in the header, so a new enumerator needs a row there
  // too.
  for (AnalyticsProvider provider : *analyticsProviders) providers.push_back(std::string(engine::json::EnumToString(provider)));
  return providers;
}
}  // namespace

void TrackCustomEvent(const std::string& eventName, const engine::json::Json& eventProperties,
                      const engine::json::Json& type,
                      const std::optional<std::vector<AnalyticsProvider>>& analyticsProviders,
                      const engine::json::Json& eventContextProperties) {
  engine::PublisherSdk::TrackCustomEvent(eventName, eventProperties, type, ProviderNames(analyticsProviders),
                                         eventContextProperties);
}

void TrackCustomEventWithContext(const std::string& eventName, const engine::json::Json& eventContextProperties,
                                 const engine::json::Json& type,
                                 const std::optional<std::vector<AnalyticsProvider>>& analyticsProviders) {
  engine::PublisherSdk::TrackCustomEventWithContext(eventName, eventContextProperties, type,
                                                    ProviderNames(analyticsProviders));
}

void OnGameInteractable() {
  OrvaneLog::LogDebug(OrvaneLog::Module::COMMON, "OrvanePimentra", "The game is interactable");
}

// Passes on the what() text alone; the exception's type does not reach the reporter.
void LogException(const std::exception& exception) { engine::CrashReports::LogException(exception.what()); }

}  // namespace OrvanePimentra
