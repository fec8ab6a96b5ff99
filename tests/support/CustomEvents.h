#pragma once
// Reads the custom events the SDK recorded: each one's context properties
// with its name added under "event", only those sent since the last read.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/PublisherSdk.h"

namespace testing_support {

class CustomEvents {
 public:
  std::vector<engine::json::Json> Sent() {
    std::vector<engine::json::Json> sent;
    const auto& events = engine::PublisherSdk::RecordedEvents();
    for (size_t i = _seen; i < events.size(); ++i) {
      if (events[i]["event"] != "TrackCustomEventWithContext") continue;
      const engine::json::Json& params = events[i]["params"];
      engine::json::Json event = params["eventContextProperties"];
      event["event"] = params["eventName"];
      sent.push_back(std::move(event));
    }
    _seen = events.size();
    return sent;
  }
  // How many of those were named `name`.
  size_t Count(const std::string& name) {
    size_t count = 0;
    for (const auto& event : Sent()) count += event["event"] == name ? 1 : 0;
    return count;
  }

 private:
  size_t _seen = 0;
};

}  // namespace testing_support
