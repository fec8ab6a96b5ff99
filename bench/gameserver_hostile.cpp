// The game server program under a hostile client on loopback. One
// brassmoor-server (SQLite, settings at their defaults, a throw-away home) runs
// in a child process for the whole run:
//   OversizedRequests  the server's resident memory before (start_mb) and at its
//                      peak (peak_mb, the kernel's high-water mark) after a
//                      300 MB chunked upload before authentication and a header
//                      of 100,000 lines, each streamed until the server answers
//                      with its status (upload_status 413, lines_status 431); it
//                      runs first, before a thousand connections have held buffers
//   SlowAndIdle        one normal client's request times (p50_ms, p99_ms, max_ms)
//                      for the server's time while 1,000 idle connections stay
//                      open and 100 more each drip one header byte between its
//                      requests, never ending their headers; `answered` counts
//                      the normal client's answers (all of them, or service stopped)
//   SlowBodies         a normal client's sign-ins and storage writes (p99_ms,
//                      errors) beside 64 connections of eight other addresses
//                      that each announce a body of 16 KiB (the most a body
//                      without a session may hold) and send one byte of it
//                      between the normal client's requests
//   UnreadAnswers      one account holds 100 objects of about 1 MiB; four
//                      clients each ask for all of them in one read and never
//                      read the answer (status: what they were answered); the
//                      server's peak (peak_mb) and its memory while they wait
//                      (held_mb) and after they have gone (after_mb)
//   ManyUnreadAnswers  96 clients of 16 addresses each ask for the same three
//                      objects of 1 MB in one read and do not read the answer
//                      until every one has begun to arrive; the server's memory
//                      then (held_mb), how many were answered 503 for want of
//                      room (busy), its peak (peak_mb) and its memory 10 s after
//                      they have all read and gone (after_mb)
//   IdleFlood          a newcomer's status and time to its answer (newcomer_ms)
//                      beside 10,000 idle connections from eight other addresses
//   PasswordFlood      the owner's e-mail sign-ins (owner_p50_ms, owner_max_ms,
//                      owner_errors) while 300 connections of another address
//                      send wrong passwords for the owner's address as fast as
//                      they are answered (flood_tries)
// The bounds the program is meant to keep: peak_mb under 64 after the first
// row and under 256 after all, after_mb under 64; p99_ms at most 50 with no errors; the newcomer
// answered; owner_max_ms under 500. A figure near them means a limit or a
// time-out stopped holding.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/server/transport/Base64.h"
#include "gameserver/testing/RawConnection.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kIdleConnections = 1000;
constexpr int kSlowConnections = 100;
constexpr int kNormalRequests = 2000;
constexpr int kUnreadReaders = 96;
constexpr auto kAfterReaders = std::chrono::seconds(10);
constexpr const char* kServerKey = "hostile-bench-server-key";
// A percentile of times sorted from the shortest.
double Percentile(const std::vector<double>& sorted, size_t percent) {
  return sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, sorted.size() * percent / 100)];
}
double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// The program as an operator starts it, its log in a file of its home.
class ServerProgram {
 public:
  ServerProgram() {
    char pattern[] = "/tmp/brassmoor-hostile-XXXXXX";
    home_ = ::mkdtemp(pattern);
    const std::string log = home_ + "/server.log";
    const std::string binary = (fs::read_symlink("/proc/self/exe").parent_path() / "brassmoor-server").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> env{"HOME=" + home_, "BRASSMOOR_ADDRESS=127.0.0.1:0", "BRASSMOOR_LOG=1",
                                 std::string("BRASSMOOR_SERVER_KEY=") + kServerKey, "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = binary;
    char* argv[] = {path.data(), nullptr};
    if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // It says where it listens once it is ready: at most ten seconds.
    const std::string marker = "listening on 127.0.0.1:";
    for (auto limit = Clock::now() + std::chrono::seconds(10); pid_ > 0 && port_ == 0 && Clock::now() < limit;) {
      std::ifstream in(log);
      for (std::string line; std::getline(in, line);)
        if (auto at = line.find(marker); at != std::string::npos) port_ = std::stoi(line.substr(at + marker.size()));
      if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~ServerProgram() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(home_, ec);
  }
  int Port() const { return port_; }
  // A figure of /proc/PID/status in megabytes ("VmRSS", "VmHWM").
  double MemoryMb(const std::string& field) const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(in, line);)
      if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return 0;
  }

 private:
  std::string home_;
  pid_t pid_ = -1;
  int port_ = 0;
};

ServerProgram& Program() {
  static ServerProgram program;
  return program;
}

// The status of the answer to `head` followed by `piece` again and again up to `total` bytes.
int StreamUntilAnswered(const std::string& head, const std::string& piece, size_t total) {
  gameserver::testing::RawConnection connection(Program().Port());
  return gameserver::testing::StreamUntilAnswered(connection, head, piece, total).first.status;
}

void SlowAndIdle(benchmark::State& state) {
  const int port = Program().Port();
  if (port == 0) return state.SkipWithError("the server program did not start");
  std::vector<gameserver::testing::RawConnection> idle, slow;
  for (int i = 0; i < kIdleConnections; ++i) idle.emplace_back(port);
  for (int i = 0; i < kSlowConnections; ++i) {
    slow.emplace_back(port);
    slow.back().Send("GET /v2/server_time HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
  }
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  std::vector<double> ms;
  for (auto _ : state) {
    ms.clear();
    for (int i = 0; i < kNormalRequests; ++i) {
      slow[i % kSlowConnections].Send("a");
      const auto start = Clock::now();
      auto answer = client.Get("/v2/server_time");
      if (answer && answer->status == 200)
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["answered"] = static_cast<double>(ms.size());
  state.counters["p50_ms"] = Percentile(ms, 50);
  state.counters["p99_ms"] = Percentile(ms, 99);
  state.counters["max_ms"] = ms.empty() ? 0.0 : ms.back();
}

// A client of the program, as the game's own is, from 127.0.0.1.
std::unique_ptr<httplib::Client> NormalClient() {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", Program().Port());
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  client->set_basic_auth(kServerKey, "");
  return client;
}

std::string SignInDevice(httplib::Client& client, const std::string& device) {
  auto r = client.Post("/v2/account/authenticate/device?create=true", nlohmann::json{{"id", device}}.dump(),
                       "application/json");
  if (!r || r->status != 200) return {};
  return nlohmann::json::parse(r->body, nullptr, false).value("token", "");
}

void SlowBodies(benchmark::State& state) {
  const int port = Program().Port();
  if (port == 0) return state.SkipWithError("the server program did not start");
  std::vector<gameserver::testing::RawConnection> slow;
  for (int i = 0; i < 64; ++i) {
    // As large as a body without a session may be, from eight addresses.
    slow.emplace_back(port, ("127.0.0." + std::to_string(2 + i % 8)).c_str());
    slow.back().Send("PUT /v2/storage HTTP/1.1\r\nHost: x\r\nContent-Length: 16384\r\n\r\nv");
  }
  auto client = NormalClient();
  const std::string token = SignInDevice(*client, "hostile-bench-normal");
  const httplib::Headers bearer{{"Authorization", "Bearer " + token}};
  const std::string write =
      R"({"objects":[{"collection":"PlayerData","key":"Normal","value":"{\"coins\":1}"}]})";
  std::vector<double> ms;
  int errors = 0;
  for (auto _ : state) {
    for (int i = 0; i < kNormalRequests / 2; ++i) {
      slow[i % slow.size()].Send("v");
      const auto start = Clock::now();
      auto answer = i % 2 ? client->Put("/v2/storage", bearer, write, "application/json")
                          : client->Post("/v2/account/authenticate/device?create=true",
                                         R"({"id":"hostile-bench-normal"})", "application/json");
      if (answer && answer->status == 200) ms.push_back(MsSince(start));
      else ++errors;
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = Percentile(ms, 50);
  state.counters["p99_ms"] = Percentile(ms, 99);
  state.counters["errors"] = errors;
}

// Writes `count` objects of `valueSize` bytes under keys `prefix`0, `prefix`1, …
// and returns the raw request that reads them all back in one answer.
std::string StoreAndAskForAll(httplib::Client& client, const std::string& authorization, const std::string& prefix,
                              int count, size_t valueSize) {
  const httplib::Headers bearer{{"Authorization", authorization}};
  const std::string value(valueSize, 'v');
  nlohmann::json ids = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    const std::string key = prefix + std::to_string(i);
    nlohmann::json object{{"collection", "PlayerData"}, {"key", key}, {"value", value}};
    client.Put("/v2/storage", bearer, nlohmann::json{{"objects", {object}}}.dump(), "application/json");
    ids.push_back({{"collection", "PlayerData"}, {"key", key}});
  }
  const std::string body = nlohmann::json{{"object_ids", ids}}.dump();
  return "POST /v2/storage HTTP/1.1\r\nHost: x\r\nAuthorization: " + authorization +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

void UnreadAnswers(benchmark::State& state) {
  const int port = Program().Port();
  if (port == 0) return state.SkipWithError("the server program did not start");
  auto client = NormalClient();
  const std::string authorization = "Bearer " + SignInDevice(*client, "hostile-bench-hoarder");
  // Each write within the body limit.
  const std::string read = StoreAndAskForAll(*client, authorization, "Large", 100, (size_t{1} << 20) - 512);
  for (auto _ : state) {
    std::vector<gameserver::testing::RawConnection> hoarders;
    for (int i = 0; i < 4; ++i) {
      hoarders.emplace_back(port, ("127.0.0." + std::to_string(3 + i)).c_str());
      hoarders.back().Send(read);
    }
    for (auto& h : hoarders) h.AnswerWaiting(std::chrono::seconds(30));
    state.counters["held_mb"] = Program().MemoryMb("VmRSS");
    state.counters["status"] = hoarders.front().ReadAnswer().status;
  }
  state.counters["after_mb"] = Program().MemoryMb("VmRSS");
  state.counters["peak_mb"] = Program().MemoryMb("VmHWM");
}

void ManyUnreadAnswers(benchmark::State& state) {
  const int port = Program().Port();
  if (port == 0) return state.SkipWithError("the server program did not start");
  auto client = NormalClient();
  const std::string authorization = "Bearer " + SignInDevice(*client, "hostile-bench-readers");
  const std::string read = StoreAndAskForAll(*client, authorization, "Answer", 3, 1000000);
  for (auto _ : state) {
    std::vector<gameserver::testing::RawConnection> readers;
    for (int i = 0; i < kUnreadReaders; ++i) {
      readers.emplace_back(port, ("127.0.0." + std::to_string(40 + i % 16)).c_str());
      readers.back().Send(read);
    }
    for (auto& r : readers) r.AnswerWaiting(std::chrono::seconds(30));
    state.counters["held_mb"] = Program().MemoryMb("VmRSS");
    int busy = 0;
    for (auto& r : readers) busy += r.ReadAnswer().status == 503;
    state.counters["busy"] = busy;
  }
  std::this_thread::sleep_for(kAfterReaders);
  state.counters["after_mb"] = Program().MemoryMb("VmRSS");
  state.counters["peak_mb"] = Program().MemoryMb("VmHWM");
}

void IdleFlood(benchmark::State& state) {
  const int port = Program().Port();
  if (port == 0) return state.SkipWithError("the server program did not start");
  std::vector<gameserver::testing::RawConnection> idle;
  idle.reserve(10000);
  for (int i = 0; i < 10000; ++i) idle.emplace_back(port, ("127.0.0." + std::to_string(10 + i % 8)).c_str());
  for (auto _ : state) {
    gameserver::testing::RawConnection newcomer(port);
    const auto start = Clock::now();
    newcomer.Send("GET /v2/server_time HTTP/1.1\r\nHost: x\r\n\r\n");
    state.counters["newcomer_status"] = newcomer.ReadAnswer().status;
    state.counters["newcomer_ms"] = MsSince(start);
  }
}

void PasswordFlood(benchmark::State& state) {
  const int port = Program().Port();
  if (port == 0) return state.SkipWithError("the server program did not start");
  auto owner = NormalClient();
  const std::string right = R"({"email":"owner@example.com","password":"the owner's own"})";
  owner->Post("/v2/account/authenticate/email?create=true", right, "application/json");
  const std::string wrong = R"({"email":"owner@example.com","password":"a guess at it"})";
  const std::string guess = std::string("POST /v2/account/authenticate/email?create=false HTTP/1.1\r\nHost: x\r\n") +
                            "Authorization: Basic " + Cairn::Base64::Encode(std::string(kServerKey) + ":") +
                            "\r\nContent-Length: " + std::to_string(wrong.size()) + "\r\n\r\n" + wrong;
  std::atomic<bool> flooding{true};
  std::atomic<int> tries{0};
  std::thread flood([&] {
    std::vector<gameserver::testing::RawConnection> guessers;
    for (int i = 0; i < 300; ++i) guessers.emplace_back(port, "127.0.0.30");
    while (flooding) {
      for (auto& g : guessers) g.Send(guess);
      for (auto& g : guessers) tries += g.ReadAnswer().status != 0;
    }
  });
  std::vector<double> ms;
  int errors = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      const auto start = Clock::now();
      auto answer = owner->Post("/v2/account/authenticate/email?create=false", right, "application/json");
      if (answer && answer->status == 200) ms.push_back(MsSince(start));
      else ++errors;
    }
  }
  flooding = false;
  flood.join();
  std::sort(ms.begin(), ms.end());
  state.counters["owner_p50_ms"] = Percentile(ms, 50);
  state.counters["owner_max_ms"] = ms.empty() ? 0.0 : ms.back();
  state.counters["owner_errors"] = errors;
  state.counters["flood_tries"] = tries.load();
}

void OversizedRequests(benchmark::State& state) {
  if (Program().Port() == 0) return state.SkipWithError("the server program did not start");
  state.counters["start_mb"] = Program().MemoryMb("VmRSS");
  const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
  for (auto _ : state) {
    state.counters["upload_status"] = StreamUntilAnswered(
        "PUT /v2/storage HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n", chunk, size_t{300} << 20);
    state.counters["lines_status"] = StreamUntilAnswered("GET /v2/server_time HTTP/1.1\r\nHost: x\r\n",
                                                         "X-Filler: some value\r\n", size_t{100000} * 22);
  }
  state.counters["peak_mb"] = Program().MemoryMb("VmHWM");
}

}  // namespace

int main(int argc, char** argv) {
  // 10,000 connections and more: as many descriptors as this process may have.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  benchmark::Initialize(&argc, argv);
  Program();
  for (auto* run : {benchmark::RegisterBenchmark("OversizedRequests", OversizedRequests),
                    benchmark::RegisterBenchmark("SlowAndIdle", SlowAndIdle),
                    benchmark::RegisterBenchmark("SlowBodies", SlowBodies),
                    benchmark::RegisterBenchmark("UnreadAnswers", UnreadAnswers),
                    benchmark::RegisterBenchmark("ManyUnreadAnswers", ManyUnreadAnswers),
                    benchmark::RegisterBenchmark("IdleFlood", IdleFlood),
                    benchmark::RegisterBenchmark("PasswordFlood", PasswordFlood)})
    run->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
