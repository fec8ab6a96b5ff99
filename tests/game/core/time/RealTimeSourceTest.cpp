/*
 * Runs the network time source against small HTTP servers on the loopback address and checks which
 * answer it takes, how it retries and what it falls back to. The fake clock moves when a test
 * calls Frame or sets it, while PumpUntil lets requests make progress without adding time, so
 * waits of seconds are checked exactly. Results are read from UtcNow, the attempt count and the
 * log lines. The remaining tests cover URL and date handling as plain functions, and the global
 * Realtime access with and without the tester clock.
 */
#include "game/core/time/RealTimeSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/io/Preferences.h"
#include "engine/net/LocalHttpServer.h"
#include "game/core/time/CheatTimeSource.h"
#include "game/core/time/Realtime.h"
#include "game/sdk/AccessProcess.h"
#include "support/EngineTest.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogLevel;
using engine::TimeSpan;
using testing_support::LocalHttpServer;

// Equal to the good server's Date header and different from the slow server's 9:00 and the
// erroring server's 8:00, so a comparison with it shows which answer was taken.
const DateTime kNetworkTime(2026, 3, 3, 10, 0, 0, DateTimeKind::Utc);

class RealTimeSourceTest : public testing_support::EngineTest {
 protected:
  // The handlers are all registered before the servers start at the end, so no request can meet a
  // server without its route.
  RealTimeSourceTest() {
    slow.server.Get("/", [this](const httplib::Request&, httplib::Response& res) {
      ++slowArrivals;
      // The arrival is counted before the answer is held back, so a test can tell that the request
      // got here although the host stays silent.
      slow.gate.Wait();
      res.set_header("Date", "Tue, 03 Mar 2026 09:00:00 GMT");
    });
    erroring.server.Get("/", [this](const httplib::Request&, httplib::Response& res) {
      ++erroringArrivals;
      // The status is an error although the Date header is well formed, so a source that looked
      // only at the header would take 8:00.
      res.status = 500;
      res.set_header("Date", "Tue, 03 Mar 2026 08:00:00 GMT");
    });
    good.server.Get("/", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", "Tue, 03 Mar 2026 10:00:00 GMT");
      res.set_content(std::string(1 << 16, 'x'), "text/plain");  // never read
    });
    unreadable.server.Get("/", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", "yesterday at noon");
    });
    for (auto* s : {&slow, &erroring, &good, &unreadable}) s->Start();
  }

  static std::string Host(const LocalHttpServer& s) { return "http://127.0.0.1:" + std::to_string(s.Port()); }
  // A port nothing listens on: connections are refused at once.
  static std::string ClosedHost() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system for a free one at bind.
    // getsockname then reads the number back, and the socket is closed without ever listening.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }

  // Only the hosts are set; everything else in Settings keeps its default.
  RealTimeSource::Settings With(std::vector<std::string> hosts) {
    RealTimeSource::Settings settings;
    settings.hosts = std::move(hosts);
    return settings;
  }


  // Atomic because the handlers raise them on server threads while the test reads them. They are
  // declared before the servers and so destroyed after them, which keeps them alive while the
  // servers are torn down.
  std::atomic<int> slowArrivals{0};
  std::atomic<int> erroringArrivals{0};
  LocalHttpServer slow, erroring, good, unreadable;
};

TEST_F(RealTimeSourceTest, TheFirstValidDateWinsAndThenRealTimeAdvancesIt) {
  RealTimeSource source(With({Host(slow), Host(erroring), Host(good)}));
  EXPECT_FALSE(source.IsInitialized());
  EXPECT_EQ(source.UtcNow(), clock.UtcNow());  // the device clock until an answer
  int loaded = 0;
  source.SubscribeOnInitFinishedEventInternal([&] { ++loaded; });
  ASSERT_TRUE(PumpUntil([&] { return source.IsInitialized(); }));
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(source.UtcNow(), kNetworkTime);  // the slow host was not waited for
  // The erroring host's Date header is never used.
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Error, "InternalServerError"); }));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NTP request failed for " + Host(erroring) + ": InternalServerError"));
  EXPECT_EQ(source.UtcNow(), kNetworkTime);

  // Moving the device clock changes nothing; real time moves it.
  clock.SetUtcNow(clock.UtcNow().AddHours(1));
  EXPECT_EQ(source.UtcNow(), kNetworkTime);
  // Ten seconds of real time turn 10:00:00 into 10:00:10, and the hour put on the device clock
  // does not count. The same step takes the slow request past its time limit, which the wait for
  // the warning below relies on.
  Frame(10);
  EXPECT_EQ(source.UtcNow(), kNetworkTime.AddSeconds(10));
  // The slow host's query was not cancelled by the winner: it times out, and
  // its result is ignored.
  ASSERT_TRUE(PumpUntil([&] { return log.Count(LogLevel::Warning) == 1; }));
  EXPECT_EQ(log.Texts(LogLevel::Warning)[0], "NTP request to " + Host(slow) + " timed out.");
  EXPECT_EQ(source.UtcNow(), kNetworkTime.AddSeconds(10));
  // A callback subscribed afterwards runs at once.
  source.SubscribeOnInitFinishedEventInternal([&] { ++loaded; });
  EXPECT_EQ(loaded, 2);
}

// Three hosts failing three times: one line per host and one for the outcome,
// not one per host and attempt, and the attempts back off (2 s, then 4 s).
TEST_F(RealTimeSourceTest, WithoutAnyAnswerThreeAttemptsBackingOffOneLinePerHostThenTheDeviceClock) {
  // Read before the source exists, because the fallback time is counted from here: at the end the
  // source reports this time plus the seconds the frames have added.
  const DateTime deviceStart = clock.UtcNow();
  // Two hosts refuse and one answers with an error, yet together they make one failed attempt. The
  // erroring host is asked once per attempt, so its arrivals show how many attempts were started.
  RealTimeSource source(With({ClosedHost(), ClosedHost(), Host(erroring)}));
  int loaded = 0;
  source.SubscribeOnInitFinishedEventInternal([&] { ++loaded; });
  ASSERT_TRUE(PumpUntil([&] { return source.FailedAttempts() == 1; }));
  EXPECT_EQ(erroringArrivals.load(), 1);
  Frame(1.5);
  EXPECT_EQ(erroringArrivals.load(), 1) << "not asked again at once";
  // 1.5 s and this 0.5 s make up the first wait of 2 s, as 3.5 s and 0.5 s later make up the 4 s.
  // Checking just before and at the limit catches a wait that is too short as well as one that is
  // too long.
  Frame(0.5);
  ASSERT_TRUE(PumpUntil([&] { return source.FailedAttempts() == 2; })) << "the second attempt 2 s after the first";
  EXPECT_EQ(erroringArrivals.load(), 2);
  Frame(3.5);
  EXPECT_EQ(erroringArrivals.load(), 2) << "the next wait is twice as long";
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(source.IsInitialized());
  Frame(0.5);
  ASSERT_TRUE(PumpUntil([&] { return source.FailedAttempts() == 3; })) << "the third 4 s after the second";
  EXPECT_EQ(erroringArrivals.load(), 3);
  // Callers waiting for initialisation are released after the third failure too. loaded was still
  // 0 after the second, so a failed attempt alone does not release them.
  ASSERT_TRUE(PumpUntil([&] { return loaded == 1; }));
  EXPECT_EQ(log.Count(LogLevel::Error), 4u) << "three hosts and the outcome";
  EXPECT_EQ(log.Texts(LogLevel::Error).back(), "Failed to synchronize network time from any NTP server. Using device UTC.");
  EXPECT_TRUE(source.IsInitialized());
  // The device's time when synchronisation began, plus the real time since.
  EXPECT_EQ(source.UtcNow(), deviceStart.AddSeconds(clock.RealSeconds()));
}

TEST_F(RealTimeSourceTest, BadAnswersAreLoggedAndCountAsNoTime) {
  struct Case {
    const char* what;
    // A function and not a string, so that a closed port is picked just before the source uses it
    // and not when the table is built. The message of the refused case stops before the port
    // number, which is not known here.
    std::function<std::string()> host;
    LogLevel level;
    std::string message;
  } cases[] = {
      {"unreadable Date", [&] { return Host(unreadable); }, LogLevel::Error, "Failed to parse Date header: yesterday at noon"},
      {"refused", [&] { return ClosedHost(); }, LogLevel::Error, "Exception during NTP request to http://127.0.0.1:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    RealTimeSource source(With({c.host()}));
    ASSERT_TRUE(PumpUntil([&] { return log.Contains(c.level, c.message); }));
    for (int attempt = 1; attempt <= 3; ++attempt) {
      ASSERT_TRUE(PumpUntil([&] { return source.FailedAttempts() == attempt; }));
      // The waits are 2 s and 4 s, so one step of 4 s covers either. It must come after the failed
      // attempt is seen, or the time would pass before the wait has begun.
      Frame(4.0);  // past the wait before the next attempt
    }
    ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Error, "Using device UTC"); }));
    // The host fails in the same way three times but is logged once, so with the outcome line
    // there are 2 errors and not 4.
    EXPECT_EQ(log.Count(c.level), c.level == LogLevel::Error ? 2u : 1u) << "the host once, and the outcome";
    EXPECT_EQ(source.FailedAttempts(), 3) << "a bad answer is no time";
  }
}

// Offline, no host's name resolves: a normal state of a phone, said once as
// information. (A 70-letter label never resolves, and is refused before any
// query leaves the machine.)
TEST_F(RealTimeSourceTest, OfflineNoHostResolvesAndThatIsSaidOnceAsInformation) {
  const std::string unresolvable = "http://" + std::string(70, 'a') + ".invalid";
  // The second name differs from the first by its last letter, so the single line expected at the
  // end covers two distinct hosts.
  RealTimeSource source(With({unresolvable, unresolvable + "x"}));
  for (int attempt = 1; attempt <= 3; ++attempt) {
    ASSERT_TRUE(PumpUntil([&] { return source.FailedAttempts() == attempt; }));
    Frame(4.0);  // past the wait before the next attempt
  }
  ASSERT_TRUE(PumpUntil([&] { return source.IsInitialized(); }));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Texts(LogLevel::Error).empty() ? "" : log.Texts(LogLevel::Error)[0]);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  // Only the lines that name the fallback are collected, since the log may hold other information.
  // Comparing the whole vector then checks both the wording and that it was said once.
  std::vector<std::string> said;
  for (const std::string& text : log.Texts(LogLevel::Log))
    if (text.find("Using device UTC") != std::string::npos) said.push_back(text);
  EXPECT_EQ(said, (std::vector<std::string>{"No network: the time servers' names do not resolve. Using device UTC."}));
}

TEST_F(RealTimeSourceTest, ASilentHostTimesOutAfterThreeSeconds) {
  RealTimeSource source(With({Host(slow)}));
  // Waiting for the arrival makes sure the request is under way before the clock moves. 2.9 s
  // stays under the limit, and 0.2 s more makes 3.1 s, which is past it.
  ASSERT_TRUE(PumpUntil([&] { return slowArrivals.load() == 1; }));
  Frame(2.9);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "timed out"));
  Frame(0.2);
  ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Warning, "NTP request to " + Host(slow) + " timed out."); }));
}

// A plain http address is raised to https except for the machine itself, and a slash closes the
// URL. The last case begins like the loopback address but is another host, so the check must take
// in the whole host name and not a prefix.
TEST(RealTimeSourceTextTest, HostsAreAskedOverHttpsUnlessLoopback) {
  struct Case {
    const char* host;
    const char* url;
  } cases[] = {{"time.example.org", "https://time.example.org/"},
               {"https://time.example.org", "https://time.example.org/"},
               {"http://time.example.org", "https://time.example.org/"},
               {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
               {"http://localhost:9", "http://localhost:9/"},
               {"http://127.0.0.1.example.org", "https://127.0.0.1.example.org/"}};
  for (const auto& c : cases) EXPECT_EQ(RealTimeSource::UrlOf(c.host), c.url) << c.host;
}

TEST(RealTimeSourceTextTest, HttpDatesParseOrAreRejected) {
  EXPECT_EQ(RealTimeSource::ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"),
            DateTime(1994, 11, 6, 8, 49, 37, DateTimeKind::Utc));
  // A numeric offset is converted, so 10:49:37 at +0200 is 08:49:37 UTC, the same instant as
  // above.
  EXPECT_EQ(RealTimeSource::ParseHttpDate("Sun, 06 Nov 1994 10:49:37 +0200"),
            DateTime(1994, 11, 6, 8, 49, 37, DateTimeKind::Utc));
  // Among the rejected texts are a day the month does not have, an unknown month, an hour of 25, a
  // zone name other than GMT and text after the end, so a date that merely starts well is not
  // enough.
  for (const char* bad : {"", "garbage", "Sun, 31 Feb 2026 08:49:37 GMT", "Sun, 06 Foo 1994 08:49:37 GMT",
                          "Sun, 06 Nov 1994 25:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 PST",
                          "Sun, 06 Nov 1994 08:49:37 GMT trailing"})
    EXPECT_FALSE(RealTimeSource::ParseHttpDate(bad)) << bad;
}

class RealtimeTest : public testing_support::EngineTest {};

TEST_F(RealtimeTest, WithoutHostsTheDeviceClockIsTrustedAtOnce) {
  // No hosts are configured here, so there is no request to wait for and the first call already
  // finds the clock ready.
  EXPECT_TRUE(Realtime::IsInitialized());
  EXPECT_EQ(Realtime::UtcNow(), clock.UtcNow());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

#ifdef BRASSMOOR_DEBUG_TOOLS
TEST_F(RealtimeTest, TheTesterClockFastForwardsAndResets) {
  // Set before Source is asked for, because the kind of source handed out depends on it: the test
  // below leaves it out and gets no cheat source.
  AccessProcess::SetTrustedUser(true);
  auto* cheat = dynamic_cast<CheatTimeSource*>(&Realtime::Source());
  ASSERT_NE(cheat, nullptr);
  DateTime before = Realtime::UtcNow();
  cheat->FastForward(TimeSpan::FromDays(1));
  // An exact comparison works because no frame runs between the two readings, so the clock itself
  // stands still.
  EXPECT_EQ(Realtime::UtcNow(), before.AddDays(1));
  cheat->Reset();
  EXPECT_EQ(Realtime::UtcNow(), before);
}
#endif

TEST_F(RealtimeTest, ThePlayersClockIsTheRealOne) {
  // dynamic_cast on a pointer gives null when the object is of another type, so null means that
  // the tester clock is not in use.
  EXPECT_EQ(dynamic_cast<CheatTimeSource*>(&Realtime::Source()), nullptr);
}

}  // namespace
