#include "gameserver/http/HttpConnection.h"

#include <charconv>
#include <cstdint>
#include <thread>

#include "gameserver/http/ApiError.h"
#include "gameserver/http/ClientAddress.h"

namespace gameserver {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = HttpConnection::Clock;

constexpr size_t kReadChunk = 16 * 1024;
// After an answer that ends a connection in the middle of a request, what the
// client still sends is read and dropped for a moment: closing a socket with
// unread data resets it, and the client could lose the answer before reading it.
constexpr auto kLingerTime = std::chrono::seconds(2);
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

HttpResponse Busy() { return Refusal(503, "the server is busy: try again", GrpcCode::UNAVAILABLE); }

}  // namespace

HttpConnection::HttpConnection(Socket socket, HttpServerShared& server, std::string peer)
    : server_(server), limits_(server.limits), socket_(std::move(socket)),
      buffer_(limits_.maxHeaderBytes + kReadChunk), peer_(std::move(peer)), peerKey_(server.BudgetKey(peer_)),
      client_(peer_), clientKey_(peerKey_) {
  beast::error_code ec;
  socket_.set_option(tcp::no_delay(true), ec);  // small answers go out at once
  // The answer is first sent from the thread that made it (see Finish): a
  // send that would block must return at once, never stall that thread.
  socket_.non_blocking(true, ec);
}

HttpConnection::~HttpConnection() { server_.connections.Release(peerKey_, 1); }

void HttpConnection::WaitForRequest() {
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

bool HttpConnection::CloseIfIdleSince(Clock::rep since) {
  if (!idleSince_.compare_exchange_strong(since, kNoDeadline)) return false;
  net::post(socket_.get_executor(), [self = shared_from_this()] {
    std::unique_lock starting(self->starting_, std::try_to_lock);
    if (starting.owns_lock()) self->Close();
  });
  return true;
}

void HttpConnection::CloseIfLate(Clock::time_point now) {
  if (now.time_since_epoch().count() < deadline_.load()) return;
  std::unique_lock starting(starting_, std::try_to_lock);
  if (!starting.owns_lock()) return;
  // A late body's room is free again before its client sees the close, so
  // that the client's next request finds it; no handler holds it meanwhile.
  bodyRoom_.Release();
  Close();
}

void HttpConnection::ReadHeader() {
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
void HttpConnection::ReadHeaderPart(Clock::time_point deadline) {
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

void HttpConnection::OnHeader() {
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
  // A body small enough to come without a session may also take room among
  // those when the room of bodies with a session is taken: signed-in clients
  // holding large bodies open do not stop other players' reads and writes.
  const size_t room = length.value_or(limit);
  const bool taken =
      (!anonymousBody_ && bodyRoom_.Resize(server_.bodies, clientKey_, room)) ||
      (room <= limits_.maxAnonymousBodyBytes && bodyRoom_.Resize(server_.anonymousBodies, clientKey_, room));
  if (!taken) return Finish(Busy(), false);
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

void HttpConnection::ReadBody() {
  const auto now = Clock::now();
  bodyDeadline_ = now + limits_.transferTimeout;
  bodyGraceEnd_ = now + limits_.bodyGrace;
  bodyArrived_ = 0;
  ReadBodyPart();
}

// Parses what comes of the body until it is whole. Each read's deadline is
// the moment what has arrived so far falls below the floor rate (or the
// transfer time-out, if sooner); the sweep closes the connection then.
void HttpConnection::ReadBodyPart() {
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
void HttpConnection::RefuseLargeBody() {
  if (anonymousBody_ && parser_->get()[http::field::authorization].starts_with("Bearer "))
    return Finish(Refusal(401, "the session token is invalid or expired", GrpcCode::UNAUTHENTICATED), false);
  Finish(Refusal(413, "the request body is too large"), false);
}

// A request that could not be read whole: answered when the client can still
// read an answer, else the connection just closes.
void HttpConnection::Refuse(const beast::error_code& ec) {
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
void HttpConnection::RefuseHeader() {
  if (parser_->get().target().empty()) return Finish(Refusal(414, "the request target is too long"), false);
  Finish(Refusal(431, "the request header is too large"), false);
}

void HttpConnection::Dispatch() {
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
void HttpConnection::Finish(HttpResponse answer, bool keepAlive) {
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
void HttpConnection::WriteHead(int status, bool keepAlive) {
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
std::array<net::const_buffer, 2> HttpConnection::Unsent() const {
  if (sent_ < head_.size()) return {net::buffer(head_) + sent_, net::buffer(body_)};
  return {net::buffer(body_) + (sent_ - head_.size()), net::const_buffer()};
}

void HttpConnection::AfterAnswer(bool keepAlive) {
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
bool HttpConnection::NextRequestCameHere() {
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

void HttpConnection::Linger() {
  beast::error_code ec;
  socket_.shutdown(tcp::socket::shutdown_send, ec);
  idleSince_ = 0;  // the first to close when a newcomer needs the room
  Await(kLingerTime, [this] { Discard(); });  // one deadline for all the reads
}

void HttpConnection::Discard() {
  buffer_.clear();
  socket_.async_read_some(buffer_.prepare(kReadChunk), [self = shared_from_this()](beast::error_code ec, size_t) {
    if (ec) return self->Close();
    self->Discard();
  });
}

void HttpConnection::Close() {
  beast::error_code ec;
  socket_.shutdown(tcp::socket::shutdown_both, ec);
  socket_.close(ec);
}

// Starts the next operation with its deadline. The sweep may close a late
// connection at any time from the network thread, so a worker must not be

}  // namespace gameserver
