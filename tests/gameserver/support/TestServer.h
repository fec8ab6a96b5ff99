#pragma once
// An in-process game server on a free loopback port with a fresh database
// (SQLite in a temporary folder, or a new database of the shared PostgreSQL
// cluster), and a small HTTP client that speaks to it the way the game does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "gameserver/GameServer.h"
#include "gameserver/testing/RawConnection.h"

// Only TestServer.cpp sees the HTTP library: its headers, as the library is
// built, bring OpenSSL's global `UI` type, which clashes with the game's.
namespace httplib {
class Client;
}

namespace gameserver::testing {

enum class Backend { Sqlite, Postgres };
std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

// Settings good for tests: a free port, cheap password hashing, three leaderboards.
Settings TestSettings(const std::string& dataDir);
std::string BasicHeader(const std::string& serverKey);
// Request headers, each a name and its value.
using Headers = std::vector<std::pair<std::string, std::string>>;

class TestServer {
 public:
  // `configure` adjusts the test settings before the server starts. `Ready()` is
  // false when the backend cannot run here, with the reason in `SkipReason()`.
  explicit TestServer(Backend backend, const std::function<void(Settings&)>& configure = {});
  ~TestServer();

  bool Ready() const { return server_ != nullptr; }
  // Stops the server and starts a new one on the same data and database, with the
  // settings changed by `configure`.
  void Restart(const std::function<void(Settings&)>& configure);
  const std::string& SkipReason() const { return skipReason_; }
  GameServer& Server() { return *server_; }
  const Settings& GetSettings() const { return server_->GetSettings(); }

  // Basic authorisation with the server key.
  Reply Basic(const std::string& method, const std::string& path, const std::string& body = "{}");
  // Bearer authorisation with the given session token.
  Reply Bearer(const std::string& token, const std::string& method, const std::string& path,
               const std::string& body = "{}");
  Reply Raw(const std::string& method, const std::string& path, const std::string& body, const Headers& headers);

  // Another server on the same database, key and secret, as a second machine would run.
  std::unique_ptr<GameServer> StartTwin() const;

  // Device sign-in; returns the whole session answer.
  nlohmann::json SignInDevice(const std::string& deviceId);

 private:
  void Launch(Settings settings);

  std::string folder_;
  std::unique_ptr<GameServer> server_;
  std::unique_ptr<httplib::Client> client_;
  std::string skipReason_;
};

// A fixture parameterised over the two backends; PostgreSQL skips with its reason when unavailable.
class BackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override;
  virtual void Configure(Settings&) {}
  std::unique_ptr<TestServer> server;
};

// What a test does when its backend cannot run here: skip it with the reason,
// or under CI (`ci`: the CI variable's value, null when it is not set) fail, so
// that backend's coverage cannot vanish unseen.
enum class MissingBackend { Skip, Fail };
MissingBackend WhenBackendMissing(const char* ci);

// In SetUp: applies WhenBackendMissing when `ready` is false.
#define BRASSMOOR_REQUIRE_BACKEND(ready, reason)                                                  \
  if (!(ready)) {                                                                                \
    if (::gameserver::testing::WhenBackendMissing(std::getenv("CI")) ==                          \
        ::gameserver::testing::MissingBackend::Fail)                                             \
      FAIL() << "PostgreSQL cannot run under CI: " << (reason);                                   \
    GTEST_SKIP() << "PostgreSQL tests skipped: " << (reason);                                     \
  }
#define BRASSMOOR_REQUIRE_SERVER(server) BRASSMOOR_REQUIRE_BACKEND((server)->Ready(), (server)->SkipReason())

#define BRASSMOOR_BOTH_BACKENDS(Suite)                                                                 \
  INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                                           \
                           ::testing::Values(::gameserver::testing::Backend::Sqlite,                  \
                                             ::gameserver::testing::Backend::Postgres),               \
                           ::gameserver::testing::BackendName)

}  // namespace gameserver::testing
