// Requests per second the game server answers on loopback, from a second
// process, beside the raw insert and select rate of the same database on the
// same machine: how close the server comes to its storage.
//
//   SignIn          device sign-in of a new device (an account created per request)
//   StorageWrite10  one write of 10 objects without versions
//   LeaderboardPage a page of 20 player-data entries of a board of 1000
//   RawInsert       one INSERT of a row, committed on its own
//   RawSelect       one SELECT of a row by its key
// each on SQLite and, when PostgreSQL can run here, on a throw-away PostgreSQL.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "gameserver/GameServer.h"
#include "gameserver/storage/Database.h"
#include "gameserver/testing/PostgresCluster.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

enum Backend { kSqlite = 0, kPostgres = 1 };
constexpr int kThreads = 8;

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
  std::string serverKey;
  std::string databaseUrl;  // what the raw benchmarks open
  std::string folder;

  ServerChild(Backend backend, std::string& whyNot) {
    char pattern[] = "/tmp/brassmoor-bench-XXXXXX";
    folder = ::mkdtemp(pattern);
    gameserver::Settings settings;
    settings.port = 0;
    settings.dataDir = folder;
    settings.workers = 16;
    settings.databasePool = 16;
    settings.leaderboards = {{"weekly", true, gameserver::ScoreOperator::Best, "Weekly"}};
    if (backend == kPostgres) {
      auto* cluster = gameserver::testing::PostgresCluster::Shared(&whyNot);
      if (!cluster) return;
      settings.database = cluster->NewDatabase();
    }
    settings.ResolveDataFolder([](const std::string&) { return std::nullopt; });
    serverKey = settings.serverKey;
    databaseUrl = settings.DatabaseTarget();
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      engine::Log::SetConsoleEnabled(false);
      gameserver::GameServer server(settings);
      server.Start();
      int p = server.Port();
      (void)!::write(fds[1], &p, sizeof p);
      ::pause();  // until SIGTERM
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
    fs::remove_all(folder, ec);
  }
};

// Both servers start, and the leaderboard fills, before any benchmark thread
// exists: forking a process that has other threads could copy a held lock.
struct World {
  std::map<Backend, std::unique_ptr<ServerChild>> servers;
  std::map<Backend, std::string> skipped;
  void Start(Backend b) {
    std::string why;
    auto child = std::make_unique<ServerChild>(b, why);
    if (child->port > 0) servers[b] = std::move(child);
    else skipped[b] = why.empty() ? "could not start" : why;
  }
};
World& TheWorld() {
  static World world;
  return world;
}

ServerChild* ServerOrSkip(benchmark::State& state) {
  auto backend = static_cast<Backend>(state.range(0));
  auto& world = TheWorld();
  auto it = world.servers.find(backend);
  if (it != world.servers.end()) return it->second.get();
  state.SkipWithError(("PostgreSQL unavailable: " + world.skipped[backend]).c_str());
  return nullptr;
}

std::string SignIn(httplib::Client& client, const ServerChild& s, const std::string& device) {
  auto r = client.Post("/v2/account/authenticate/device?utc_offset=0&", {{"Authorization", Basic(s.serverKey)}},
                       json{{"id", device}}.dump(), "");
  if (!r || r->status != 200) return {};
  return json::parse(r->body)["token"];
}

std::atomic<int64_t> deviceCounter{0};

void SignInNewDevice(benchmark::State& state) {
  ServerChild* s = ServerOrSkip(state);
  if (!s) return;
  httplib::Client client("127.0.0.1", s->port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  for (auto _ : state) {
    std::string device = "bench-device-" + std::to_string(getpid()) + "-" + std::to_string(deviceCounter++);
    if (SignIn(client, *s, device).empty()) state.SkipWithError("sign-in failed");
  }
  state.SetItemsProcessed(state.iterations());
}

void StorageWrite10(benchmark::State& state) {
  ServerChild* s = ServerOrSkip(state);
  if (!s) return;
  httplib::Client client("127.0.0.1", s->port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  std::string token = SignIn(client, *s, "bench-writer-" + std::to_string(state.thread_index()) + "-" + std::to_string(deviceCounter++));
  json objects = json::array();
  for (int i = 0; i < 10; ++i)
    objects.push_back({{"collection", "PlayerData"}, {"key", "Record" + std::to_string(i)},
                       {"value", std::string(300, 'v')}});
  const std::string body = json{{"objects", objects}}.dump();
  for (auto _ : state) {
    auto r = client.Put("/v2/storage", {{"Authorization", "Bearer " + token}}, body, "");
    if (!r || r->status != 200) state.SkipWithError("write failed");
  }
  state.SetItemsProcessed(state.iterations());
}

constexpr int kRankedPlayers = 1000;

void FillLeaderboard(const ServerChild& s) {
  httplib::Client client("127.0.0.1", s.port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  for (int i = 0; i < kRankedPlayers; ++i) {
    std::string t = SignIn(client, s, "bench-ranked-" + std::to_string(i));
    client.Post("/v2/leaderboard/record/write", {{"Authorization", "Bearer " + t}},
                json{{"leaderboard_id", "weekly"}, {"score", (i * 7919) % 5000}}.dump(), "");
  }
}

void LeaderboardPage(benchmark::State& state) {
  ServerChild* s = ServerOrSkip(state);
  if (!s) return;
  httplib::Client client("127.0.0.1", s->port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  std::string token = SignIn(client, *s, "bench-ranked-0");
  for (auto _ : state) {
    auto r = client.Get("/v2/leaderboard/player_data/weekly?sort_order=desc&limit=20&offset=0&",
                        {{"Authorization", "Bearer " + token}});
    if (!r || r->status != 200) state.SkipWithError("list failed");
  }
  state.SetItemsProcessed(state.iterations());
}

std::unique_ptr<gameserver::Connection> RawConnection(const ServerChild& s, Backend b) {
  auto db = b == kPostgres ? gameserver::OpenPostgres(s.databaseUrl) : gameserver::OpenSqlite(s.databaseUrl);
  return db->Open();
}

// Made once, before the threads: concurrent CREATE TABLE races in PostgreSQL's catalogue.
void CreateRawTable(const ServerChild& s, Backend b) {
  RawConnection(s, b)->Exec("CREATE TABLE IF NOT EXISTS bench_rows (id TEXT PRIMARY KEY, value TEXT NOT NULL)");
  RawConnection(s, b)->Exec("INSERT INTO bench_rows (id, value) VALUES ('probe', 'v') ON CONFLICT (id) DO NOTHING");
}

void RawInsert(benchmark::State& state) {
  ServerChild* s = ServerOrSkip(state);
  if (!s) return;
  auto c = RawConnection(*s, static_cast<Backend>(state.range(0)));
  for (auto _ : state)
    c->Exec("INSERT INTO bench_rows (id, value) VALUES ($1, $2)",
            {"row-" + std::to_string(getpid()) + "-" + std::to_string(deviceCounter++), std::string(300, 'v')});
  state.SetItemsProcessed(state.iterations());
}

void RawSelect(benchmark::State& state) {
  ServerChild* s = ServerOrSkip(state);
  if (!s) return;
  auto c = RawConnection(*s, static_cast<Backend>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(c->Exec("SELECT value FROM bench_rows WHERE id = $1", {std::string("probe")}));
  state.SetItemsProcessed(state.iterations());
}

void Backends(benchmark::internal::Benchmark* b) {
  b->ArgName("postgres")->Arg(kSqlite)->Arg(kPostgres)->Threads(kThreads)->UseRealTime();
}

BENCHMARK(SignInNewDevice)->Apply(Backends);
BENCHMARK(StorageWrite10)->Apply(Backends);
BENCHMARK(LeaderboardPage)->Apply(Backends);
BENCHMARK(RawInsert)->Apply(Backends);
BENCHMARK(RawSelect)->Apply(Backends);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleEnabled(false);
  benchmark::Initialize(&argc, argv);
  auto& world = TheWorld();
  world.Start(kSqlite);
  world.Start(kPostgres);
  for (auto& [backend, server] : world.servers) {
    FillLeaderboard(*server);
    CreateRawTable(*server, backend);
  }
  for (auto& [backend, why] : world.skipped) std::fprintf(stderr, "PostgreSQL benchmarks skipped: %s\n", why.c_str());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
