// The real brassmoor-server program, started as the operator would start it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "gameserver/support/TestServer.h"
#include "gameserver/testing/PostgresCluster.h"

extern char** environ;

namespace gameserver::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One run of the program, in a home folder of its own: with no arguments unless
// given some. `command` is what runs before the arguments: the program itself
// unless another way to start it is given.
class ServerProcess {
 public:
  static fs::path Program() { return fs::read_symlink("/proc/self/exe").parent_path() / "brassmoor-server"; }

  explicit ServerProcess(const std::string& home, std::vector<std::string> args = {},
                         const std::string& address = "127.0.0.1:0", std::vector<std::string> command = {Program()}) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    // Everything at its default except the port (0: any free one, so tests never collide).
    std::vector<std::string> env{"HOME=" + home, "BRASSMOOR_ADDRESS=" + address, "BRASSMOOR_LOG=1", "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string path = command.front();
    std::vector<char*> argv;
    for (auto& part : command) argv.push_back(part.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
      ::close(pipeFds[0]);
      pid_ = -1;
      output_ = "cannot start " + path + ": " + std::strerror(rc);
      return;
    }
    log_ = pipeFds[0];
    // The program says where it listens once it is ready; read its log until
    // then, or until it ends, or for a minute at most.
    const std::string marker = "listening on 127.0.0.1:";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (size_t at = std::string::npos; at == std::string::npos || output_.find('\n', at) == std::string::npos;
         at = output_.find(marker)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{log_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
        output_ += "\n(still not listening after a minute)";
        return;
      }
      char chunk[1024];
      ssize_t n = ::read(log_, chunk, sizeof chunk);
      if (n <= 0) return;  // the program ended
      output_.append(chunk, static_cast<size_t>(n));
    }
    port_ = std::stoi(output_.substr(output_.find(marker) + marker.size()));
  }
  ~ServerProcess() {
    if (pid_ > 0) Signal(SIGKILL);
    if (log_ >= 0) ::close(log_);
  }
  int Port() const { return port_; }
  const std::string& Output() const { return output_; }
  // Sends the signal and returns the exit status once the program is gone.
  int Signal(int signal) {
    ::kill(pid_, signal);
    return Wait();
  }
  // The exit status of a program that ends by itself (the whole log is read by then).
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  int log_ = -1;  // the program's standard error
  std::string output_;
};

class ServerProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/brassmoor-home-XXXXXX";
    home = ::mkdtemp(pattern);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(home, ec);
  }
  // The key the program generated in the home `of`.
  static std::string ServerKey(const std::string& of) {
    std::ifstream in(fs::path(of) / ".local/share/brassmoor-server/server-key");
    std::string key;
    std::getline(in, key);
    return key;
  }
  std::string ServerKey() const { return ServerKey(home); }
  std::string home;
};

TEST_F(ServerProgram, StartsWithNoArgumentsAndLosesNoAcknowledgedWriteWhenKilled) {
  std::string ack, token;
  {
    ServerProcess first(home);
    ASSERT_GT(first.Port(), 0) << first.Output();
    EXPECT_TRUE(fs::exists(fs::path(home) / ".local/share/brassmoor-server/brassmoor.db"));
    httplib::Client client("127.0.0.1", first.Port());
    auto signIn = client.Post("/v2/account/authenticate/device?utc_offset=0&", {{"Authorization", BasicHeader(ServerKey())}},
                              R"({"id":"process-device-1"})", "");
    ASSERT_TRUE(signIn && signIn->status == 200);
    token = json::parse(signIn->body)["token"];
    auto write = client.Put("/v2/storage", {{"Authorization", "Bearer " + token}},
                            R"({"objects":[{"collection":"PlayerData","key":"Wallet","value":"acknowledged","version":""}]})", "");
    ASSERT_TRUE(write && write->status == 200);
    ack = json::parse(write->body)["acks"][0]["version"];
    first.Signal(SIGKILL);  // no chance to flush or close anything
  }
  ServerProcess second(home);
  ASSERT_GT(second.Port(), 0) << second.Output();
  httplib::Client client("127.0.0.1", second.Port());
  // The same secret signs on: the session from before the kill is still good.
  auto read = client.Post("/v2/storage", {{"Authorization", "Bearer " + token}},
                          R"({"object_ids":[{"collection":"PlayerData","key":"Wallet"}]})", "");
  ASSERT_TRUE(read && read->status == 200);
  json objects = json::parse(read->body)["objects"];
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]["value"], "acknowledged");
  EXPECT_EQ(objects[0]["version"], ack);
  int status = second.Signal(SIGTERM);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a stop signal ends the program cleanly";
}

// A request with a body, as sent on a raw connection; `authorization` is the header's value.
std::string ProcessRequestText(const std::string& method, const std::string& path, const std::string& authorization,
                               const std::string& body) {
  return method + " " + path + " HTTP/1.1\r\nHost: x\r\nAuthorization: " + authorization +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Writers that keep writing, each a new object one request at a time, while
// the program is killed: on SQLite writes that arrive together share a commit,
// and none may be answered before it. After a restart on the same data every
// acknowledged object is there.
TEST_F(ServerProgram, WritesInFlightWhenKilledLoseNoAcknowledgedOne) {
  constexpr int kWriters = 8;
  auto key = [](int writer, int n) { return "Writer" + std::to_string(writer) + "-" + std::to_string(n); };
  for (Backend backend : {Backend::Sqlite, Backend::Postgres}) {
    const char* name = backend == Backend::Sqlite ? "SQLite" : "PostgreSQL";
    const std::string own = (fs::path(home) / name).string();  // its own data folder and secrets
    fs::create_directory(own);
    std::vector<std::string> args;
    if (backend == Backend::Postgres) {
      std::string whyNot;
      PostgresCluster* cluster = PostgresCluster::Shared(&whyNot);
      BRASSMOOR_REQUIRE_BACKEND(cluster != nullptr, whyNot);
      args = {"--database", cluster->NewDatabase()};
    }
    std::string token;
    std::vector<int> acked(kWriters, 0);  // writer w's objects 1 to acked[w] were acknowledged
    {
      ServerProcess first(own, args);
      ASSERT_GT(first.Port(), 0) << name << ": " << first.Output();
      RawConnection signIn(first.Port());
      const RawReply session = signIn.Exchange(
          ProcessRequestText("POST", "/v2/account/authenticate/device", BasicHeader(ServerKey(own)), R"({"id":"killed-writers"})"));
      ASSERT_EQ(session.status, 200) << name << ": " << session.body;
      token = json::parse(session.body)["token"];
      std::atomic<int> writing{kWriters};
      std::vector<std::thread> writers;
      for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
          RawConnection c(first.Port());
          for (int n = 1;; ++n) {
            const json object{{"collection", "PlayerData"}, {"key", key(w, n)}, {"value", "{}"}};
            const std::string body = json{{"objects", {object}}}.dump();
            const RawReply r = c.Exchange(ProcessRequestText("PUT", "/v2/storage", "Bearer " + token, body));
            if (r.status == 200) acked[w] = n;
            if (n == 20 || (r.status != 200 && n < 20)) --writing;  // it has had its 20, or never will
            if (r.status != 200) break;
          }
        });
      while (writing > 0) std::this_thread::yield();  // every writer has had 20 writes acknowledged
      first.Signal(SIGKILL);
      for (auto& t : writers) t.join();
    }
    ServerProcess second(own, args);
    ASSERT_GT(second.Port(), 0) << name << ": " << second.Output();
    RawConnection reader(second.Port());
    for (int w = 0; w < kWriters; ++w) {
      EXPECT_GE(acked[w], 20) << name << ", writer " << w << " was cut off before the kill";
      size_t found = 0;
      for (int from = 1; from <= acked[w]; from += 100) {  // a read takes 100 objects at most
        json ids = json::array();
        for (int n = from; n <= std::min(acked[w], from + 99); ++n)
          ids.push_back({{"collection", "PlayerData"}, {"key", key(w, n)}});
        const std::string body = json{{"object_ids", ids}}.dump();
        const RawReply r = reader.Exchange(ProcessRequestText("POST", "/v2/storage", "Bearer " + token, body));
        ASSERT_EQ(r.status, 200) << name << ": " << r.body;
        found += json::parse(r.body)["objects"].size();
      }
      EXPECT_EQ(found, static_cast<size_t>(acked[w])) << name << ", writer " << w << ": acknowledged objects lost";
    }
  }
}

TEST_F(ServerProgram, ASecondServerOnAPortInUseExitsWithTheReason) {
  ServerProcess first(home);
  ASSERT_GT(first.Port(), 0) << first.Output();
  const std::string address = "127.0.0.1:" + std::to_string(first.Port());
  ServerProcess second(home, {}, address);
  int status = second.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
  EXPECT_NE(second.Output().find("cannot listen on " + address + ": address already in use"), std::string::npos)
      << second.Output();
  // The first one still serves.
  httplib::Client client("127.0.0.1", first.Port());
  auto time = client.Get("/v2/server_time");
  EXPECT_TRUE(time && time->status == 200);
}

TEST_F(ServerProgram, StartUpFailuresExitWithTheReason) {
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  } cases[] = {
      {{"--no-such-option"}, 2, "brassmoor-server: "},
      {{"--workers", "many"}, 2, "brassmoor-server: "},
      {{"--database", "mysql://db.example/brassmoor"}, 2, "unknown database scheme \"mysql\""},
      {{"--data", "/etc/hostname/brassmoor"}, 1, "cannot create data folder /etc/hostname/brassmoor: not a directory"},
  };
  for (const auto& c : cases) {
    ServerProcess run(home, c.args);
    int status = run.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.exitCode) << c.args[0] << ": " << run.Output();
    EXPECT_NE(run.Output().find(c.says), std::string::npos) << c.args[0] << ": " << run.Output();
  }
}

// A data folder the server may not write. Root may write anywhere, so as root
// the program runs as "nobody", from a copy that account can reach.
TEST_F(ServerProgram, AnUnwritableDataFolderStopsTheStartWithTheReason) {
  const fs::path data = fs::path(home) / "data";
  fs::create_directories(data);
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(home, readOnly | fs::perms::owner_write, fs::perm_options::replace);
  fs::permissions(data, readOnly, fs::perm_options::replace);
  std::vector<std::string> command{ServerProcess::Program()};
  if (::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "running as root, the test needs the \"nobody\" account";
    const fs::path copy = fs::path(home) / "brassmoor-server";
    fs::copy_file(ServerProcess::Program(), copy);
    command = {"/usr/bin/setpriv", "--reuid=" + std::to_string(nobody->pw_uid),
               "--regid=" + std::to_string(nobody->pw_gid), "--clear-groups", copy.string()};
  } else if (::access(data.c_str(), W_OK) == 0) {
    GTEST_SKIP() << "this user may write into a read-only folder, so nothing can refuse it here";
  }
  ServerProcess run(home, {"--data", data.string()}, "127.0.0.1:0", command);
  int status = run.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << run.Output();
  const std::string reason = "cannot write " + (data / "jwt-secret.tmp").string() + ": permission denied";
  EXPECT_NE(run.Output().find(reason), std::string::npos) << run.Output();
}

TEST_F(ServerProgram, SecretsAreGeneratedOnceAndReadableByTheOwnerOnly) {
  {
    ServerProcess run(home);
    ASSERT_GT(run.Port(), 0) << run.Output();
  }
  std::string key = ServerKey();
  EXPECT_GE(key.size(), 32u);
  fs::path data = fs::path(home) / ".local/share/brassmoor-server";
  for (const char* file : {"server-key", "jwt-secret"}) {
    auto perms = fs::status(data / file).permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << file;
  }
  {
    ServerProcess again(home);
    ASSERT_GT(again.Port(), 0) << again.Output();
  }
  EXPECT_EQ(ServerKey(), key);
}

}  // namespace
}  // namespace gameserver::testing
