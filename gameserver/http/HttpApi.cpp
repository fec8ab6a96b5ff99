/*
 * Takes a parsed request to its answer. Resolve decodes the target and finds the route; Run has
 * RunHandler check the credential, call the handler and turn exceptions into error bodies, then
 * bounds the answer's size. Submit takes this path for requests from the network and picks the
 * thread by the route's lane, while Handle takes it on the caller's thread. Matched requests hold
 * pointers into routes_, which is read without a lock, so every Route call must come before Start.
 */
#include "gameserver/http/HttpApi.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/server/transport/Base64.h"
#include "gameserver/api/Validation.h"
#include "gameserver/auth/Crypto.h"
#include "gameserver/auth/TokenService.h"
#include "gameserver/config/Settings.h"
#include "gameserver/http/ApiError.h"
#include "gameserver/http/HttpServer.h"
#include "gameserver/http/WorkerPool.h"
#include "gameserver/storage/Database.h"
#include "gameserver/storage/Repository.h"

namespace gameserver {
namespace {

// A status of 0 means the one that belongs to the code; another value replaces it where HTTP has a
// more exact one, as 414 for a long target.
HttpResponse ErrorResponse(GrpcCode code, const std::string& message, int status = 0) {
  return {status ? status : HttpStatusFor(code), ErrorBody(code, message)};
}

// The token of an Authorization header "Bearer <token>"; nothing without one.
std::optional<std::string> BearerToken(std::string_view header) {
  constexpr std::string_view prefix = "Bearer ";
  if (header.size() <= prefix.size() || !header.starts_with(prefix)) return std::nullopt;
  return std::string(header.substr(prefix.size()));
}

// The value of one hexadecimal digit in either case, or -1, which Decode takes as a broken escape.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoded text that is valid UTF-8 without NUL; nothing otherwise.
// In a query "+" stands for a space.
std::optional<std::string> Decode(std::string_view text, bool query) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Both digits must lie inside the text: "%41" gives 4 * 16 + 1 = 65, "A", while "%4" at the
      // end is refused without reading past it.
      int hi = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
      int lo = hi >= 0 ? HexDigit(text[i + 2]) : -1;
      if (lo < 0) return std::nullopt;
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(query && c == '+' ? ' ' : c);
    }
  }
  // Checked on the decoded bytes as a whole, since one character may be spread over several
  // escapes.
  if (!validation::IsUtf8Text(out)) return std::nullopt;
  return out;
}

}  // namespace

// The first value wins when a name is repeated; QueryAll gives them all.
std::optional<std::string> RequestContext::Query(const std::string& name) const {
  for (const auto& [key, value] : query)
    if (key == name) return value;
  return std::nullopt;
}

std::vector<std::string> RequestContext::QueryAll(const std::string& name) const {
  std::vector<std::string> out;
  for (const auto& [key, value] : query)
    if (key == name) out.push_back(value);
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

// On success the room stays in the context until RunHandler moves it into the response; on failure
// the exception ends the handler before it builds anything.
void RequestContext::ReserveAnswer(size_t bytes) {
  if (!server->HoldAnswer(request.remoteAddress, bytes, answerRoom))
    throw ApiError(GrpcCode::UNAVAILABLE, "the server is busy: try again");
}

HttpApi::HttpApi(const Settings& settings, Repository& repository, const TokenService& tokens)
    : settings_(settings), repository_(repository), tokens_(tokens),
      hashingSlots_(settings.passwordHashQueue, static_cast<size_t>(settings.passwordHashWorkers)) {
  // Limits not set here, such as the longest target, keep the defaults of HttpLimits, and Resolve
  // compares with that same default.
  HttpLimits limits;
  limits.maxBodyBytes = settings.maxBodyBytes;
  limits.bodyBytesInFlight = settings.bodyBytesInFlight;
  limits.answerBytesInFlight = settings.answerBytesInFlight;
  limits.headerBytesInFlight = settings.headerBytesInFlight;
  limits.maxConnections = settings.maxConnections;
  limits.addressShare = settings.clientAddressShare;
  limits.trustedProxies = settings.trustedProxies;
  limits.idleTimeout = std::chrono::milliseconds(settings.idleTimeoutMs);
  limits.headerTimeout = std::chrono::milliseconds(settings.headerTimeoutMs);
  limits.bodyGrace = std::chrono::milliseconds(settings.bodyGraceMs);
  limits.minBodyBytesPerSecond = settings.minBodyBytesPerSecond;
  // The callbacks use the pools, which are created only after the server. That order holds because
  // nothing is served before Start.
  server_ = std::make_unique<HttpServer>(
      limits, [this](HttpRequest&& request, HttpServer::Reply reply) { Submit(std::move(request), std::move(reply)); },
      [this](std::string_view authorization) { return HoldsSession(authorization); },
      [this] { return requestPool_->CallerIsSpare(); });
  requestPool_ = std::make_unique<WorkerPool>(static_cast<size_t>(settings.workers));
  hashingPool_ = std::make_unique<WorkerPool>(static_cast<size_t>(settings.passwordHashWorkers));
}

HttpApi::~HttpApi() { Stop(); }

// Returns normally only when the request may go on, and throws otherwise. For the session kinds it
// also fills in the user and token generation, which the handler and the deferred check in
// RunHandler rely on.
void HttpApi::Authorise(RequestContext& context, Auth auth) const {
  const HttpRequest& req = context.request;
  switch (auth) {
    case Auth::Public: return;
    case Auth::Basic: {
      const std::string header = req.Header("Authorization");
      constexpr std::string_view prefix = "Basic ";
      std::optional<std::string> decoded;
      if (header.size() > prefix.size() && header.compare(0, prefix.size(), prefix) == 0)
        decoded = Cairn::Base64::Decode(std::string_view(header).substr(prefix.size()));
      // The server key is the user name; the password is empty.
      size_t colon = decoded ? decoded->find(':') : std::string::npos;
      // A header that is absent, of another scheme or not decodable leaves no colon, so the first
      // test also keeps the empty optional from being read. The key is compared in constant time,
      // so that the time a refusal takes does not tell how much of it matched.
      if (colon == std::string::npos ||
          !crypto::ConstantTimeEquals(std::string_view(*decoded).substr(0, colon), settings_.serverKey))
        throw ApiError(GrpcCode::UNAUTHENTICATED, "the server key is missing or wrong");
      return;
    }
    case Auth::Bearer:
    case Auth::BearerReading:
    case Auth::Admin: {
      auto token = BearerToken(req.Header("Authorization"));
      if (!token) throw ApiError(GrpcCode::UNAUTHENTICATED, "a session token is required");
      auto claims = tokens_.Verify(*token, TokenKind::Session, UnixNow());
      if (!claims) throw ApiError(GrpcCode::UNAUTHENTICATED, "the session token is invalid or expired");
      // A deleted or merged-away account, or one whose tokens were revoked, no longer signs anything.
      if (auth != Auth::BearerReading) {
        auto generation = repository_.TokenGeneration(claims->userId);
        if (!generation || *generation != claims->generation) throw SessionRevoked();
      }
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

bool HttpApi::HoldsSession(std::string_view authorization) const {
  auto token = BearerToken(authorization);
  return token && tokens_.Verify(*token, TokenKind::Session, UnixNow());
}

// Cuts the pattern once, at registration, into the literals and segments that Match walks for each
// request. "/a/([^/]+)/b" becomes the literals "/a/" and "/b" with one segment between them. A
// pattern it can't represent throws here, not when a request comes.
void HttpApi::Route(const std::string& method, const std::string& pattern, Auth auth, Handler handler, Lane lane) {
  if (method != "GET" && method != "POST" && method != "PUT" && method != "DELETE")
    throw std::invalid_argument("unsupported method " + method);
  // A session check asks the database, which the network threads never wait on.
  if (lane == Lane::Network && auth != Auth::Public)
    throw std::invalid_argument("only a public route is answered on the network thread: " + pattern);
  RouteEntry route{method, {}, {}, false, auth, lane, std::move(handler)};
  std::string_view rest = pattern;
  for (;;) {
    const size_t segment = rest.find('(');
    // Runs once before each segment and once more at the end, even for empty text, which keeps the
    // literals one ahead of the segments; Match indexes i + 1 on the strength of that.
    route.literals.emplace_back(rest.substr(0, segment));
    if (segment == std::string_view::npos) break;
    rest.remove_prefix(segment);
    // Compared with the whole remainder, so "(.*)" followed by more text falls through to the
    // unsupported pattern error.
    if (rest == "(.*)") {
      route.capturesRest = true;
      break;
    }
    const bool mayBeEmpty = rest.starts_with("([^/]*)");
    if (!mayBeEmpty && !rest.starts_with("([^/]+)")) throw std::invalid_argument("unsupported route pattern " + pattern);
    // Both segment spellings have the same length, so one constant serves for either.
    rest.remove_prefix(std::string_view("([^/]+)").size());
    // A segment runs to the next "/": what follows it must start there.
    if (!rest.empty() && rest.front() != '/') throw std::invalid_argument("a segment must end at \"/\": " + pattern);
    route.segmentMayBeEmpty.push_back(mayBeEmpty);
  }
  routes_.push_back(std::move(route));
}

// Against the literals "/a/" and "/b", the path "/a/7/b" gives the parts "/a/7/b" and "7". The
// path is already decoded, so an escaped slash separates segments like a plain one. After a failed
// match `parts` may hold leftovers.
bool HttpApi::Match(const RouteEntry& route, const std::string& path, std::vector<std::string>& parts) {
  std::string_view rest = path;
  if (!rest.starts_with(route.literals.front())) return false;
  rest.remove_prefix(route.literals.front().size());
  parts.clear();
  for (size_t i = 0; i < route.segmentMayBeEmpty.size(); ++i) {
    const size_t end = std::min(rest.find('/'), rest.size());
    if (end == 0 && !route.segmentMayBeEmpty[i]) return false;
    parts.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end);
    if (!rest.starts_with(route.literals[i + 1])) return false;
    rest.remove_prefix(route.literals[i + 1].size());
  }
  if (route.capturesRest) {
    parts.emplace_back(rest);
    rest = {};
  }
  if (!rest.empty()) return false;
  parts.insert(parts.begin(), path);
  return true;
}

// An empty result means success, with `out` filled in.
std::optional<HttpResponse> HttpApi::Resolve(const HttpRequest& request, Resolved& out) const {
  // The network refuses these before they get here; the check keeps the seam as strict.
  if (request.target.size() > HttpLimits{}.maxTargetBytes)
    return ErrorResponse(GrpcCode::INVALID_ARGUMENT, "the request target is too long", 414);
  const std::string_view target = request.target;
  const size_t mark = target.find('?');
  auto path = Decode(target.substr(0, mark), false);
  if (!path) return ErrorResponse(GrpcCode::INVALID_ARGUMENT, "the path is not percent-encoded UTF-8");
  if (mark != std::string_view::npos) {
    std::string_view rest = target.substr(mark + 1);
    while (!rest.empty()) {
      std::string_view pair = rest.substr(0, rest.find('&'));
      // Also drops the "&" after the pair, which the last pair doesn't have. "a=1&&b" thus yields
      // a = "1", skips the empty pair and yields b with an empty value.
      rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
      if (pair.empty()) continue;
      const size_t equals = pair.find('=');
      auto name = Decode(pair.substr(0, equals), true);
      auto value = Decode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), true);
      if (!name || !value) return ErrorResponse(GrpcCode::INVALID_ARGUMENT, "the query is not percent-encoded UTF-8");
      out.query.emplace_back(std::move(*name), std::move(*value));
    }
  }
  for (const auto& [name, value] : request.headers)
    if (!validation::IsUtf8Text(value)) return ErrorResponse(GrpcCode::INVALID_ARGUMENT, "a header is not UTF-8");
  // The first route that fits wins, so of two overlapping patterns the one registered earlier
  // answers. A known path with another method ends as not found too.
  for (const auto& route : routes_) {
    if (route.method != request.method || !Match(route, *path, out.pathParts)) continue;
    out.route = &route;
    return std::nullopt;
  }
  return ErrorResponse(GrpcCode::NOT_FOUND, "no such endpoint");
}

HttpResponse HttpApi::Run(const HttpRequest& request, Resolved& resolved) const {
  HttpResponse answer = RunHandler(request, resolved);
  // A body of exactly the limit still passes. A larger one is dropped here together with the room
  // it held.
  if (answer.body.size() <= settings_.maxAnswerBytes) return answer;
  const ApiError refusal = AnswerTooLarge();
  return ErrorResponse(refusal.Code(), refusal.what());
}

HttpResponse HttpApi::RunHandler(const HttpRequest& request, Resolved& resolved) const {
  // Moves the parts and query out of `resolved`, so each Resolved serves a single run. The values
  // are positional and must follow the order of the fields in RequestContext.
  RequestContext context{request, std::move(resolved.pathParts), std::move(resolved.query), {}, 0, server_.get(), {}};
  const std::string& path = context.pathParts.front();
  try {
    const Auth auth = resolved.route->auth;
    Authorise(context, auth);
    // A braced list is evaluated from left to right, so the handler has run, and may have reserved
    // room, before that room is moved out.
    if (auth != Auth::BearerReading) return {200, resolved.route->handler(context), std::move(context.answerRoom)};
    DeferredSessionCheck session(repository_, context.userId, context.tokenGeneration);
    HttpResponse answer;
    try {
      answer = {200, resolved.route->handler(context), std::move(context.answerRoom)};
    } catch (const ApiError& e) {
      answer = ErrorResponse(e.Code(), e.what());  // a revoked session hears that instead
    }
    // Asked after a refusal by the handler as well as after an answer. Other exceptions skip it
    // and go straight to the catches below.
    if (!session.Holds()) throw SessionRevoked();
    return answer;
  } catch (const ApiError& e) {
    return ErrorResponse(e.Code(), e.what());
  } catch (const SessionRevoked& e) {
    return ErrorResponse(GrpcCode::UNAUTHENTICATED, e.what());
  } catch (const DatabaseError& e) {
    // The details go to the log alone; the client gets a fixed text.
    engine::Log::Error("database failure on " + request.method + " " + path + ": " + e.what());
    return ErrorResponse(GrpcCode::UNAVAILABLE, "the database is unavailable");
  } catch (const std::exception& e) {
    engine::Log::Error("failure on " + request.method + " " + path + ": " + e.what());
    return ErrorResponse(GrpcCode::INTERNAL, "internal error");
  }
}

// Ignores the route's lane and takes no hashing slot, since the work stays on the calling thread.
HttpResponse HttpApi::Handle(const HttpRequest& request) const {
  Resolved resolved;
  if (auto refusal = Resolve(request, resolved)) return std::move(*refusal);
  return Run(request, resolved);
}

void HttpApi::Submit(HttpRequest&& request, std::function<void(HttpResponse)> reply) {
  Resolved resolved;
  if (auto refusal = Resolve(request, resolved)) return reply(std::move(*refusal));
  // Handing a request to a worker wakes a thread and puts the network thread to
  // sleep again: for an answer cheaper than that, most of the request's cost.
  if (resolved.route->lane == Lane::Network) return reply(Run(request, resolved));
  const bool hashing = resolved.route->lane == Lane::PasswordHashing;
  // A hashing slot, given back once the handler is done (or the job is dropped
  // with a stopping pool): before the answer goes out, so the same client's
  // next sign-in, sent as soon as it has read this answer, finds it free.
  std::shared_ptr<void> slot;
  if (hashing) {
    if (hashingSlots_.Reserve(request.remoteAddress, 1) != AddressBudget::Outcome::Taken)
      return reply(ErrorResponse(GrpcCode::UNAVAILABLE, "the server is busy: try again"));
    // A shared_ptr runs its deleter even for a null pointer, which makes it a plain guard here.
    // The address is copied because the request is moved away below.
    slot = std::shared_ptr<void>(nullptr, [this, address = request.remoteAddress](void*) { hashingSlots_.Release(address, 1); });
  }
  auto& pool = hashing ? *hashingPool_ : *requestPool_;
  // The Resolved owns its decoded text and points only into routes_, so moving the request leaves
  // it valid.
  pool.Post([this, slot = std::move(slot), request = std::move(request), resolved = std::move(resolved),
             reply = std::move(reply)]() mutable {
    HttpResponse answer = Run(request, resolved);
    slot.reset();
    reply(std::move(answer));
  });
}

void HttpApi::Start(const std::string& host, int port) { server_->Start(host, port); }

int HttpApi::Port() const { return server_->Port(); }

void HttpApi::Stop() {
  // The network first, so no new work arrives; then the handlers already
  // running finish (what is still queued is dropped with its connection).
  server_->Stop();
  requestPool_->Stop();
  hashingPool_->Stop();
}

}  // namespace gameserver
