#include "gameserver/http/HttpApi.h"

#include <httplib.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "game/server/transport/Base64.h"
#include "gameserver/auth/Crypto.h"
#include "gameserver/auth/TokenService.h"
#include "gameserver/config/Settings.h"
#include "gameserver/http/ApiError.h"
#include "gameserver/storage/Database.h"
#include "gameserver/storage/Repository.h"

namespace gameserver {
namespace {

void WriteError(httplib::Response& res, GrpcCode code, const std::string& message) {
  res.status = HttpStatusFor(code);
  res.set_content(ErrorBody(code, message), "application/json");
}

std::string BearerToken(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  constexpr std::string_view prefix = "Bearer ";
  if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0)
    throw ApiError(GrpcCode::UNAUTHENTICATED, "a session token is required");
  return header.substr(prefix.size());
}

}  // namespace

const std::string& RequestContext::Body() const { return request.body; }

std::string RequestContext::PathPart(size_t index) const { return request.matches[static_cast<int>(index)].str(); }

std::optional<std::string> RequestContext::Query(const std::string& name) const {
  if (!request.has_param(name.c_str())) return std::nullopt;
  return request.get_param_value(name.c_str());
}

std::vector<std::string> RequestContext::QueryAll(const std::string& name) const {
  std::vector<std::string> out;
  auto range = request.params.equal_range(name);
  for (auto it = range.first; it != range.second; ++it) out.push_back(it->second);
  return out;
}

std::optional<bool> RequestContext::QueryBool(const std::string& name) const {
  auto text = Query(name);
  if (!text) return std::nullopt;
  if (*text == "true") return true;
  if (*text == "false") return false;
  throw ApiError(GrpcCode::INVALID_ARGUMENT, "query \"" + name + "\" must be true or false");
}

std::optional<int64_t> RequestContext::QueryInt(const std::string& name, int64_t min, int64_t max) const {
  auto text = Query(name);
  if (!text) return std::nullopt;
  size_t used = 0;
  int64_t v = 0;
  try {
    v = std::stoll(*text, &used);
  } catch (const std::logic_error&) {
    used = 0;
  }
  if (text->empty() || used != text->size() || v < min || v > max)
    throw ApiError(GrpcCode::INVALID_ARGUMENT, "query \"" + name + "\" must be a whole number in range");
  return v;
}

std::string RequestContext::RemoteAddress() const { return request.remote_addr; }

HttpApi::HttpApi(const Settings& settings, Repository& repository, const TokenService& tokens)
    : settings_(settings), repository_(repository), tokens_(tokens), server_(std::make_unique<httplib::Server>()) {
  const int workers = settings.workers;
  server_->new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<size_t>(workers)); };
  server_->set_payload_max_length(settings.maxBodyBytes);
  server_->set_keep_alive_max_count(1000);
  // Headers and body go out in separate writes: without this, Nagle's algorithm
  // meets the client's delayed acknowledgement and every answer waits ~40 ms.
  server_->set_tcp_nodelay(true);
  // Every refusal, including the library's own (no such route, body too large), carries the error body.
  server_->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    if (res.status == 413) WriteError(res, GrpcCode::INVALID_ARGUMENT, "the request body is too large");
    else if (res.status == 404) WriteError(res, GrpcCode::NOT_FOUND, "no such endpoint");
    else if (res.status == 400) WriteError(res, GrpcCode::INVALID_ARGUMENT, "malformed request");
    else WriteError(res, GrpcCode::UNKNOWN, "request refused");
    return httplib::Server::HandlerResponse::Handled;
  }));
}

HttpApi::~HttpApi() { Stop(); }

void HttpApi::Authorise(RequestContext& context, Auth auth) const {
  const httplib::Request& req = context.request;
  switch (auth) {
    case Auth::Public: return;
    case Auth::Basic: {
      const std::string header = req.get_header_value("Authorization");
      constexpr std::string_view prefix = "Basic ";
      std::optional<std::string> decoded;
      if (header.size() > prefix.size() && header.compare(0, prefix.size(), prefix) == 0)
        decoded = Cairn::Base64::Decode(std::string_view(header).substr(prefix.size()));
      // The server key is the user name; the password is empty.
      size_t colon = decoded ? decoded->find(':') : std::string::npos;
      if (colon == std::string::npos ||
          !crypto::ConstantTimeEquals(std::string_view(*decoded).substr(0, colon), settings_.serverKey))
        throw ApiError(GrpcCode::UNAUTHENTICATED, "the server key is missing or wrong");
      return;
    }
    case Auth::Bearer:
    case Auth::Admin: {
      auto claims = tokens_.Verify(BearerToken(req), TokenKind::Session, UnixNow());
      if (!claims) throw ApiError(GrpcCode::UNAUTHENTICATED, "the session token is invalid or expired");
      // A deleted or merged-away account, or one whose tokens were revoked, no longer signs anything.
      auto generation = repository_.TokenGeneration(claims->userId);
      if (!generation || *generation != claims->generation)
        throw ApiError(GrpcCode::UNAUTHENTICATED, "the session has been revoked");
      context.userId = claims->userId;
      context.tokenGeneration = claims->generation;
      if (auth == Auth::Admin) {
        const auto& admins = settings_.adminUserIds;
        if (std::find(admins.begin(), admins.end(), context.userId) == admins.end())
          throw ApiError(GrpcCode::PERMISSION_DENIED, "this operation needs an administrator");
      }
      return;
    }
  }
}

void HttpApi::Route(const std::string& method, const std::string& pattern, Auth auth, Handler handler) {
  auto wrapped = [this, auth, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    RequestContext context{req, {}, 0};
    try {
      Authorise(context, auth);
      std::string answer = handler(context);
      res.status = 200;
      res.set_content(answer, "application/json");
    } catch (const ApiError& e) {
      WriteError(res, e.Code(), e.what());
    } catch (const DatabaseError& e) {
      engine::Log::Error(std::string("database failure on ") + req.method + " " + req.path + ": " + e.what());
      WriteError(res, GrpcCode::UNAVAILABLE, "the database is unavailable");
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("failure on ") + req.method + " " + req.path + ": " + e.what());
      WriteError(res, GrpcCode::INTERNAL, "internal error");
    }
  };
  if (method == "GET") server_->Get(pattern, wrapped);
  else if (method == "POST") server_->Post(pattern, wrapped);
  else if (method == "PUT") server_->Put(pattern, wrapped);
  else if (method == "DELETE") server_->Delete(pattern, wrapped);
  else throw std::invalid_argument("unsupported method " + method);
}

void HttpApi::Start(const std::string& host, int port) {
  port_ = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
  if (port_ <= 0) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  thread_ = std::make_unique<std::thread>([this] { server_->listen_after_bind(); });
  // Until the loop runs, stop() would be lost and Stop() would wait for ever.
  while (!server_->is_running()) std::this_thread::yield();
}

void HttpApi::Stop() {
  if (!thread_) return;
  server_->stop();
  thread_->join();
  thread_.reset();
}

}  // namespace gameserver
