#pragma once
// The HTTP side of the server: cpp-httplib with a pool of worker threads,
// routes that each declare their authorisation, and the request boundary where
// every failure becomes the error body {"code","message","error"}.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace gameserver {

class Repository;
class TokenService;
struct Settings;

enum class Auth {
  Public,  // no credential (server time and readiness: load balancers and the time sync ask without one)
  Basic,   // the server key as the Basic user name
  Bearer,  // a session token, verified on every call
  Admin,   // a session token of an account the config names as administrator
};

struct RequestContext {
  const httplib::Request& request;
  std::string userId;          // the signed-in user (Bearer and Admin routes)
  int64_t tokenGeneration = 0;

  const std::string& Body() const;
  std::string PathPart(size_t index) const;  // the index-th group of the route's pattern
  std::optional<std::string> Query(const std::string& name) const;
  std::vector<std::string> QueryAll(const std::string& name) const;
  std::optional<bool> QueryBool(const std::string& name) const;     // "true"/"false", else code 3
  std::optional<int64_t> QueryInt(const std::string& name, int64_t min, int64_t max) const;
  std::string RemoteAddress() const;
};

// Answers with the JSON text of the response record.
using Handler = std::function<std::string(RequestContext&)>;

class HttpApi {
 public:
  HttpApi(const Settings& settings, Repository& repository, const TokenService& tokens);
  ~HttpApi();

  // `pattern` is a regular expression over the decoded path.
  void Route(const std::string& method, const std::string& pattern, Auth auth, Handler handler);

  // Binds the address (port 0: any free port) and serves on a background thread.
  void Start(const std::string& host, int port);
  int Port() const { return port_; }
  void Stop();

 private:
  void Authorise(RequestContext& context, Auth auth) const;

  const Settings& settings_;
  Repository& repository_;
  const TokenService& tokens_;
  std::unique_ptr<httplib::Server> server_;
  std::unique_ptr<std::thread> thread_;
  int port_ = 0;
};

}  // namespace gameserver
