#pragma once
// One download of a live-ops document (the offers configuration or the shop
// catalogue): a single GET, checked once per frame until it finishes or its
// time-out fires. It never fails: what went wrong is in the response, and the
// caller falls back to its cache.
#include <cstdint>
#include <string>

#include "engine/async/Task.h"
#include "engine/time/DateTime.h"

namespace Live {

struct ConfigResponse {
  static constexpr int32_t kDefaultTimeoutMs = 5000;
  // A document past this is refused: the cache and the reader hold it whole.
  static constexpr size_t kMaxPayloadBytes = size_t{1} << 20;

  // A negative time-out selects the default.
  ConfigResponse(int32_t timeoutInMilliseconds, std::string url)
      : currentTimeoutInMilliseconds(timeoutInMilliseconds >= 0 ? timeoutInMilliseconds : kDefaultTimeoutMs),
        url(std::move(url)) {}

  engine::TimeSpan requestDuration;  // on the live-ops clock, from the send to the end of the wait
  bool hasTimeout = false;
  uint64_t payloadSize = 0;   // 0 after a time-out
  int64_t responseCode = 0;   // -1 after a time-out
  int32_t currentTimeoutInMilliseconds;
  std::string url;
  std::string errorMessage;  // empty when the download succeeded
  std::string json;          // the body; only when there is no error
};

}  // namespace Live

// The time-out the debug screen sets for simulated configurations; 0 (none) unless set there.
namespace DebuggerSimulationTimeout {
int32_t Timeout();
void SetTimeout(int32_t milliseconds);
}  // namespace DebuggerSimulationTimeout

namespace ConfigLoader {

// `timeoutInMilliseconds` < 0: 5000. Debug cohorts or segments with a debug
// simulation time-out use that time-out instead.
engine::Task<Live::ConfigResponse> GetConfigAsync(std::string url, int32_t timeoutInMilliseconds);

}  // namespace ConfigLoader
