/*
 * Runs a GameServer inside the test process and talks to it over HTTP on 127.0.0.1. The
 * constructor settles the settings and the database, then Launch starts the server and a client
 * bound to its port; Basic, Bearer and SignInDevice end in Raw, which sends through that client.
 * When PostgreSQL is unavailable nothing is launched, so Ready() must be checked before a call
 * that uses the server or the client.
 */
#include "gameserver/support/TestServer.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <filesystem>

#include "gameserver/testing/PostgresCluster.h"

namespace gameserver::testing {
namespace fs = std::filesystem;

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

Settings TestSettings(const std::string& dataDir) {
  Settings s;
  s.port = 0;
  s.dataDir = dataDir;
  s.workers = 8;
  s.databasePool = 4;
  s.passwordHashIterations = 1000;
  s.leaderboards = {{"weekly", true, ScoreOperator::Best, "Weekly"},
                    {"golf", false, ScoreOperator::Best, "Fewest strokes"},
                    {"total", true, ScoreOperator::Increment, "Total"}};
  return s;
}

std::string BasicHeader(const std::string& serverKey) {
  std::string plain = serverKey + ":";
  // Four characters for each three bytes begun, and one for the NUL that EVP_EncodeBlock adds:
  // "key:" has 4 bytes, so 9 are reserved, n is 8 and the resize drops the NUL.
  std::string out(4 * ((plain.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()));
  out.resize(static_cast<size_t>(n));
  return "Basic " + out;
}

TestServer::TestServer(Backend backend, const std::function<void(Settings&)>& configure) {
  // mkdtemp writes the folder's name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/brassmoor-server-test-XXXXXX";
  folder_ = ::mkdtemp(pattern);
  Settings settings = TestSettings(folder_);
  if (configure) configure(settings);
  if (backend == Backend::Postgres) {
    PostgresCluster* cluster = PostgresCluster::Shared(&skipReason_);
    // Leaves `server_` null, which is what Ready() tests; the destructor still removes the folder.
    if (!cluster) return;
    settings.database = cluster->NewDatabase();
  }
  settings.ResolveDataFolder([](const std::string&) { return std::nullopt; });
  Launch(std::move(settings));
}

void TestServer::Restart(const std::function<void(Settings&)>& configure) {
  // A copy, since the server that owns the original is destroyed before the new one starts.
  Settings settings = server_->GetSettings();
  configure(settings);
  client_.reset();
  server_.reset();
  Launch(std::move(settings));
}

void TestServer::Launch(Settings settings) {
  server_ = std::make_unique<GameServer>(std::move(settings));
  server_->Start();
  // The port is asked for after Start(), as the test settings leave it at 0 for the system to
  // choose.
  client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
  client_->set_keep_alive(true);
  client_->set_tcp_nodelay(true);
}

std::unique_ptr<GameServer> TestServer::StartTwin() const {
  auto twin = std::make_unique<GameServer>(server_->GetSettings());
  twin->Start();
  return twin;
}

TestServer::~TestServer() {
  client_.reset();
  server_.reset();
  // With an error code, a folder that cannot be removed does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

Reply TestServer::Raw(const std::string& method, const std::string& path, const std::string& body,
                      const Headers& headers) {
  const httplib::Headers sent(headers.begin(), headers.end());
  // GET sends no body, and a method other than GET, DELETE or PUT goes out as POST.
  httplib::Result result = method == "GET"      ? client_->Get(path.c_str(), sent)
                           : method == "DELETE" ? client_->Delete(path.c_str(), sent, body, "")
                           : method == "PUT"    ? client_->Put(path.c_str(), sent, body, "")
                                                : client_->Post(path.c_str(), sent, body, "");
  Reply reply;
  // No answer at all, such as a refused connection, gives the Reply as it was built.
  if (!result) return reply;
  reply.status = result->status;
  // Exceptions are off: a body that is not JSON becomes a discarded value, and the status is still
  // returned.
  reply.body = nlohmann::json::parse(result->body, nullptr, false);
  return reply;
}

Reply TestServer::Basic(const std::string& method, const std::string& path, const std::string& body) {
  return Raw(method, path, body,
             {{"Authorization", BasicHeader(GetSettings().serverKey)}});
}

Reply TestServer::Bearer(const std::string& token, const std::string& method, const std::string& path,
                         const std::string& body) {
  return Raw(method, path, body, {{"Authorization", "Bearer " + token}});
}

nlohmann::json TestServer::SignInDevice(const std::string& deviceId) {
  Reply r = Basic("POST", "/v2/account/authenticate/device?create=true&utc_offset=0&",
                  nlohmann::json{{"id", deviceId}}.dump());
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; the caller
  // goes on with whatever body came.
  EXPECT_EQ(r.status, 200) << r.body.dump();
  return r.body;
}

MissingBackend WhenBackendMissing(const char* ci) { return ci ? MissingBackend::Fail : MissingBackend::Skip; }

void BackendTest::SetUp() {
  server = std::make_unique<TestServer>(GetParam(), [this](Settings& s) { Configure(s); });
  // Skips or fails by returning from this function only, so a derived SetUp that calls it runs on
  // afterwards and must check for itself.
  BRASSMOOR_REQUIRE_SERVER(server);
}

}  // namespace gameserver::testing
