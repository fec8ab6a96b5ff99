/*
 * Keeps a UTC time together with the real-time reading at which it was taken, and derives the
 * current time from the two. Construction starts the synchronisation: every host is asked in
 * parallel, each query yields a time or nothing, and the first time wins the race. An attempt
 * without a winner is repeated after a delay until the attempts run out. Either way the source
 * then counts as initialised and the waiting callbacks run, so being initialised does not prove
 * that a host answered.
 */
#include "game/core/time/RealTimeSource.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <memory>
#include <set>

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace {

using engine::DateTime;
using MaybeTime = std::optional<DateTime>;

// The names the failure log gives HTTP statuses.
std::string StatusName(int32_t status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "NoContent";
    case 301: return "MovedPermanently";
    case 302: return "Found";
    case 304: return "NotModified";
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 405: return "MethodNotAllowed";
    case 408: return "RequestTimeout";
    case 429: return "TooManyRequests";
    case 500: return "InternalServerError";
    case 501: return "NotImplemented";
    case 502: return "BadGateway";
    case 503: return "ServiceUnavailable";
    case 504: return "GatewayTimeout";
    default: return std::to_string(status);
  }
}

// Hosts whose failure was logged: each is said once per synchronisation, not
// once per attempt. Shared with the requests' callbacks, which may run late.
using Reported = std::shared_ptr<RealTimeSource::Hearing>;

void Report(const Reported& reported, const std::string& host, void (*log)(std::string_view), const std::string& message) {
  // Set even when this host was already logged, because it decides which closing message
  // RequestNTPTime writes.
  reported->reached = true;
  if (reported->reported.insert(host).second) log(message);
}

MaybeTime ReadDate(const Reported& reported, const std::string& host, int32_t status,
                   const engine::WebHeaders& headers) {
  engine::WebResponse answer;
  answer.status = status;
  answer.headers = headers;
  auto date = answer.FindHeader("Date");
  // The date counts only on a success status; a 404 that carries a Date header is still a failure.
  if (answer.IsSuccessStatus() && date) {
    if (auto time = RealTimeSource::ParseHttpDate(*date)) return time;
    Report(reported, host, engine::Log::Error, fmt::format("Failed to parse Date header: {0}", *date));
    return std::nullopt;
  }
  Report(reported, host, engine::Log::Error, fmt::format("NTP request failed for {0}: {1}", host, StatusName(status)));
  return std::nullopt;
}

// Shared by the watchers of one attempt; pending counts the queries that have not ended, and the
// shared ownership keeps it alive for losers that end after the winner.
struct Race {
  engine::TaskCompletionSource<MaybeTime> winner;
  size_t pending = 0;
};

engine::Task<> Watch(engine::Task<MaybeTime> query, std::shared_ptr<Race> race) {
  MaybeTime time;
  try {
    time = co_await query;
  } catch (...) {
  }
  // Every ending counts, a thrown one included, as a query without a time. With three hosts ending
  // as nothing, time, nothing, the second sets the winner and the third's empty result is ignored;
  // only when all three bring nothing does the last one settle the race as empty.
  --race->pending;
  if (time) race->winner.TrySetResult(time);
  else if (race->pending == 0) race->winner.TrySetResult(std::nullopt);
}

}  // namespace

std::vector<std::string> RealTimeSource::DefaultHosts() {
  if (const char* test = std::getenv("BRASSMOOR_TEST"); test && *test) return {};
  return {"time.cloudflare.com", "www.google.com", "www.microsoft.com"};
}

RealTimeSource::RealTimeSource() : RealTimeSource(Settings{}) {}

RealTimeSource::RealTimeSource(Settings settings) : _settings(std::move(settings)) {
  _networkUtcTime = DateTime::UtcNow();
  _synchronisation = RequestNTPTime();
}

DateTime RealTimeSource::UtcNow() const {
  // A time of 12:00:00 taken at real second 5 reads 12:01:00 at second 65.
  return _networkUtcTime.Add(engine::TimeSpan::FromSeconds(engine::Time::realtimeSinceStartup() - _offset));
}

void RealTimeSource::SubscribeOnInitFinishedEventInternal(std::function<void()> callback) {
  // Callbacks that arrive after the end run at once, within this call; earlier ones are held by
  // their subscription until RequestNTPTime has invoked them.
  if (IsInitialized_) callback();
  else _loadedSubscriptions.push_back(_onRealtimeLoaded.Subscribe(std::move(callback)));
}

std::string RealTimeSource::UrlOf(const std::string& host) {
  std::string url;
  if (host.rfind("https://", 0) == 0) url = host;
  else if (host.rfind("http://", 0) == 0) url = engine::IsLoopbackOrigin(std::string_view(host).substr(7)) ? host : "https://" + host.substr(7);
  else url = "https://" + host;
  // The search starts behind the scheme's own slashes, so only a host without a path gets the
  // closing slash.
  if (url.find('/', url.find("://") + 3) == std::string::npos) url += "/";
  return url;
}

std::optional<DateTime> RealTimeSource::ParseHttpDate(const std::string& text) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char weekday[4] = {}, monthName[4] = {}, zone[8] = {};
  int day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
  // The closing %n records how much was read without counting as a field. Comparing it with the
  // text's length rejects trailing characters and a zone longer than seven. The weekday must be
  // present but is not checked against the date.
  if (std::sscanf(text.c_str(), "%3[A-Za-z], %2d %3[A-Za-z] %4d %2d:%2d:%2d %7s%n", weekday, &day, monthName, &year,
                  &hour, &minute, &second, zone, &used) != 8 ||
      static_cast<size_t>(used) != text.size())
    return std::nullopt;
  int month = 0;
  for (int m = 0; m < 12; ++m)
    if (std::strcmp(monthName, kMonths[m]) == 0) month = m + 1;
  int offsetMinutes = 0;
  std::string z = zone;
  if (z == "GMT" || z == "UTC" || z == "Z") {
    offsetMinutes = 0;
  } else if (z.size() == 5 && (z[0] == '+' || z[0] == '-') &&
             std::all_of(z.begin() + 1, z.end(), [](unsigned char c) { return std::isdigit(c); })) {
    // "+0130" becomes 90 and "-0130" becomes -90. The offset is subtracted at the end, so 10:00
    // +0130 is 08:30 UTC.
    offsetMinutes = (std::stoi(z.substr(1, 2)) * 60 + std::stoi(z.substr(3, 2))) * (z[0] == '-' ? -1 : 1);
  } else {
    return std::nullopt;
  }
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // An unknown month name leaves month at 0, which must be tested before kDays is indexed.
  // February is listed with 29 days, so the leap-year test is separate.
  if (month == 0 || year < 1 || day < 1 || day > kDays[month - 1] || (month == 2 && day == 29 && !leap) ||
      hour > 23 || minute > 59 || second > 60)
    return std::nullopt;
  // A leap second is accepted but stored as 59: 23:59:60 becomes 23:59:59.
  DateTime local(year, month, day, hour, minute, std::min(second, 59), engine::DateTimeKind::Utc);
  return local.Add(engine::TimeSpan::FromMinutes(-offsetMinutes));
}

engine::Task<> RealTimeSource::RequestNTPTime() {
  // Device time serves as the base until a host answers, and for good when none does.
  _networkUtcTime = DateTime::UtcNow();
  _offset = engine::Time::realtimeSinceStartup();
  IsInitialized_ = false;
  *_reported = {};
  _failedAttempts = 0;
  // Without hosts or attempts the loop and both closing messages are skipped, and the device time
  // is accepted silently.
  const bool asked = _settings.attempts > 0 && !_settings.hosts.empty();
  for (int32_t attempt = 0; !IsInitialized_ && attempt < _settings.attempts && asked; ++attempt) {
    // Each wait twice the one before (2 s, then 4 s, ...): hosts that failed
    // at once are not asked again at once.
    if (attempt > 0) co_await engine::Delay(_settings.retryDelayMs << std::min(attempt - 1, 10));
    std::vector<engine::Task<MaybeTime>> queries;
    for (const auto& host : _settings.hosts) queries.push_back(GetNtpTimeAsync(host));
    engine::Task<MaybeTime> first = WhenAnyNotNull(std::move(queries));
    if (MaybeTime time = co_await first) {
      _networkUtcTime = *time;
      // Must be read again together with the new time; with the old reading, the seconds spent
      // waiting for the answer would be added on top of it.
      _offset = engine::Time::realtimeSinceStartup();
      IsInitialized_ = true;
    } else {
      ++_failedAttempts;
    }
  }
  // Offline is a normal state of a phone: said once, as information.
  if (asked && !IsInitialized_ && !_reported->reached)
    engine::Log::Info("No network: the time servers' names do not resolve. Using device UTC.");
  else if (asked && !IsInitialized_)
    engine::Log::Error("Failed to synchronize network time from any NTP server. Using device UTC.");
  // Set before the callbacks run, so that code they call sees an initialised source and a new
  // subscription made there is served at once.
  IsInitialized_ = true;
  _onRealtimeLoaded.Invoke();
  _loadedSubscriptions.clear();
}

// Bridges the client's two callbacks to one awaitable result. They share the query and the hearing
// by pointer and do not capture this object, so a late call still finds its data.
engine::Task<MaybeTime> RealTimeSource::GetNtpTimeAsync(std::string host) {
  struct Query {
    engine::TaskCompletionSource<MaybeTime> result;
    engine::CancellationTokenSource stop;
  };
  auto query = std::make_shared<Query>();
  engine::WebRequest request;
  request.url = UrlOf(host);
  request.timeoutSeconds = _settings.requestTimeoutSeconds;
  request.cancellation = query->stop.Token();
  // The answer is judged on its headers; the body is never read.
  request.onHeaders = [query, host, reported = _reported](int32_t status, const engine::WebHeaders& headers) {
    // The result is set before the request is stopped, so the completion callback that follows the
    // cancellation finds it settled and leaves without a log.
    query->result.TrySetResult(ReadDate(reported, host, status, headers));
    query->stop.Cancel();
  };
  _client.Send(std::move(request), [query, host, reported = _reported](engine::WebResponse response) {
    if (query->result.IsCompleted()) return;
    switch (response.error) {
      case engine::WebError::None:
        query->result.TrySetResult(ReadDate(reported, host, response.status, response.headers));
        return;
      case engine::WebError::Timeout:
        Report(reported, host, engine::Log::Warning, "NTP request to " + host + " timed out.");
        break;
      case engine::WebError::Transport:
        // An unresolved name is neither logged nor counted as reached; if that is the outcome for
        // every host, the synchronisation ends with the information message instead of the error.
        if (!response.hostUnresolved)
          Report(reported, host, engine::Log::Error, "Exception during NTP request to " + host + ": " + response.errorMessage);
        break;
      case engine::WebError::Canceled:
        break;
    }
    query->result.TrySetResult(std::nullopt);
  });
  co_return co_await query->result.GetTask();
}

engine::Task<MaybeTime> RealTimeSource::WhenAnyNotNull(std::vector<engine::Task<MaybeTime>> queries) {
  // With no queries there would be no watcher to settle the race, and the wait would never end.
  if (queries.empty()) co_return std::nullopt;
  auto race = std::make_shared<Race>();
  // Set in full before the first watcher starts: a query that has already ended is counted off at
  // once, and a count raised one by one could reach zero while others remain.
  race->pending = queries.size();
  for (auto& query : queries) engine::Forget(Watch(std::move(query), race));
  co_return co_await race->winner.GetTask();
}
