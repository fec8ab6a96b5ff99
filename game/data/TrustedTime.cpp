/*
 * Keeps a clock in Unix seconds, made of a base (`epochSecs`) plus the seconds added by Update
 * since that base was set. It starts from the device's time and is corrected when the configured
 * server answers, after which Trusted() is true. The clock advances only through Update, which
 * also sends a request each time the refresh interval has passed.
 */
#include "game/data/TrustedTime.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/json/Json.h"
#include "engine/loop/Player.h"
#include "engine/net/WebClient.h"
#include "engine/time/DateTime.h"
#include "game/data/CairnLog.h"

namespace TrustedTime {
namespace {
struct State {
  double localSecs = 0;
  int64_t epochSecs = 0;
  bool trusted = false;
  bool initialized = false;
  std::string endpoint;
  std::unique_ptr<engine::WebClient> client;
};
State& S() {
  static State state;
  return state;
}
// Replacing the whole state drops the endpoint and the web client too, so the endpoint must be set
// again after a reset.
[[maybe_unused]] const bool resetHooked = [] {
  engine::AddResetHook([] { S() = State(); });
  return true;
}();

// Seeds the clock on first use. ResetTime goes through S() and not through here, which avoids a
// recursion.
State& Ready() {
  State& s = S();
  if (!s.initialized) {
    s.initialized = true;
    ResetTime();
  }
  return s;
}

void OnAnswer(const engine::WebResponse& response) {
  State& s = S();
  if (response.error != engine::WebError::None || !response.IsSuccessStatus()) {
    CairnLog::LogWarning("[TrustedTime] Failed to contact server. Error: " +
                         (response.errorMessage.empty() ? "HTTP " + std::to_string(response.status)
                                                        : response.errorMessage));
    // A failed request leaves the clock and the trusted flag as they were.
    return;
  }
  auto body = engine::json::Parse(response.body);
  const engine::json::Json* seconds = body && body->is_object() && body->contains("epoch_seconds")
                                          ? &(*body)["epoch_seconds"]
                                          : nullptr;
  int64_t value = 0;
  // An answer without a positive time would set the clock to 1970 and hold
  // every cool-down for hours: it is ignored.
  if (!seconds || !engine::json::Populate(*seconds, value).ok() || value <= 0) {
    CairnLog::LogError("[TrustedTime] Error parsing server response: no positive \"epoch_seconds\"");
    return;
  }
  s.epochSecs = value;
  s.trusted = true;
  CairnLog::LogInfo("[TrustedTime] Successfully synced with server time.");
}
}  // namespace

int64_t Timestamp() {
  State& s = Ready();
  return s.epochSecs + static_cast<int64_t>(std::floor(s.localSecs));
}

bool Trusted() { return Ready().trusted; }
// The exact second of the timestamp does not count as expired yet.
bool IsExpired(int64_t unixTimestamp) { return unixTimestamp < Timestamp(); }
int64_t TimestampFromNow(int64_t seconds) { return Timestamp() + seconds; }

std::string ToString(int64_t unixTimestamp, std::string_view format) {
  return engine::DateTime::FromUnixSeconds(unixTimestamp).ToString(format);
}

std::string GetRemainingTimeFormatted(int64_t unixTimestamp, std::string_view format) {
  // The remainder is formatted as a moment after the 1970 epoch: 90 seconds left gives 00:01:30,
  // and a time already past gives zero.
  return ToString(std::max<int64_t>(unixTimestamp - Timestamp(), 0), format);
}

void ResetTime() {
  State& s = S();
  s.initialized = true;
  s.trusted = false;
  // Base and local part add up to the device's current time, while the local part already sits at
  // the refresh limit, so the next Update with a positive delta asks the server.
  s.epochSecs = engine::DateTime::UtcNow().ToUnixTimeSeconds() - static_cast<int64_t>(ServerRefreshInSec);
  s.localSecs = ServerRefreshInSec;
}

void SetServerEndpoint(std::string url) { S().endpoint = std::move(url); }
const std::string& ServerEndpoint() { return S().endpoint; }

void Update(double unscaledDeltaSeconds) {
  State& s = Ready();
  s.localSecs += unscaledDeltaSeconds;
  if (s.localSecs <= ServerRefreshInSec) return;
  if (!s.endpoint.empty()) {
    if (!s.client) s.client = std::make_unique<engine::WebClient>();
    engine::WebRequest request;
    request.url = s.endpoint;
    request.timeoutSeconds = 15;
    s.client->Send(std::move(request), OnAnswer);
  }
  // The clock runs on from its own estimate while the request is in flight;
  // the seconds that pass meanwhile stay on top of the server's answer.
  s.epochSecs += static_cast<int64_t>(std::floor(s.localSecs));
  s.localSecs = 0;
}

}  // namespace TrustedTime
