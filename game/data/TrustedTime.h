#pragma once
// The clock of the server session and the storage: Unix seconds from the game
// server's "/v2/server_time", carried forward on real elapsed time between
// synchronisations (a paused, stalled or double-speed game does not bend it). Until the first good answer it reads the device's UTC time. State is
// shared: every caller reads the same clock.
#include <cstdint>
#include <string>
#include <string_view>

namespace TrustedTime {

constexpr float ServerRefreshInSec = 14400;  // four hours between synchronisations

// Whole Unix seconds.
int64_t Timestamp();
// The clock holds a server answer.
bool Trusted();
bool IsExpired(int64_t unixTimestamp);
int64_t TimestampFromNow(int64_t seconds);
// The UTC date-time of a Unix timestamp in a custom date-time pattern
// ("yyyy-MM-dd HH:mm:ss").
std::string ToString(int64_t unixTimestamp, std::string_view format);
// The seconds left until a Unix timestamp (none once past) in a pattern of
// hours, minutes and seconds: a countdown ("HH:mm:ss" -> "01:02:03").
std::string GetRemainingTimeFormatted(int64_t unixTimestamp, std::string_view format);
// Back to the device time; the next update asks the server.
void ResetTime();
// The endpoint asked; empty: none (the clock follows the device).
void SetServerEndpoint(std::string url);
const std::string& ServerEndpoint();
// Called once per frame with the real seconds since the previous call.
void Update(double unscaledDeltaSeconds);

}  // namespace TrustedTime
