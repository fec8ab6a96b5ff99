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
// The two sides take turns in short slices, so a change in the machine's load
// from other programs falls on both alike.
// The kinds: SignIn (device sign-in of a new device), Write10 (one write of 10
// objects), Read10 (one read of 10 objects), LeaderboardPage (20 player-data
// entries of a board of 1000).
// ServerTime/<connections> is the floor of the HTTP side alone: the server's
// time, which needs no credential and no database, so its rate is the most any
// request kind can reach over HTTP on this machine at that moment.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <signal.h>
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

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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
};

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
        while (Clock::now() < end) {
          auto before = Clock::now();
          if (!steps_[i]()) failed_ = true;
          latencies_[i].push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        }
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
    result.perSecond = failed_ ? 0 : static_cast<double>(all.size()) / seconds_;
    if (!all.empty()) result.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    return result;
  }

 private:
  std::vector<std::function<bool()>> steps_;
  std::vector<std::vector<double>> latencies_;
  std::atomic<bool> failed_{false};
  double seconds_ = 0;
};

std::unique_ptr<httplib::Client> NewClient(const ServerChild& s) {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", s.port);
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  return client;
}

// The first failed request of a benchmark: its HTTP status and answer, or the client's error when nothing came back.
std::mutex failureMutex;
std::string firstFailure;

void NoteFailure(std::string text) {
  std::lock_guard lock(failureMutex);
  if (firstFailure.empty()) firstFailure = std::move(text);
}

bool Ok(const httplib::Result& r) {
  if (r && r->status == 200) return true;
  NoteFailure(r ? "a request failed with HTTP " + std::to_string(r->status) + ": " + r->body.substr(0, 300)
                : "a request got no answer: " + httplib::to_string(r.error()));
  return false;
}

std::string FailureText() {
  std::lock_guard lock(failureMutex);
  return std::exchange(firstFailure, {});
}

std::string SignIn(httplib::Client& client, const ServerChild& s, const std::string& device) {
  auto r = client.Post("/v2/account/authenticate/device?utc_offset=0&", {{"Authorization", Basic(s.settings.serverKey)}},
                       json{{"id", device}}.dump(), "");
  if (!Ok(r)) return {};
  json session = json::parse(r->body, nullptr, false);
  std::string token = session.is_object() && session["token"].is_string() ? session["token"].get<std::string>() : "";
  if (token.empty()) NoteFailure("a sign-in answered without a token: " + r->body.substr(0, 300));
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

// A client of its own with its own account; `request` does one call with the account's bearer header.
template <class Request>
std::function<bool()> SignedInClient(const ServerChild& s, Request request) {
  std::shared_ptr<httplib::Client> client = NewClient(s);
  std::string token = SignIn(*client, s, Unique("bench-client-"));
  auto headers = std::make_shared<httplib::Headers>(httplib::Headers{{"Authorization", "Bearer " + token}});
  request(*client, *headers);  // the first call sets up what the others find (objects to read)
  return [client, headers, request]() mutable { return request(*client, *headers); };
}

const Kind kKinds[] = {
    {"SignIn",
     [](const ServerChild& s) -> std::function<bool()> {
       std::shared_ptr<httplib::Client> client = NewClient(s);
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
       return SignedInClient(s, [body = TenObjectsBody()](httplib::Client& c, const httplib::Headers& h) {
         return Ok(c.Put("/v2/storage", h, body, ""));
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
                                    httplib::Client& c, const httplib::Headers& h) mutable {
         if (!written) written = Ok(c.Put("/v2/storage", h, write, ""));
         return Ok(c.Post("/v2/storage", h, read, ""));
       });
     },
     [](gameserver::Repository& r) -> std::function<bool()> {
       std::string user = r.SignIn({"device", Unique("raw-reader-")}, true)->accountId;
       r.WriteObjects(user, TenObjects());
       std::vector<gameserver::ObjectId> ids;
       for (const auto& o : TenObjects()) ids.push_back({user, o.collection, o.key});
       return [&r, user, ids] {
         gameserver::DeferredSessionCheck session(r, user, 0);
         return r.ReadObjects(ids).size() == 10 && session.Holds();
       };
     }},
    {"LeaderboardPage",
     [](const ServerChild& s) {
       return SignedInClient(s, [](httplib::Client& c, const httplib::Headers& h) {
         return Ok(c.Get("/v2/leaderboard/player_data/weekly?sort_order=desc&limit=20&offset=0&", h));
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
  FailureText();  // a failure of an earlier benchmark is not this one's
  for (auto _ : state) {
    // The server runs at most kPoolSize requests at once whatever the number
    // of connections; so many statement streams are what it asks of the database.
    std::vector<std::function<bool()>> httpSteps, directSteps;
    for (int i = 0; i < connections; ++i) httpSteps.push_back(kind->overHttp(*target.server));
    for (int i = 0; i < std::min(connections, kPoolSize); ++i) directSteps.push_back(kind->direct(target.direct->repository));
    Load overHttp(std::move(httpSteps)), direct(std::move(directSteps));
    for (int slice = 0; slice < kSlices; ++slice) {
      overHttp.Run(kRunTime / kSlices);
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
}

void ServerTime(benchmark::State& state, int connections) {
  auto found = Targets().find(kSqlite);
  if (found == Targets().end()) return state.SkipWithError("the server did not start");
  LoadResult result;
  for (auto _ : state) {
    std::vector<std::function<bool()>> steps;
    for (int i = 0; i < connections; ++i)
      steps.push_back([client = std::shared_ptr<httplib::Client>(NewClient(*found->second.server))] {
        return Ok(client->Get("/v2/server_time"));
      });
    Load overHttp(std::move(steps));
    overHttp.Run(kRunTime);
    result = overHttp.Result();
  }
  state.counters["server_rps"] = result.perSecond;
  state.counters["p99_ms"] = result.p99Ms;
  state.counters["fewest"] = static_cast<double>(result.fewest);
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
  for (int connections : {1, 16, 64})
    benchmark::RegisterBenchmark(("ServerTime/" + std::to_string(connections)).c_str(), ServerTime, connections)
        ->Iterations(1)
        ->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
