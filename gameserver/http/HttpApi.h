#pragma once
// The request side of the server: routes that each declare their
// authorisation and their lane, the request boundary where every failure
// becomes the error body {"code","message","error"}, and the two bounded pools
// the handlers run on. The network (HttpServer) only reads and writes.
//
// `HttpApi::Handle` is the in-process seam: a parsed request in, its answer
// out, on the calling thread, with no sockets; tests and the fuzz target drive
// the whole request handling through it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gameserver/http/AddressBudget.h"
#include "gameserver/http/HttpMessage.h"

namespace gameserver {

class HttpServer;
class WorkerPool;
class Repository;
class TokenService;
struct Settings;

enum class Auth {
  Public,  // no credential (server time and readiness: load balancers and the time sync ask without one)
  Basic,   // the server key as the Basic user name
  Bearer,  // a session token, verified on every call
  // As Bearer, for a handler that only works through the repository: the
  // revocation check goes to the database with the handler's first statement
  // (one round trip less; a write sends it in its own transaction, which it
  // undoes when the check fails), and a revoked session's answer is replaced
  // by the refusal.
  BearerReading,
  Admin,   // a session token of an account the config names as administrator
};

// Where a route's handler runs.
enum class Lane {
  Requests,         // the request workers: database work
  PasswordHashing,  // a small pool of its own, so deliberately slow hashes never hold the workers others need
  // On the thread that read the request (a network thread, or the worker that
  // answered the connection's request before), with no hand-off to a worker:
  // only for public routes whose handlers touch no database, take no lock and
  // wait on nothing, and whose work is bounded by the request's own size (the
  // server's time).
  Network,
};

struct RequestContext {
  const HttpRequest& request;
  std::vector<std::string> pathParts;                        // the route pattern's groups, decoded; 0 is the path
  std::vector<std::pair<std::string, std::string>> query;    // decoded, in order
  std::string userId;                                        // the signed-in user (Bearer and Admin routes)
  int64_t tokenGeneration = 0;

  const std::string& Body() const { return request.body; }
  std::string Header(std::string_view name) const { return request.Header(name); }
  const std::string& PathPart(size_t index) const { return pathParts.at(index); }
  std::optional<std::string> Query(const std::string& name) const;
  std::vector<std::string> QueryAll(const std::string& name) const;
  std::optional<bool> QueryBool(const std::string& name) const;     // "true"/"false", else code 3
  std::optional<int64_t> QueryInt(const std::string& name, int64_t min, int64_t max) const;
  const std::string& RemoteAddress() const { return request.remoteAddress; }
  // Takes room for an answer of about `bytes` (or what building it takes) in
  // the budget of answers in flight before the handler builds it, as much as
  // one client may hold at most, so that an answer the server has no room for
  // is refused (code 14) before it costs any memory. The answer's size is
  // counted in that room once it is built.
  void ReserveAnswer(size_t bytes);

  HttpServer* server = nullptr;  // whose budget the answer's room comes from
  BudgetHold answerRoom;
};

// Answers with the JSON text of the response record.
using Handler = std::function<std::string(RequestContext&)>;

class HttpApi {
 public:
  HttpApi(const Settings& settings, Repository& repository, const TokenService& tokens);
  ~HttpApi();

  // `pattern` is the decoded path: literal text, in which "([^/]+)" stands for
  // one path segment and "([^/]*)" for one that may be empty, each followed by
  // "/" or the end, and a last "(.*)" for the rest of the path, slashes and
  // all (for a handler that judges the whole rest itself); the handler finds
  // them as its path parts 1, 2…
  void Route(const std::string& method, const std::string& pattern, Auth auth, Handler handler,
             Lane lane = Lane::Requests);

  // The whole request handling on the calling thread: decoding, routing,
  // authorisation, the handler and the error body. Never throws.
  HttpResponse Handle(const HttpRequest& request) const;

  // Binds the address (port 0: any free port) and serves on background threads.
  void Start(const std::string& host, int port);
  int Port() const;
  void Stop();

 private:
  struct RouteEntry {
    std::string method;
    // The pattern's literal texts, one more than its segments: the path is
    // literals[0], segment 1, literals[1], … A regular expression cost more than
    // the rest of routing and decoding together.
    std::vector<std::string> literals;
    std::vector<bool> segmentMayBeEmpty;
    bool capturesRest = false;  // a last part that runs to the end of the path
    Auth auth;
    Lane lane;
    Handler handler;
  };
  // A request matched to its route.
  struct Resolved {
    const RouteEntry* route = nullptr;
    std::vector<std::string> pathParts;
    std::vector<std::pair<std::string, std::string>> query;
  };
  // True when `route` matches the path; `parts` then holds the whole path and each segment.
  static bool Match(const RouteEntry& route, const std::string& path, std::vector<std::string>& parts);
  // Matches the request to its route in `out`; or the answer that refuses it before any handler.
  std::optional<HttpResponse> Resolve(const HttpRequest& request, Resolved& out) const;
  // The handler's answer, refused past the size one answer may hold.
  HttpResponse Run(const HttpRequest& request, Resolved& resolved) const;
  HttpResponse RunHandler(const HttpRequest& request, Resolved& resolved) const;
  void Submit(HttpRequest&& request, std::function<void(HttpResponse)> reply);
  void Authorise(RequestContext& context, Auth auth) const;
  // Whether the header holds a session token whose signature and expiry check
  // out (not yet whether it was revoked, which the database knows): what a
  // request's body must show before it takes room for a large body.
  bool HoldsSession(std::string_view authorization) const;

  const Settings& settings_;
  Repository& repository_;
  const TokenService& tokens_;
  std::vector<RouteEntry> routes_;
  // The server goes last, after the pools have drained: their answers post to its threads.
  std::unique_ptr<HttpServer> server_;
  std::unique_ptr<WorkerPool> requestPool_;
  std::unique_ptr<WorkerPool> hashingPool_;
  // Sign-ins queued for or being hashed, and of them as many from one client
  // address as there are hashing threads: past either a sign-in is answered
  // 503 at once, and someone else's sign-in never waits behind more than one
  // round of a flooding client's hashes.
  AddressBudget hashingSlots_;
};

}  // namespace gameserver
