#pragma once
// The game's trusted clock. Once per process it asks a few web hosts for the
// `Date` header of their answer (all at once, the first usable answer wins)
// and from then on advances that time by the real time elapsed on the device,
// so moving the device clock changes nothing. Until an answer arrives, and for
// good after three failed attempts (the second 2 s after the first, the third
// 4 s after that), it follows the device's UTC time from the moment
// synchronisation started. Each failing host is logged once, not per attempt.
//
// Hosts are settings. A bare host name is asked over HTTPS; plain HTTP is
// accepted only for a loopback origin ("http://127.0.0.1:8080"), which tests
// use. Any other plain-HTTP host is asked over HTTPS instead (a Date header
// read in clear text could be forged on the way).
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/event/Event.h"
#include "engine/net/WebClient.h"
#include "game/core/time/ITimeSource.h"

class RealTimeSource final : public ITimeSource {
 public:
  // What one synchronisation heard of its hosts.
  struct Hearing {
    std::set<std::string> reported;  // the hosts whose failure was logged
    bool reached = false;            // some host's name resolved: the device is online
  };
  struct Settings {
    std::vector<std::string> hosts = DefaultHosts();
    double requestTimeoutSeconds = 3;
    int32_t attempts = 3;
    int32_t retryDelayMs = 2000;
  };
  // Three public hosts; none under test (BRASSMOOR_TEST set), so that nothing
  // reaches outside the machine unless a test names its own local servers.
  static std::vector<std::string> DefaultHosts();

  RealTimeSource();
  explicit RealTimeSource(Settings settings);

  engine::DateTime UtcNow() const override;
  bool IsInitialized() const override { return IsInitialized_; }
  void SubscribeOnInitFinishedEventInternal(std::function<void()> callback) override;
  // Attempts of this synchronisation that ended without a time.
  int32_t FailedAttempts() const { return _failedAttempts; }

  // The URL asked for a host setting (see the header comment).
  static std::string UrlOf(const std::string& host);
  // An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT", also with another zone
  // offset) as UTC; none when it does not parse.
  static std::optional<engine::DateTime> ParseHttpDate(const std::string& text);

 private:
  engine::Task<> RequestNTPTime();
  engine::Task<std::optional<engine::DateTime>> GetNtpTimeAsync(std::string host);
  engine::Task<std::optional<engine::DateTime>> WhenAnyNotNull(std::vector<engine::Task<std::optional<engine::DateTime>>> queries);

  Settings _settings;
  engine::Event<> _onRealtimeLoaded;
  std::vector<engine::Subscription> _loadedSubscriptions;
  engine::DateTime _networkUtcTime;
  double _offset = 0;  // real seconds since start when _networkUtcTime was taken
  bool IsInitialized_ = false;
  int32_t _failedAttempts = 0;
  // What this synchronisation heard (declared before the client, whose late
  // callbacks use it).
  std::shared_ptr<Hearing> _reported = std::make_shared<Hearing>();
  engine::WebClient _client;
  engine::Task<> _synchronisation;
};
