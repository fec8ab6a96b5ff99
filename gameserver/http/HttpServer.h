#pragma once
// The network side of the API: Boost.Beast on Asio, event-driven. A few
// network threads read every connection; none of them ever runs a request
// handler or waits on the database, so no number of slow, idle or hostile
// connections can stop service for the others. The worker that made an answer
// sends it, without blocking, and when it has nothing else to do it waits a
// moment for the connection's next request; only what the socket cannot take
// at once, and a request that comes later, go on asynchronously. Each
// connection holds at most one request at a time, read under hard limits
// (header bytes, header lines, body bytes on every transfer form, chunked
// included) and time-outs; whatever breaks a limit is answered at once (413,
// 414, 431, 401 for a large body whose session token does not check out, and
// 503 past a budget of bodies, answers or headers in flight) and the
// connection closed, without buffering the excess.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameserver/http/HttpMessage.h"

namespace gameserver {

struct HttpLimits {
  size_t maxBodyBytes = 1 << 20;
  // All connections' bodies together, from the header that announces one until
  // its answer: a body that does not fit is answered 503 and never read. A
  // chunked body, whose length is unknown, counts as the body limit. Only a
  // request whose session token checks out (see HttpServer::Vouch) takes room
  // here, so clients without an account's session cannot fill it.
  size_t bodyBytesInFlight = size_t{64} << 20;
  // The body of any other request (a sign-in's holds a few hundred bytes) may
  // hold this much, and is counted in a budget of its own; a larger one is
  // refused before it is read (401 when it came with a session token that did
  // not check out, so that its client signs in again; else 413). A body this
  // small with a session takes room here when the budget above is taken.
  size_t maxAnonymousBodyBytes = 16 * 1024;
  size_t anonymousBodyBytesInFlight = size_t{4} << 20;
  // A body that has been arriving for longer than its grace must have come at
  // this rate on average since it began, or the connection closes: a client
  // dripping its body holds its room only for a few seconds.
  std::chrono::milliseconds bodyGrace{5000};
  size_t minBodyBytesPerSecond = 1024;
  // All answers larger than a read chunk that are being sent together, from
  // the moment one is made until the socket has taken it: one that does not
  // fit is replaced by 503, so clients that never read cannot grow memory.
  size_t answerBytesInFlight = size_t{64} << 20;
  // All headers still being read together, counted as their bytes arrive:
  // past it the header is answered 503.
  size_t headerBytesInFlight = size_t{16} << 20;
  size_t maxHeaderBytes = 16 * 1024;  // request line and every header line together
  size_t maxHeaderLines = 100;
  size_t maxTargetBytes = 8 * 1024;   // path and query, still encoded: longer answers 414
  // Past it a newcomer takes the place of the connection idle longest; with
  // none idle it is closed at once.
  size_t maxConnections = 10000;
  // One client address may hold this fraction (1/addressShare) of the
  // connections and of each budget above; past its share its own new
  // connection is closed, its body or answer refused, and no one else suffers.
  size_t addressShare = 8;
  // Peers whose X-Forwarded-For names the client (see ClientAddress); they
  // speak for many clients, so only the whole counts their connections.
  std::vector<std::string> trustedProxies;
  // Waiting for the first byte of a request, between requests of a kept-alive connection.
  std::chrono::milliseconds idleTimeout{30000};
  // From a request's first byte to the end of its header: a header dripped byte by byte ends here.
  std::chrono::milliseconds headerTimeout{10000};
  // Reading the body, and writing the answer.
  std::chrono::milliseconds transferTimeout{60000};
};

class HttpServer {
 public:
  using Reply = std::function<void(HttpResponse)>;  // may be called from any thread, exactly once
  using Dispatch = std::function<void(HttpRequest&&, Reply)>;
  // Whether a request's Authorization header holds a session token that checks
  // out; asked on the network thread for a request with a body, so it must not
  // wait on anything.
  using Vouch = std::function<bool(std::string_view authorization)>;
  // Whether the calling thread, having just sent an answer, may wait a moment
  // for the connection's next request itself: true only on a thread that has
  // nothing else to do, never on a network thread. Asked in a loop while it waits.
  using Spare = std::function<bool()>;

  HttpServer(HttpLimits limits, Dispatch dispatch, Vouch vouch, Spare spare);
  ~HttpServer();

  // Binds the address (port 0: any free port) without SO_REUSEPORT, so a second
  // server on a port in use fails here; throws with the system's reason.
  void Start(const std::string& host, int port);
  int Port() const { return port_; }
  void Stop();

  // Holds room for an answer of `bytes` to `client` in the budget of answers
  // in flight, in `room`, before the answer is built, or as much as one client
  // may hold when that is less; false when it does not fit.
  [[nodiscard]] bool HoldAnswer(const std::string& client, size_t bytes, BudgetHold& room);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace gameserver
