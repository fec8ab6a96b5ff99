#include "gameserver/http/HttpServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "gameserver/config/Settings.h"
#include "gameserver/http/AddressBudget.h"
#include "gameserver/http/ApiError.h"
#include "gameserver/http/ClientAddress.h"

namespace gameserver {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
// Each connection belongs to one network thread's context, so its completions
// need no strand and no type-erased executor.
using Executor = net::io_context::executor_type;
using Socket = net::basic_stream_socket<tcp, Executor>;
using Clock = std::chrono::steady_clock;
constexpr Clock::rep kNoDeadline = std::numeric_limits<Clock::rep>::max();

// Reading and writing is cheap next to a request's database work: a few threads keep up.
constexpr int kNetworkThreads = 4;
constexpr size_t kReadChunk = 16 * 1024;
// After an answer that ends a connection in the middle of a request, what the
// client still sends is read and dropped for a moment: closing a socket with
// unread data resets it, and the client could lose the answer before reading it.
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr auto kAcceptRetry = std::chrono::milliseconds(50);
// How long a spare worker that has sent an answer looks for the connection's
// next request before it leaves the connection to its network thread: about
// the time a client on the same machine takes to read an answer and send its
// next request.
constexpr auto kStayTime = std::chrono::microseconds(50);

// The calling thread is reading a request it waited for itself; its answer,
// if made at once on this thread, does not wait again (no recursion).
thread_local bool readingHere = false;

HttpResponse Refusal(int status, const char* message, GrpcCode code = GrpcCode::INVALID_ARGUMENT) {
  return {status, ErrorBody(code, message)};
}

// How often each network thread looks for connections past their deadline: a
// quarter of the shortest time-out, so none runs over by more than that.
Clock::duration SweepInterval(const HttpLimits& limits) {
  const auto shortest = std::min({limits.idleTimeout, limits.headerTimeout, limits.transferTimeout});
  return std::clamp<Clock::duration>(shortest / 4, std::chrono::milliseconds(5), std::chrono::milliseconds(250));
}

class Session;

// One network thread: its context, run by it alone (hint 1), and the
// connections it serves. Time-outs are deadlines that a periodic sweep checks,
// not a timer per connection: re-arming and cancelling a timer on every read
// and write cost a timer-queue update, often a timerfd call and an extra
// wake-up of the thread per request.
struct NetworkThread {
  net::io_context context{1};
  net::executor_work_guard<Executor> work = net::make_work_guard(context);  // runs while it has no connection
  net::steady_timer sweep{context};
  std::mutex mutex;  // guards `sessions`: the acceptor adds, the sweep walks
  std::vector<std::weak_ptr<Session>> sessions;
  std::thread thread;
};

}  // namespace

class HttpServer::Impl {
 public:
  Impl(HttpLimits limits, Dispatch dispatch, Vouch vouch, Spare spare)
      : limits(limits), dispatch(std::move(dispatch)), vouch(std::move(vouch)), spare(std::move(spare)),
        connections(limits.maxConnections, Share(limits.maxConnections)),
        bodies(limits.bodyBytesInFlight, Share(limits.bodyBytesInFlight)),
        anonymousBodies(limits.anonymousBodyBytesInFlight, Share(limits.anonymousBodyBytesInFlight)),
        answers(limits.answerBytesInFlight, Share(limits.answerBytesInFlight)),
        headers(limits.headerBytesInFlight, Share(limits.headerBytesInFlight)) {}
  size_t Share(size_t total) const { return total / limits.addressShare; }
  void Accept();
  void Admit(Socket socket, NetworkThread& thread);
  // Closes the connection that has waited longest for a request; false when none waits.
  bool CloseIdlest();
  void Run(net::io_context& context);
  void Sweep(NetworkThread& network);
  // What `address` counts under in the budgets: a trusted proxy counts only against the whole.
  std::string BudgetKey(const std::string& address) const {
    const auto& trusted = limits.trustedProxies;
    return std::find(trusted.begin(), trusted.end(), address) != trusted.end() ? std::string() : address;
  }

  // Declared before the network threads: sessions still queued in their contexts count themselves out when they go.
  const HttpLimits limits;
  const Dispatch dispatch;
  const Vouch vouch;
  const Spare spare;
  AddressBudget connections;
  AddressBudget bodies;           // bytes reserved by the bodies in flight of requests with a session
  AddressBudget anonymousBodies;  // … of all other requests
  AddressBudget answers;  // bytes of the answers being sent
  AddressBudget headers;  // bytes of the headers being read
  const Clock::duration sweepInterval = SweepInterval(limits);
  // A request's worker starts the connection's next operation from its own
  // thread, which the contexts' locking allows.
  std::vector<std::unique_ptr<NetworkThread>> network = [] {
    std::vector<std::unique_ptr<NetworkThread>> out;
    for (int t = 0; t < kNetworkThreads; ++t) out.push_back(std::make_unique<NetworkThread>());
    return out;
  }();
  tcp::acceptor acceptor{network.front()->context};
  net::steady_timer retry{network.front()->context};
  size_t next = 0;  // accepted connections go round the network threads
};

namespace {

// One connection: idle wait, header, body, dispatch, answer, and again while kept alive.
class Session : public std::enable_shared_from_this<Session> {
 public:
  // `peer` holds one of the server's connections, already counted.
  Session(Socket socket, HttpServer::Impl& server, std::string peer)
      : server_(server), limits_(server.limits), socket_(std::move(socket)),
        buffer_(limits_.maxHeaderBytes + kReadChunk), peer_(std::move(peer)), peerKey_(server.BudgetKey(peer_)),
        client_(peer_), clientKey_(peerKey_) {
    beast::error_code ec;
    socket_.set_option(tcp::no_delay(true), ec);  // small answers go out at once
    // The answer is first sent from the thread that made it (see Finish): a
    // send that would block must return at once, never stall that thread.
    socket_.non_blocking(true, ec);
  }
  ~Session() { server_.connections.Release(peerKey_, 1); }

  void WaitForRequest() {
    if (buffer_.size() > 0) return ReadHeader();  // the next request has begun already
    idleSince_ = Clock::now().time_since_epoch().count();
    Await(limits_.idleTimeout, [this] {
      socket_.async_read_some(buffer_.prepare(kReadChunk), [self = shared_from_this()](beast::error_code ec, size_t n) {
        self->idleSince_ = kNoDeadline;
        if (ec) return self->Close();
        self->buffer_.commit(n);
        self->ReadHeader();
      });
    });
  }

  // When this connection began to wait for a request; kNoDeadline while it does not.
  Clock::rep IdleSince() const { return idleSince_.load(); }

  // Closes the connection if it still waits since `since`, as CloseIfLate;
  // false when it no longer does (it is busy, or another caller took it).
  bool CloseIfIdleSince(Clock::rep since) {
    if (!idleSince_.compare_exchange_strong(since, kNoDeadline)) return false;
    net::post(socket_.get_executor(), [self = shared_from_this()] {
      std::unique_lock starting(self->starting_, std::try_to_lock);
      if (starting.owns_lock()) self->Close();
    });
    return true;
  }

  // Called by the sweep, on this connection's network thread, which runs all
  // its completions: a connection past its deadline is closed, and the
  // operation it waits on ends with an error. One whose next operation another
  // thread is starting this moment is left to the next sweep.
  void CloseIfLate(Clock::time_point now) {
    if (now.time_since_epoch().count() < deadline_.load()) return;
    std::unique_lock starting(starting_, std::try_to_lock);
    if (!starting.owns_lock()) return;
    // A late body's room is free again before its client sees the close, so
    // that the client's next request finds it; no handler holds it meanwhile.
    bodyRoom_.Release();
    Close();
  }

 private:
  void ReadHeader() {
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(limits_.maxHeaderBytes));
    parser_->body_limit(limits_.maxBodyBytes);
    anonymousBody_ = false;
    headerParsed_ = 0;
    ReadHeaderPart(Clock::now() + limits_.headerTimeout);
  }

  // Parses what has come and reads more until the header is whole, counting
  // what it holds so far against the budget of headers in flight; one deadline
  // for all the reads. The parser takes the header a line at a time and its
  // own limit counts only what it has not taken yet, so the whole is counted here.
  void ReadHeaderPart(Clock::time_point deadline) {
    beast::error_code ec;
    while (buffer_.size() > 0 && !parser_->is_header_done()) {
      const size_t used = parser_->put(buffer_.data(), ec);
      buffer_.consume(used);
      headerParsed_ += used;
      if (ec == http::error::need_more || (!ec && used == 0)) break;
      if (ec) return Refuse(ec);
    }
    const bool done = parser_->is_header_done();
    const size_t held = headerParsed_ + (done ? 0 : buffer_.size());
    if (held > limits_.maxHeaderBytes) return RefuseHeader();
    if (done) {
      headerRoom_.Release();
      return OnHeader();
    }
    // Grown as the header arrives, never shrunk before it is whole.
    if (held > headerRoom_.Amount() && !headerRoom_.Resize(server_.headers, peerKey_, held)) return Finish(Busy(), false);
    AwaitUntil(deadline, [this, deadline] {
      socket_.async_read_some(buffer_.prepare(kReadChunk), [self = shared_from_this(), deadline](beast::error_code ec, size_t n) {
        if (ec) return self->Close();
        self->buffer_.commit(n);
        self->ReadHeaderPart(deadline);
      });
    });
  }

  static HttpResponse Busy() { return Refusal(503, "the server is busy: try again", GrpcCode::UNAVAILABLE); }

  void OnHeader() {
    const auto& header = parser_->get();
    version_ = header.version();
    if (header.target().size() > limits_.maxTargetBytes) return Finish(Refusal(414, "the request target is too long"), false);
    if (static_cast<size_t>(std::distance(header.begin(), header.end())) > limits_.maxHeaderLines)
      return Finish(Refusal(431, "too many header lines"), false);
    if (!limits_.trustedProxies.empty()) {
      std::string forwarded;
      for (auto [at, end] = header.equal_range("X-Forwarded-For"); at != end; ++at)
        forwarded.append(forwarded.empty() ? "" : ",").append(at->value().data(), at->value().size());
      client_ = ClientAddress(peer_, forwarded, limits_.trustedProxies);
      clientKey_ = server_.BudgetKey(client_);
    }
    if (parser_->is_done()) return Dispatch();
    // The credential is checked before any room is taken for the body.
    const auto authorization = header[http::field::authorization];
    anonymousBody_ = !server_.vouch(std::string_view(authorization.data(), authorization.size()));
    const size_t limit = anonymousBody_ ? limits_.maxAnonymousBodyBytes : limits_.maxBodyBytes;
    const auto length = parser_->content_length();
    if (length.value_or(0) > limit) return RefuseLargeBody();
    parser_->body_limit(limit);
    AddressBudget& budget = anonymousBody_ ? server_.anonymousBodies : server_.bodies;
    if (!bodyRoom_.Resize(budget, clientKey_, length.value_or(limit))) return Finish(Busy(), false);
    if (beast::iequals(header[http::field::expect], "100-continue")) {
      // The client waits for this before it sends the body.
      static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      return Await(limits_.transferTimeout, [this] {
        net::async_write(socket_, net::buffer(kContinue), [self = shared_from_this()](beast::error_code ec, size_t) {
          if (ec) return self->Close();
          self->ReadBody();
        });
      });
    }
    ReadBody();
  }

  void ReadBody() {
    const auto now = Clock::now();
    bodyDeadline_ = now + limits_.transferTimeout;
    bodyGraceEnd_ = now + limits_.bodyGrace;
    bodyArrived_ = 0;
    ReadBodyPart();
  }

  // Parses what comes of the body until it is whole. Each read's deadline is
  // the moment what has arrived so far falls below the floor rate (or the
  // transfer time-out, if sooner); the sweep closes the connection then.
  void ReadBodyPart() {
    // What has come with the header is parsed here: reading it through the
    // network thread would add a wake-up of that thread to the request.
    beast::error_code ec;
    while (buffer_.size() > 0 && !parser_->is_done()) {
      const size_t used = parser_->put(buffer_.data(), ec);
      buffer_.consume(used);
      bodyArrived_ += used;
      if (ec == http::error::need_more || (!ec && used == 0)) break;
      if (ec) return Refuse(ec);
    }
    if (parser_->is_done()) return Dispatch();
    const auto floor = bodyGraceEnd_ + std::chrono::microseconds(static_cast<int64_t>(
                                           bodyArrived_ * 1000000 / limits_.minBodyBytesPerSecond));
    AwaitUntil(std::min(bodyDeadline_, floor), [this] {
      http::async_read_some(socket_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t n) {
        if (ec) return self->Refuse(ec);
        if (self->parser_->is_done()) return self->Dispatch();
        self->bodyArrived_ += n;
        self->ReadBodyPart();
      });
    });
  }

  // A body past what its request may send. One past the anonymous limit whose
  // session token did not check out is refused as the token: its client signs
  // in again and sends it with a good one.
  void RefuseLargeBody() {
    if (anonymousBody_ && parser_->get()[http::field::authorization].starts_with("Bearer "))
      return Finish(Refusal(401, "the session token is invalid or expired", GrpcCode::UNAUTHENTICATED), false);
    Finish(Refusal(413, "the request body is too large"), false);
  }

  // A request that could not be read whole: answered when the client can still
  // read an answer, else the connection just closes.
  void Refuse(const beast::error_code& ec) {
    if (ec == http::error::body_limit) return RefuseLargeBody();
    if (ec == http::error::header_limit || ec == http::error::buffer_overflow) return RefuseHeader();
    if (ec.category() == http::make_error_code(http::error::bad_target).category() &&
        ec != http::error::end_of_stream && ec != http::error::partial_message)
      return Finish(Refusal(400, "malformed request"), false);
    Close();  // time-out, end of stream, reset: nobody to answer
  }

  // A request line that has not ended within the target limit is an over-long
  // target; past it, the header as a whole is too large. The parser takes the
  // request line (and knows its target) as soon as it has ended.
  void RefuseHeader() {
    if (parser_->get().target().empty()) return Finish(Refusal(414, "the request target is too long"), false);
    Finish(Refusal(431, "the request header is too large"), false);
  }

  void Dispatch() {
    deadline_ = kNoDeadline;  // the handler's time is not the client's
    auto message = parser_->release();
    parser_.reset();
    keepAlive_ = message.keep_alive();
    HttpRequest request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    for (const auto& field : message) request.headers.emplace_back(field.name_string(), field.value());
    request.body = std::move(message.body());
    request.remoteAddress = client_;
    server_.dispatch(std::move(request), [self = shared_from_this()](HttpResponse response) {
      self->Finish(std::move(response), self->keepAlive_);
    });
  }

  // Called on a network thread or on the worker that made the answer, while no
  // other operation of this connection is in flight, so the connection is this
  // thread's alone until it starts the next one. The answer goes out at once
  // from the calling thread, as far as the socket takes it without blocking,
  // and the calling thread goes on to wait for the next request: handing either
  // to a network thread would add a thread wake-up to every request, which was
  // most of the cost of a short one.
  void Finish(HttpResponse answer, bool keepAlive) {
    bodyRoom_.Release();  // the handler is done with it
    // A small answer goes out at once nearly always; a large one waits in
    // memory for as long as the client takes to read it. Its handler may have
    // taken room for it before building it: that room becomes its size.
    if (answer.body.size() > kSmallAnswerBytes) {
      answerRoom_ = std::move(answer.room);
      if (!answerRoom_.Resize(server_.answers, clientKey_, answer.body.size())) {
        answerRoom_.Release();
        answer = Busy();
      }
    }
    body_ = std::move(answer.body);
    WriteHead(answer.status, keepAlive);
    sent_ = 0;
    beast::error_code ec;
    while (!ec && sent_ < head_.size() + body_.size()) sent_ += socket_.write_some(Unsent(), ec);
    if (ec && ec != net::error::would_block) return Close();
    if (!ec) return AfterAnswer(keepAlive);
    Await(limits_.transferTimeout, [this, keepAlive] {
      net::async_write(socket_, Unsent(), [self = shared_from_this(), keepAlive](beast::error_code failed, size_t) {
        if (failed) return self->Close();
        self->AfterAnswer(keepAlive);
      });
    });
  }

  // The status line and headers, written by hand: the answer is always JSON of
  // a known length, and a general serializer cost more than the rest of the
  // network path of a short request.
  void WriteHead(int status, bool keepAlive) {
    const unsigned version = version_ == 10 ? 10 : 11;
    head_.assign(version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ");
    char digits[24];
    head_.append(digits, std::to_chars(digits, digits + sizeof digits, status).ptr);
    head_ += ' ';
    const auto reason = http::obsolete_reason(static_cast<http::status>(status));
    head_.append(reason.data(), reason.size());
    head_ += "\r\nContent-Type: application/json\r\nContent-Length: ";
    head_.append(digits, std::to_chars(digits, digits + sizeof digits, body_.size()).ptr);
    // HTTP/1.1 keeps a connection unless told, 1.0 closes it unless told.
    if (version == 11 && !keepAlive) head_ += "\r\nConnection: close";
    if (version == 10 && keepAlive) head_ += "\r\nConnection: keep-alive";
    head_ += "\r\n\r\n";
  }

  // What of the head and body the socket has not taken yet.
  std::array<net::const_buffer, 2> Unsent() const {
    if (sent_ < head_.size()) return {net::buffer(head_) + sent_, net::buffer(body_)};
    return {net::buffer(body_) + (sent_ - head_.size()), net::const_buffer()};
  }

  void AfterAnswer(bool keepAlive) {
    answerRoom_.Release();
    body_ = std::string();  // a kept-alive connection waits without the answer it sent
    if (!keepAlive) return Linger();
    if (readingHere || !NextRequestCameHere()) return WaitForRequest();
    readingHere = true;
    ReadHeader();
    readingHere = false;
  }

  // Waits for the next request on this thread while it is spare, for a
  // moment: a client that sends its next request soon after reading the
  // answer has it read and handed on here, without waking a network thread
  // which would then wake a worker. Nothing else touches the connection
  // meanwhile: no operation of it is in flight, and a connection busy with a
  // request is neither late nor idle.
  bool NextRequestCameHere() {
    const auto until = Clock::now() + kStayTime;
    while (server_.spare()) {
      beast::error_code ec;
      const size_t n = socket_.read_some(buffer_.prepare(kReadChunk), ec);
      if (!ec) {
        buffer_.commit(n);
        return true;
      }
      // An end or failure is met again, and handled, by the network thread's read.
      if (ec != net::error::would_block || Clock::now() >= until) return false;
      std::this_thread::yield();
    }
    return false;
  }

  void Linger() {
    beast::error_code ec;
    socket_.shutdown(tcp::socket::shutdown_send, ec);
    idleSince_ = 0;  // the first to close when a newcomer needs the room
    Await(kLingerTime, [this] { Discard(); });  // one deadline for all the reads
  }

  void Discard() {
    buffer_.clear();
    socket_.async_read_some(buffer_.prepare(kReadChunk), [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Close();
      self->Discard();
    });
  }

  void Close() {
    beast::error_code ec;
    socket_.shutdown(tcp::socket::shutdown_both, ec);
    socket_.close(ec);
  }

  // Starts the next operation with its deadline. The sweep may close a late
  // connection at any time from the network thread, so a worker must not be
  // starting an operation on the socket that moment: both hold `starting_`.
  template <class Start>
  void AwaitUntil(Clock::time_point deadline, Start start) {
    std::lock_guard lock(starting_);
    deadline_ = deadline.time_since_epoch().count();
    start();
  }
  template <class Start>
  void Await(Clock::duration limit, Start start) {
    AwaitUntil(Clock::now() + limit, std::move(start));
  }

  HttpServer::Impl& server_;
  const HttpLimits& limits_;
  Socket socket_;
  std::mutex starting_;
  std::atomic<Clock::rep> deadline_{kNoDeadline};  // when the operation in flight times out
  beast::flat_buffer buffer_;  // capped: a header never grows it past the header limit
  std::optional<http::request_parser<http::string_body>> parser_;
  std::string head_;  // the status line and headers being sent; its capacity serves the next answer
  std::string body_;
  size_t sent_ = 0;          // bytes of head_ then body_ the socket has taken
  const std::string peer_;      // the connection's other end
  const std::string peerKey_;   // what its connection and its headers count under
  std::string client_;          // the client of the request: the peer, or whom a trusted proxy names
  std::string clientKey_;       // what the request's body and answer count under
  unsigned version_ = 11;
  bool keepAlive_ = false;
  std::atomic<Clock::rep> idleSince_{kNoDeadline};
  size_t headerParsed_ = 0;  // bytes of the header being read that the parser has taken
  // This connection's part of the budgets of headers, bodies and answers in
  // flight, given back when the connection goes at the latest.
  BudgetHold headerRoom_;
  bool anonymousBody_ = false;  // the request's body is read without a session that checks out
  BudgetHold bodyRoom_;
  Clock::time_point bodyDeadline_;  // the whole body must have come by then
  Clock::time_point bodyGraceEnd_;  // from then on it must keep the floor rate
  size_t bodyArrived_ = 0;          // bytes of the body parsed so far
  BudgetHold answerRoom_;
};

}  // namespace

void HttpServer::Impl::Accept() {
  NetworkThread& thread = *network[next++ % network.size()];
  acceptor.async_accept(thread.context, [this, &thread](beast::error_code ec, Socket socket) {
    if (ec == net::error::operation_aborted) return;  // stopping
    if (ec) {
      // Out of file descriptors, most likely: accepting again at once would
      // spin, so wait a moment for connections to close.
      retry.expires_after(kAcceptRetry);
      retry.async_wait([this](beast::error_code waited) {
        if (!waited) Accept();
      });
      return;
    }
    Admit(std::move(socket), thread);
    Accept();
  });
}

void HttpServer::Impl::Admit(Socket socket, NetworkThread& thread) {
  beast::error_code ec;
  auto endpoint = socket.remote_endpoint(ec);
  if (ec) return;  // gone already
  std::string peer = NormalAddress(endpoint.address().to_string());
  const std::string key = BudgetKey(peer);
  auto outcome = connections.Reserve(key, 1);
  // Under pressure the newcomer takes the place of whoever has waited longest
  // for a request: an idle connection costs its client nothing to open again.
  if (outcome == AddressBudget::Outcome::Full && CloseIdlest() && connections.ReserveOverFull(key, 1))
    outcome = AddressBudget::Outcome::Taken;
  if (outcome != AddressBudget::Outcome::Taken) {
    socket.close(ec);
    return;
  }
  auto session = std::make_shared<Session>(std::move(socket), *this, std::move(peer));
  {
    std::lock_guard lock(thread.mutex);
    thread.sessions.push_back(session);
  }
  session->WaitForRequest();
}

bool HttpServer::Impl::CloseIdlest() {
  // A few tries: the one found may start a request before it is taken.
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::shared_ptr<Session> idlest;
    Clock::rep since = kNoDeadline;
    for (auto& thread : network) {
      std::lock_guard lock(thread->mutex);
      for (const auto& entry : thread->sessions) {
        auto session = entry.lock();
        const Clock::rep waiting = session ? session->IdleSince() : kNoDeadline;
        if (waiting < since) {
          since = waiting;
          idlest = std::move(session);
        }
      }
    }
    if (!idlest) return false;
    if (idlest->CloseIfIdleSince(since)) return true;
  }
  return false;
}

void HttpServer::Impl::Sweep(NetworkThread& thread) {
  thread.sweep.expires_after(sweepInterval);
  thread.sweep.async_wait([this, &thread](beast::error_code ec) {
    if (ec) return;
    const auto now = Clock::now();
    {
      std::lock_guard lock(thread.mutex);
      std::erase_if(thread.sessions, [now](const std::weak_ptr<Session>& entry) {
        auto session = entry.lock();
        if (session) session->CloseIfLate(now);
        return !session;
      });
    }
    Sweep(thread);
  });
}

void HttpServer::Impl::Run(net::io_context& context) {
  for (;;) {
    try {
      context.run();
      return;
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("network thread: ") + e.what());
    }
  }
}

HttpServer::HttpServer(HttpLimits limits, Dispatch dispatch, Vouch vouch, Spare spare)
    : impl_(std::make_unique<Impl>(limits, std::move(dispatch), std::move(vouch), std::move(spare))) {}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start(const std::string& host, int port) {
  auto& i = *impl_;
  beast::error_code ec;
  tcp::resolver resolver(i.network.front()->context);
  auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::numeric_service, ec);
  if (!ec && found.empty()) ec = net::error::host_not_found;
  if (!ec) {
    tcp::endpoint endpoint = found.begin()->endpoint();
    // SO_REUSEADDR only lets a restarted server bind past connections still in
    // TIME_WAIT; unlike SO_REUSEPORT it never lets two servers share a port.
    i.acceptor.open(endpoint.protocol(), ec);
    if (!ec) i.acceptor.set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) i.acceptor.bind(endpoint, ec);
    if (!ec) i.acceptor.listen(net::socket_base::max_listen_connections, ec);
  }
  if (ec) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " + ReasonOf(ec));
  port_ = i.acceptor.local_endpoint().port();
  i.Accept();
  for (auto& thread : i.network) {
    i.Sweep(*thread);
    thread->thread = std::thread([&i, &context = thread->context] { i.Run(context); });
  }
}

bool HttpServer::HoldAnswer(const std::string& client, size_t bytes, BudgetHold& room) {
  const std::string key = impl_->BudgetKey(client);
  const size_t most = key.empty() ? impl_->limits.answerBytesInFlight : impl_->Share(impl_->limits.answerBytesInFlight);
  return room.Resize(impl_->answers, key, std::min(bytes, most));
}

void HttpServer::Stop() {
  auto& i = *impl_;
  if (!i.network.front()->thread.joinable()) return;
  for (auto& thread : i.network) thread->context.stop();
  for (auto& thread : i.network) thread->thread.join();
  beast::error_code ec;
  i.acceptor.close(ec);
}

}  // namespace gameserver
