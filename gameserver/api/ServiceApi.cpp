// Service checks and the operators' debug switches.
#include <chrono>
#include <thread>

#include "gameserver/api/Services.h"
#include "gameserver/http/ApiError.h"
#include "game/server/records/ConfigRecords.h"

namespace gameserver {
namespace {

constexpr const char* kVersion = "brassmoor-server 1.0.0";
// Below the client's 15-second time-out, so a sleep never looks like a dead server.
constexpr int64_t kMaxSleepMs = 10000;

}  // namespace

void RegisterServiceEndpoints(HttpApi& api, const Services& s) {
  api.Route("GET", "/v2/echo", Auth::Basic, [](RequestContext& c) {
    CairnHttp::EchoResponse answer;
    answer.Ips->push_back(c.RemoteAddress());
    return Answer(answer);
  });
  api.Route("GET", "/v2/version", Auth::Basic, [](RequestContext&) { return Answer(CairnHttp::StringValue{kVersion}); });
  api.Route("GET", "/readiness", Auth::Public, [&s](RequestContext&) {
    if (!s.repository.Ping()) throw ApiError(GrpcCode::UNAVAILABLE, "the database is not reachable");
    return Answer(CairnHttp::Empty{});
  });
  api.Route("GET", "/v2/server_time", Auth::Public, [](RequestContext&) {
    return Answer(CairnHttp::ServerTime{UnixNow()});
  }, Lane::Network);

  api.Route("POST", "/v2/codegen/echo", Auth::Bearer, [](RequestContext& c) {
    return Answer(ReadRequest<CairnHttp::CodegenEchoMessage>(c.Body()));
  });
  api.Route("POST", "/v2/codegen/ignore", Auth::Bearer, [](RequestContext& c) {
    ReadRequest<CairnHttp::GenericRpcMessageContainer>(c.Body());
    return Answer(CairnHttp::Empty{});
  });

  api.Route("GET", "/v2/debug/sleep", Auth::Admin, [](RequestContext& c) {
    int64_t ms = c.QueryInt("duration", 0, kMaxSleepMs).value_or(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return Answer(CairnHttp::Empty{});
  });
  // No load test runs inside this server, so there is nothing to stop.
  api.Route("GET", "/v2/hammertime", Auth::Admin, [](RequestContext&) { return Answer(CairnHttp::Empty{}); });
}

}  // namespace gameserver
