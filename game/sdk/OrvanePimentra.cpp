#include "game/sdk/OrvanePimentra.h"

#include "game/sdk/OrvaneLog.h"

namespace OrvanePimentra {

void OnGameStarted(const GameStartedParameters& parameters) {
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

void TrackCustomEvent(const std::string& eventName, const engine::json::Json& eventProperties,
                      const engine::json::Json& type, const engine::json::Json& eventContextProperties) {
  engine::PublisherSdk::TrackCustomEvent(eventName, eventProperties, type, nullptr, eventContextProperties);
}

void TrackCustomEventWithContext(const std::string& eventName, const engine::json::Json& eventContextProperties,
                                 const engine::json::Json& type) {
  engine::PublisherSdk::TrackCustomEventWithContext(eventName, eventContextProperties, type, nullptr);
}

}  // namespace OrvanePimentra
