// Service checks and the operators' debug switches.
#include <httplib.h>

#include <chrono>
#include <thread>

#include "gameserver/api/Services.h"
#include "gameserver/http/ApiError.h"
#include "gameserver/http/JsonBody.h"

namespace gameserver {
namespace {

constexpr const char* kVersion = "brassmoor-server 1.0.0";
// Below the client's 15-second time-out, so a sleep never looks like a dead server.
constexpr int64_t kMaxSleepMs = 10000;

}  // namespace

void RegisterServiceEndpoints(HttpApi& api, const Services& s) {
  api.Route("GET", "/v2/echo", Auth::Basic, [](RequestContext& c) { return Json{{"ips", Json::array({c.RemoteAddress()})}}; });
  api.Route("GET", "/v2/version", Auth::Basic, [](RequestContext&) { return Json{{"value", kVersion}}; });
  api.Route("GET", "/readiness", Auth::Public, [&s](RequestContext&) {
    if (!s.repository.Ping()) throw ApiError(GrpcCode::Unavailable, "the database is not reachable");
    return Json::object();
  });
  api.Route("GET", "/v2/server_time", Auth::Public, [](RequestContext&) { return Json{{"epoch_seconds", UnixNow()}}; });

  api.Route("POST", "/v2/codegen/echo", Auth::Bearer, [](RequestContext& c) {
    auto message = Json::parse(c.Body(), nullptr, false);
    if (!message.is_object()) throw ApiError(GrpcCode::InvalidArgument, "the request body must be a JSON object");
    return message;
  });
  api.Route("POST", "/v2/codegen/ignore", Auth::Bearer, [](RequestContext& c) {
    JsonBody body(c.Body(), {"rpc"});
    body.Object("rpc", {"id", "payload", "http_key"});
    return Json::object();
  });

  api.Route("GET", "/v2/debug/sleep", Auth::Admin, [](RequestContext& c) {
    int64_t ms = c.QueryInt("duration", 0, kMaxSleepMs).value_or(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return Json::object();
  });
  // No load test runs inside this server, so there is nothing to stop.
  api.Route("GET", "/v2/hammertime", Auth::Admin, [](RequestContext&) { return Json::object(); });
}

}  // namespace gameserver
