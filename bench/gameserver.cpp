// How close the game server comes to its own database. For each backend
// (SQLite and, when PostgreSQL can run here, a throw-away PostgreSQL), each
// request kind and 1, 16 and 64 concurrent connections, one line gives:
//   server_rps   requests per second answered over loopback by a server in a child process
//   raw_rps      the same statements the request runs (through the repository, no HTTP,
//                JSON or tokens), on the same database in the same run, by as many
//                threads as the server runs requests at once: one per connection, up to
//                its request workers; a signed-in kind's session check travels with its
//                first statement, as the server sends it
//   ratio        server_rps / raw_rps
//   p99_ms       the 99th percentile of one request's time, seen by the clients
//   fewest       the fewest answers any one client got (0: a client starved)
//   server_cpu_us  CPU time the server process spent per answered request, all its
//                threads together
//   raw_cpu_us   CPU time the raw side's threads spent per call
// The CPU figures move far less with the machine's load than the rates do, so
// they compare two builds best. On PostgreSQL neither holds the database
// server's own work, which runs in its processes.
// The two sides take turns in short slices, so a change in the machine's load
// from other programs falls on both alike. Each client is a bare loopback
// connection, kept alive, with one request in flight at a time, as the game's
// client sends them: a general HTTP client library cost as much as the server.
// The kinds: SignIn (device sign-in of a new device), Write10 (one write of 10
// objects), Read10 (one read of 10 objects), LeaderboardPage (20 player-data
// entries of a board of 1000).
// RefusedRead100 times the first read of 100 objects past the answer limit on
// a new account (first_ms), then the same read (again_ms): both are refused
// before any value leaves the database.
// Two floors of the HTTP side alone, per number of connections:
//   ServerTime   the server's time, which needs no credential and no database and
//                is answered on the network thread that read it
//   Version      the server's version, checked against the server key and handed
//                to a request worker like every call that needs the database, so
//                its rate is the most any request kind can reach over HTTP on this
//                machine at that moment
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <signal.h>
#include <time.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/log/Log.h"
#include "gameserver/GameServer.h"
#include "gameserver/storage/Repository.h"
#include "gameserver/testing/PostgresCluster.h"
#include "gameserver/testing/RawConnection.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using gameserver::testing::RawConnection;
using gameserver::testing::RawReply;

enum Backend { kSqlite, kPostgres };
const char* BackendName(Backend backend) { return backend == kSqlite ? "SQLite" : "PostgreSQL"; }
constexpr int kPoolSize = 16;  // the server's request workers and database connections, and the raw side's
// Each side runs this long in all, in kSlices turns: long enough for every client of a slow kind to get answers.
constexpr auto kRunTime = std::chrono::milliseconds(2000);
constexpr int kSlices = 4;
constexpr int kRankedPlayers = 1000;
const gameserver::LeaderboardDefinition kBoard{"weekly", true, gameserver::ScoreOperator::Best, "Weekly"};

std::string Basic(const std::string& key) {
  std::string plain = key + ":";
  std::string out(4 * ((plain.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()));
  out.resize(static_cast<size_t>(n));
  return "Basic " + out;
}

// A server in a child process, on its own data folder and database.
struct ServerChild {
  pid_t pid = -1;
  int port = 0;
  gameserver::Settings settings;

  ServerChild(Backend backend, std::string& whyNot) {
    char pattern[] = "/tmp/brassmoor-bench-XXXXXX";
    settings.port = 0;
    settings.dataDir = ::mkdtemp(pattern);
    settings.workers = kPoolSize;
    settings.databasePool = kPoolSize;
    settings.leaderboards = {kBoard};
    if (backend == kPostgres) {
      auto* cluster = gameserver::testing::PostgresCluster::Shared(&whyNot);
      if (!cluster) return;
      settings.database = cluster->NewDatabase();
    }
    settings.ResolveDataFolder([](const std::string&) { return std::nullopt; });
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a benchmark that dies takes its server with it
      ::close(fds[0]);
      // The server's own account of a failed request (a database error) goes to standard error.
      engine::Log::SetConsoleEnabled(true);
      engine::Log::SetConsoleLevel(engine::LogLevel::Error);
      gameserver::GameServer server(settings);
      server.Start();
      int p = server.Port();
      (void)!::write(fds[1], &p, sizeof p);
      ::pause();  // until killed
      ::_exit(0);
    }
    ::close(fds[1]);
    if (::read(fds[0], &port, sizeof port) != sizeof port) whyNot = "the server child did not start";
    ::close(fds[0]);
  }
  ~ServerChild() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(settings.dataDir, ec);
  }
};

// The raw side: the repository on the same database, opened by this process.
struct Direct {
  explicit Direct(const gameserver::Settings& s)
      : pool(s.UsesPostgres() ? gameserver::OpenPostgres(s.DatabaseTarget()) : gameserver::OpenSqlite(s.DatabaseTarget()),
             kPoolSize),
        repository(pool) {}
  gameserver::ConnectionPool pool;
  gameserver::Repository repository;
};

struct Target {
  std::unique_ptr<ServerChild> server;
  std::unique_ptr<Direct> direct;
};

// Both servers start before any other thread exists: forking a process that
// has other threads could copy a held lock into the child.
std::map<Backend, Target>& Targets() {
  static std::map<Backend, Target> targets;
  return targets;
}
std::map<Backend, std::string>& Skipped() {
  static std::map<Backend, std::string> skipped;
  return skipped;
}

std::atomic<int64_t> counter{0};
std::string Unique(const std::string& prefix) { return prefix + std::to_string(::getpid()) + "-" + std::to_string(counter++); }

struct LoadResult {
  double perSecond = 0;
  double p99Ms = 0;
  int64_t fewest = 0;
  int64_t calls = 0;
  double cpuSeconds = 0;  // of the threads that made the calls
};

double CpuSeconds(clockid_t clock) {
  timespec t{};
  ::clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU time of a whole process so far (the server child's).
double ProcessCpuSeconds(pid_t pid) {
  clockid_t clock;
  return ::clock_getcpuclockid(pid, &clock) == 0 ? CpuSeconds(clock) : 0;
}

// Microseconds of CPU per call, 0 when nothing was answered.
double PerCallUs(double cpuSeconds, int64_t calls) { return calls > 0 ? cpuSeconds * 1e6 / static_cast<double>(calls) : 0; }

// One side's load, gathered over its slices.
class Load {
 public:
  explicit Load(std::vector<std::function<bool()>> steps) : steps_(std::move(steps)), latencies_(steps_.size()) {}

  // Runs one step per client thread again and again for `length`.
  void Run(Clock::duration length) {
    const auto start = Clock::now(), end = start + length;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < steps_.size(); ++i)
      threads.emplace_back([&, i] {
        const double cpuStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        while (Clock::now() < end) {
          auto before = Clock::now();
          if (!steps_[i]()) failed_ = true;
          latencies_[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        }
        const double used = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
        std::lock_guard lock(cpuMutex_);
        cpuSeconds_ += used;
      });
    for (auto& t : threads) t.join();
    seconds_ += std::chrono::duration<double>(Clock::now() - start).count();
  }

  LoadResult Result() const {
    std::vector<double> all;
    LoadResult result;
    result.fewest = std::numeric_limits<int64_t>::max();
    for (const auto& l : latencies_) {
      all.insert(all.end(), l.begin(), l.end());
      result.fewest = std::min<int64_t>(result.fewest, static_cast<int64_t>(l.size()));
    }
    std::sort(all.begin(), all.end());
    result.calls = static_cast<int64_t>(all.size());
    result.cpuSeconds = cpuSeconds_;
    result.perSecond = failed_ ? 0 : static_cast<double>(all.size()) / seconds_;
    if (!all.empty()) result.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    return result;
  }

 private:
  std::vector<std::function<bool()>> steps_;
  std::vector<std::vector<double>> latencies_;
  std::atomic<bool> failed_{false};
  double seconds_ = 0;
  std::mutex cpuMutex_;
  double cpuSeconds_ = 0;
};

std::shared_ptr<RawConnection> NewClient(const ServerChild& s) { return std::make_shared<RawConnection>(s.port); }

// A request's text; `headers` are whole lines, each ending in CRLF.
std::string RequestText(std::string_view method, std::string_view target, std::string_view headers,
                        std::string_view body = {}) {
  std::string text;
  text.append(method).append(" ").append(target).append(" HTTP/1.1\r\nHost: 127.0.0.1\r\n").append(headers);
  if (!body.empty()) text.append("Content-Type: application/json\r\nContent-Length: ").append(std::to_string(body.size())).append("\r\n");
  return text.append("\r\n").append(body);
}

// The first failed request of a benchmark: its HTTP status and answer, or that nothing came back.
std::mutex failureMutex;
std::string firstFailure;

void NoteFailure(std::string text) {
  std::lock_guard lock(failureMutex);
  if (firstFailure.empty()) firstFailure = std::move(text);
}

bool Ok(const RawReply& r) {
  if (r.status == 200) return true;
  NoteFailure(r.status ? "a request failed with HTTP " + std::to_string(r.status) + ": " + r.body.substr(0, 300)
                       : std::string("a request got no answer"));
  return false;
}

std::string FailureText() {
  std::lock_guard lock(failureMutex);
  return std::exchange(firstFailure, {});
}

std::string SignIn(RawConnection& client, const ServerChild& s, const std::string& device) {
  auto r = client.Exchange(RequestText("POST", "/v2/account/authenticate/device?utc_offset=0&",
                                       "Authorization: " + Basic(s.settings.serverKey) + "\r\n", json{{"id", device}}.dump()));
  if (!Ok(r)) return {};
  json session = json::parse(r.body, nullptr, false);
  std::string token = session.is_object() && session["token"].is_string() ? session["token"].get<std::string>() : "";
  if (token.empty()) NoteFailure("a sign-in answered without a token: " + r.body.substr(0, 300));
  return token;
}

std::vector<gameserver::ObjectWrite> TenObjects() {
  std::vector<gameserver::ObjectWrite> out;
  for (int i = 0; i < 10; ++i) out.push_back({"PlayerData", "Record" + std::to_string(i), std::string(300, 'v'), std::nullopt});
  return out;
}

std::string TenObjectsBody() {
  json objects = json::array();
  for (const auto& o : TenObjects()) objects.push_back({{"collection", o.collection}, {"key", o.key}, {"value", o.value}});
  return json{{"objects", objects}}.dump();
}

std::string TenIdsBody() {
  json ids = json::array();
  for (const auto& o : TenObjects()) ids.push_back({{"collection", o.collection}, {"key", o.key}});
  return json{{"object_ids", ids}}.dump();
}

// One request kind: how a client does it over HTTP, and the statements it runs done directly.
struct Kind {
  const char* name;
  std::function<bool()> (*overHttp)(const ServerChild&);
  std::function<bool()> (*direct)(gameserver::Repository&);
};

// A client of its own with its own account; `request` does one call with the
// account's authorisation header line.
template <class Request>
std::function<bool()> SignedInClient(const ServerChild& s, Request request) {
  std::shared_ptr<RawConnection> client = NewClient(s);
  const std::string bearer = "Authorization: Bearer " + SignIn(*client, s, Unique("bench-client-")) + "\r\n";
  request(*client, bearer);  // the first call sets up what the others find (objects to read)
  return [client, bearer, request]() mutable { return request(*client, bearer); };
}

const Kind kKinds[] = {
    {"SignIn",
     [](const ServerChild& s) -> std::function<bool()> {
       std::shared_ptr<RawConnection> client = NewClient(s);
       return [client, &s] { return !SignIn(*client, s, Unique("bench-device-")).empty(); };
     },
     [](gameserver::Repository& r) -> std::function<bool()> {
       return [&r] {
         return r.SignIn({"device", Unique("raw-device-")}, true, {},
                         gameserver::AccountDocument{"client_attributes", R"({"platform":{},"version":{}})"})
             .has_value();
       };
     }},
    {"Write10",
     [](const ServerChild& s) {
       return SignedInClient(s, [body = TenObjectsBody()](RawConnection& c, const std::string& bearer) {
         return Ok(c.Exchange(RequestText("PUT", "/v2/storage", bearer, body)));
       });
     },
     [](gameserver::Repository& r) -> std::function<bool()> {
       std::string user = r.SignIn({"device", Unique("raw-writer-")}, true)->accountId;
       return [&r, user, objects = TenObjects()] {
         gameserver::DeferredSessionCheck session(r, user, 0);
         return r.WriteObjects(user, objects) && session.Holds();
       };
     }},
    {"Read10",
     [](const ServerChild& s) {
       return SignedInClient(s, [write = TenObjectsBody(), read = TenIdsBody(), written = false](
                                    RawConnection& c, const std::string& bearer) mutable {
         if (!written) written = Ok(c.Exchange(RequestText("PUT", "/v2/storage", bearer, write)));
         return Ok(c.Exchange(RequestText("POST", "/v2/storage", bearer, read)));
       });
     },
     [](gameserver::Repository& r) -> std::function<bool()> {
       std::string user = r.SignIn({"device", Unique("raw-reader-")}, true)->accountId;
       r.WriteObjects(user, TenObjects());
       std::vector<gameserver::ObjectId> ids;
       for (const auto& o : TenObjects()) ids.push_back({user, o.collection, o.key});
       return [&r, user, ids] {
         gameserver::DeferredSessionCheck session(r, user, 0);
         return r.ReadObjects(ids, INT64_MAX)->size() == 10 && session.Holds();
       };
     }},
    {"LeaderboardPage",
     [](const ServerChild& s) {
       return SignedInClient(s, [](RawConnection& c, const std::string& bearer) {
         return Ok(c.Exchange(RequestText("GET", "/v2/leaderboard/player_data/weekly?sort_order=desc&limit=20&offset=0&", bearer)));
       });
     },
     [](gameserver::Repository& r) -> std::function<bool()> {
       std::string user = r.SignIn({"device", Unique("raw-ranked-")}, true)->accountId;
       return [&r, user] {
         gameserver::DeferredSessionCheck session(r, user, 0);
         return r.ListScores(kBoard, 20, 0, false).records.size() == 20 && session.Holds();
       };
     }},
};

void Compare(benchmark::State& state, Backend backend, const Kind* kind, int connections) {
  auto found = Targets().find(backend);
  if (found == Targets().end()) {
    state.SkipWithError((std::string(BackendName(backend)) + " unavailable: " + Skipped()[backend]).c_str());
    return;
  }
  Target& target = found->second;
  LoadResult server, raw;
  double serverCpu = 0;
  FailureText();  // a failure of an earlier benchmark is not this one's
  for (auto _ : state) {
    // The server runs at most kPoolSize requests at once whatever the number
    // of connections; so many statement streams are what it asks of the database.
    std::vector<std::function<bool()>> httpSteps, directSteps;
    for (int i = 0; i < connections; ++i) httpSteps.push_back(kind->overHttp(*target.server));
    for (int i = 0; i < std::min(connections, kPoolSize); ++i) directSteps.push_back(kind->direct(target.direct->repository));
    Load overHttp(std::move(httpSteps)), direct(std::move(directSteps));
    for (int slice = 0; slice < kSlices; ++slice) {
      const double cpuBefore = ProcessCpuSeconds(target.server->pid);
      overHttp.Run(kRunTime / kSlices);
      serverCpu += ProcessCpuSeconds(target.server->pid) - cpuBefore;
      direct.Run(kRunTime / kSlices);
    }
    server = overHttp.Result();
    raw = direct.Result();
  }
  if (server.perSecond == 0) {
    const std::string failure = FailureText();
    state.SkipWithError((failure.empty() ? std::string("no request was answered") : failure).c_str());
  }
  state.counters["server_rps"] = server.perSecond;
  state.counters["raw_rps"] = raw.perSecond;
  state.counters["ratio"] = raw.perSecond > 0 ? server.perSecond / raw.perSecond : 0;
  state.counters["p99_ms"] = server.p99Ms;
  state.counters["fewest"] = static_cast<double>(server.fewest);
  state.counters["server_cpu_us"] = PerCallUs(serverCpu, server.calls);
  state.counters["raw_cpu_us"] = PerCallUs(raw.cpuSeconds, raw.calls);
}

// One call again and again on each connection, with no database behind it.
void Floor(benchmark::State& state, int connections, std::string (*request)(const ServerChild&)) {
  auto found = Targets().find(kSqlite);
  if (found == Targets().end()) return state.SkipWithError("the server did not start");
  const ServerChild& server = *found->second.server;
  LoadResult result;
  double serverCpu = 0;
  FailureText();
  for (auto _ : state) {
    std::vector<std::function<bool()>> steps;
    for (int i = 0; i < connections; ++i)
      steps.push_back([client = NewClient(server), text = request(server)] { return Ok(client->Exchange(text)); });
    Load overHttp(std::move(steps));
    const double cpuBefore = ProcessCpuSeconds(server.pid);
    overHttp.Run(kRunTime);
    serverCpu = ProcessCpuSeconds(server.pid) - cpuBefore;
    result = overHttp.Result();
  }
  if (result.perSecond == 0) state.SkipWithError(FailureText().c_str());
  state.counters["server_rps"] = result.perSecond;
  state.counters["p99_ms"] = result.p99Ms;
  state.counters["fewest"] = static_cast<double>(result.fewest);
  state.counters["server_cpu_us"] = PerCallUs(serverCpu, result.calls);
}

std::string ServerTimeRequest(const ServerChild&) { return RequestText("GET", "/v2/server_time", ""); }
std::string VersionRequest(const ServerChild& s) {
  return RequestText("GET", "/v2/version", "Authorization: " + Basic(s.settings.serverKey) + "\r\n");
}

// The first read of a hundred objects past the answer limit on a new account,
// then the same read again: both refused (code 8) before any value leaves the
// database, in first_ms and again_ms.
void RefusedRead(benchmark::State& state, Backend backend) {
  auto found = Targets().find(backend);
  if (found == Targets().end()) return state.SkipWithError((std::string(BackendName(backend)) + " unavailable").c_str());
  const ServerChild& s = *found->second.server;
  RawConnection client(s.port);
  const std::string bearer = "Authorization: Bearer " + SignIn(client, s, Unique("bench-refused-")) + "\r\n";
  json ids = json::array();
  for (int i = 0; i < 100; ++i) {
    const std::string key = "Large" + std::to_string(i);
    const json object{{"collection", "PlayerData"}, {"key", key}, {"value", std::string(50000, 'v')}};
    if (!Ok(client.Exchange(RequestText("PUT", "/v2/storage", bearer, json{{"objects", {object}}}.dump()))))
      return state.SkipWithError(FailureText().c_str());
    ids.push_back({{"collection", "PlayerData"}, {"key", key}});
  }
  const std::string read = RequestText("POST", "/v2/storage", bearer, json{{"object_ids", ids}}.dump());
  for (auto _ : state) {
    for (const char* counter : {"first_ms", "again_ms"}) {
      const auto start = Clock::now();
      const RawReply r = client.Exchange(read, std::chrono::seconds(60));
      state.counters[counter] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (r.status != 429) return state.SkipWithError(("answered " + std::to_string(r.status)).c_str());
    }
  }
}

void FillLeaderboard(gameserver::Repository& r) {
  for (int i = 0; i < kRankedPlayers; ++i)
    r.WriteScore(kBoard, r.SignIn({"device", "bench-ranked-" + std::to_string(i)}, true)->accountId, (i * 7919) % 5000);
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  for (Backend backend : {kSqlite, kPostgres}) {
    std::string why;
    auto child = std::make_unique<ServerChild>(backend, why);
    if (child->port > 0) Targets()[backend].server = std::move(child);
    else Skipped()[backend] = why.empty() ? "could not start" : why;
  }
  for (auto& [backend, target] : Targets()) {
    target.direct = std::make_unique<Direct>(target.server->settings);
    FillLeaderboard(target.direct->repository);
  }
  for (auto& [backend, why] : Skipped())
    std::fprintf(stderr, "%s benchmarks skipped: %s\n", BackendName(backend), why.c_str());
  for (Backend backend : {kSqlite, kPostgres})
    for (const Kind& kind : kKinds)
      for (int connections : {1, 16, 64}) {
        std::string name = std::string(kind.name) + (backend == kSqlite ? "/Sqlite/" : "/Postgres/") +
                           std::to_string(connections);
        benchmark::RegisterBenchmark(name.c_str(), Compare, backend, &kind, connections)->Iterations(1)->UseRealTime();
      }
  for (Backend backend : {kSqlite, kPostgres})
    benchmark::RegisterBenchmark(backend == kSqlite ? "RefusedRead100/Sqlite" : "RefusedRead100/Postgres", RefusedRead,
                                 backend)
        ->Iterations(1)
        ->UseRealTime();
  for (auto [name, request] : {std::pair{"ServerTime/", &ServerTimeRequest}, std::pair{"Version/", &VersionRequest}})
    for (int connections : {1, 16, 64})
      benchmark::RegisterBenchmark((name + std::to_string(connections)).c_str(), Floor, connections, request)
          ->Iterations(1)
          ->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
