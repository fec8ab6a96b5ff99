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
// The bounds the program is meant to keep: peak_mb under 64 and p99_ms at most
// 50; a figure near them means a limit or a time-out stopped holding.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/testing/RawConnection.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kIdleConnections = 1000;
constexpr int kSlowConnections = 100;
constexpr int kNormalRequests = 2000;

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
    std::vector<std::string> env{"HOME=" + home_, "BRASSMOOR_ADDRESS=127.0.0.1:0", "BRASSMOOR_LOG=1", "PATH=/usr/bin:/bin"};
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
  auto at = [&](size_t percent) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, ms.size() * percent / 100)]; };
  state.counters["answered"] = static_cast<double>(ms.size());
  state.counters["p50_ms"] = at(50);
  state.counters["p99_ms"] = at(99);
  state.counters["max_ms"] = ms.empty() ? 0.0 : ms.back();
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
  // 1,100 connections and more: as many descriptors as this process may have.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  benchmark::Initialize(&argc, argv);
  Program();
  for (auto* run : {benchmark::RegisterBenchmark("OversizedRequests", OversizedRequests),
                    benchmark::RegisterBenchmark("SlowAndIdle", SlowAndIdle)})
    run->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
