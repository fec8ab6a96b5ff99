#include "gameserver/http/HttpServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <array>
#include <atomic>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "gameserver/config/Settings.h"
#include "gameserver/http/ApiError.h"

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
using Stream = beast::basic_stream<tcp, Executor>;

// Reading and writing is cheap next to a request's database work: a few threads keep up.
constexpr int kNetworkThreads = 4;
constexpr size_t kReadChunk = 16 * 1024;
// After an answer that ends a connection in the middle of a request, what the
// client still sends is read and dropped for a moment: closing a socket with
// unread data resets it, and the client could lose the answer before reading it.
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr auto kAcceptRetry = std::chrono::milliseconds(50);

HttpResponse Refusal(int status, const char* message, GrpcCode code = GrpcCode::INVALID_ARGUMENT) {
  return {status, ErrorBody(code, message)};
}

}  // namespace

class HttpServer::Impl {
 public:
  Impl(HttpLimits limits, Dispatch dispatch) : limits(limits), dispatch(std::move(dispatch)) {
    for (auto& context : contexts) guards.push_back(net::make_work_guard(*context));
  }
  void Accept();
  void Run(net::io_context& context);
  // Takes `bytes` from the budget of bodies in flight; false, taking nothing, when they do not fit.
  bool ReserveBody(size_t bytes) {
    size_t held = bodyBytes.load();
    do {
      if (bytes > limits.bodyBytesInFlight - held) return false;
    } while (!bodyBytes.compare_exchange_weak(held, held + bytes));
    return true;
  }
  void ReleaseBody(size_t bytes) { bodyBytes -= bytes; }

  // Declared before the context: sessions still queued in it count themselves out when it goes.
  const HttpLimits limits;
  const Dispatch dispatch;
  std::atomic<size_t> open{0};
  std::atomic<size_t> bodyBytes{0};  // reserved by the bodies in flight
  // One per network thread, run by that thread alone (hint 1). A request's
  // worker starts the connection's next operation from its own thread, which
  // the context's locking allows.
  std::vector<std::unique_ptr<net::io_context>> contexts = [] {
    std::vector<std::unique_ptr<net::io_context>> out;
    for (int t = 0; t < kNetworkThreads; ++t) out.push_back(std::make_unique<net::io_context>(1));
    return out;
  }();
  std::vector<net::executor_work_guard<Executor>> guards;  // a context without connections keeps running
  tcp::acceptor acceptor{*contexts.front()};
  net::steady_timer retry{*contexts.front()};
  size_t nextContext = 0;  // accepted connections go round the contexts
  std::vector<std::thread> threads;
};

namespace {

// One connection: idle wait, header, body, dispatch, answer, and again while kept alive.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Socket socket, HttpServer::Impl& server)
      : server_(server), limits_(server.limits), stream_(std::move(socket)),
        buffer_(limits_.maxHeaderBytes + kReadChunk) {
    ++server_.open;
    beast::error_code ec;
    stream_.socket().set_option(tcp::no_delay(true), ec);  // small answers go out at once
    // The answer is first sent from the thread that made it (see Finish): a
    // send that would block must return at once, never stall that thread.
    stream_.socket().non_blocking(true, ec);
    auto endpoint = stream_.socket().remote_endpoint(ec);
    if (!ec) remote_ = endpoint.address().to_string();
  }
  ~Session() {
    ReleaseBody();
    --server_.open;
  }

  void WaitForRequest() {
    if (buffer_.size() > 0) return ReadHeader();  // the next request has begun already
    stream_.expires_after(limits_.idleTimeout);
    stream_.async_read_some(buffer_.prepare(kReadChunk), [self = shared_from_this()](beast::error_code ec, size_t n) {
      if (ec) return self->Close();
      self->buffer_.commit(n);
      self->ReadHeader();
    });
  }

 private:
  void ReadHeader() {
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(limits_.maxHeaderBytes));
    parser_->body_limit(limits_.maxBodyBytes);
    stream_.expires_after(limits_.headerTimeout);
    http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Refuse(ec);
      self->OnHeader();
    });
  }

  void OnHeader() {
    const auto& header = parser_->get();
    version_ = header.version();
    if (header.target().size() > limits_.maxTargetBytes) return Finish(Refusal(414, "the request target is too long"), false);
    if (static_cast<size_t>(std::distance(header.begin(), header.end())) > limits_.maxHeaderLines)
      return Finish(Refusal(431, "too many header lines"), false);
    if (parser_->is_done()) return Dispatch();
    bodyReserved_ = parser_->content_length().value_or(limits_.maxBodyBytes);
    if (!server_.ReserveBody(bodyReserved_)) {
      bodyReserved_ = 0;
      return Finish(Refusal(503, "the server is busy: try again", GrpcCode::UNAVAILABLE), false);
    }
    if (beast::iequals(header[http::field::expect], "100-continue")) {
      // The client waits for this before it sends the body.
      static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      stream_.expires_after(limits_.transferTimeout);
      net::async_write(stream_, net::buffer(kContinue), [self = shared_from_this()](beast::error_code ec, size_t) {
        if (ec) return self->Close();
        self->ReadBody();
      });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    stream_.expires_after(limits_.transferTimeout);
    http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Refuse(ec);
      self->Dispatch();
    });
  }

  // A request that could not be read whole: answered when the client can still
  // read an answer, else the connection just closes.
  void Refuse(const beast::error_code& ec) {
    if (ec == http::error::body_limit) return Finish(Refusal(413, "the request body is too large"), false);
    if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
      // A request line that has not ended within the target limit is an over-long target.
      auto data = buffer_.cdata();
      std::string_view seen(static_cast<const char*>(data.data()), data.size());
      size_t lineEnd = seen.find('\n');
      if (lineEnd == std::string_view::npos || lineEnd > limits_.maxTargetBytes + 64)
        return Finish(Refusal(414, "the request target is too long"), false);
      return Finish(Refusal(431, "the request header is too large"), false);
    }
    if (ec.category() == http::make_error_code(http::error::bad_target).category() &&
        ec != http::error::end_of_stream && ec != http::error::partial_message)
      return Finish(Refusal(400, "malformed request"), false);
    Close();  // time-out, end of stream, reset: nobody to answer
  }

  void Dispatch() {
    stream_.expires_never();
    auto message = parser_->release();
    parser_.reset();
    keepAlive_ = message.keep_alive();
    HttpRequest request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    for (const auto& field : message) request.headers.emplace_back(field.name_string(), field.value());
    request.body = std::move(message.body());
    request.remoteAddress = remote_;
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
    ReleaseBody();  // the handler is done with it
    body_ = std::move(answer.body);
    WriteHead(answer.status, keepAlive);
    sent_ = 0;
    beast::error_code ec;
    while (!ec && sent_ < head_.size() + body_.size()) sent_ += stream_.socket().write_some(Unsent(), ec);
    if (ec && ec != net::error::would_block) return Close();
    if (!ec) return AfterAnswer(keepAlive);
    stream_.expires_after(limits_.transferTimeout);
    net::async_write(stream_, Unsent(), [self = shared_from_this(), keepAlive](beast::error_code failed, size_t) {
      if (failed) return self->Close();
      self->AfterAnswer(keepAlive);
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
    if (!keepAlive) return Linger();
    WaitForRequest();
  }

  void Linger() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    stream_.expires_after(kLingerTime);  // one deadline for all the reads below
    Discard();
  }

  void Discard() {
    buffer_.clear();
    stream_.async_read_some(buffer_.prepare(kReadChunk), [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->Close();
      self->Discard();
    });
  }

  void ReleaseBody() {
    server_.ReleaseBody(bodyReserved_);
    bodyReserved_ = 0;
  }

  void Close() {
    beast::error_code ec;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
    stream_.close();
  }

  HttpServer::Impl& server_;
  const HttpLimits& limits_;
  Stream stream_;
  beast::flat_buffer buffer_;  // capped: a header never grows it past the header limit
  std::optional<http::request_parser<http::string_body>> parser_;
  std::string head_;  // the status line and headers being sent; its capacity serves the next answer
  std::string body_;
  size_t sent_ = 0;          // bytes of head_ then body_ the socket has taken
  std::string remote_;
  unsigned version_ = 11;
  bool keepAlive_ = false;
  size_t bodyReserved_ = 0;  // this connection's share of the bodies in flight
};

}  // namespace

void HttpServer::Impl::Accept() {
  auto& context = *contexts[nextContext++ % contexts.size()];
  acceptor.async_accept(context, [this](beast::error_code ec, Socket socket) {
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
    if (open.load() < limits.maxConnections) std::make_shared<Session>(std::move(socket), *this)->WaitForRequest();
    else socket.close(ec);
    Accept();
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

HttpServer::HttpServer(HttpLimits limits, Dispatch dispatch)
    : impl_(std::make_unique<Impl>(limits, std::move(dispatch))) {}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start(const std::string& host, int port) {
  auto& i = *impl_;
  beast::error_code ec;
  tcp::resolver resolver(*i.contexts.front());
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
  for (auto& context : i.contexts) i.threads.emplace_back([&i, &context = *context] { i.Run(context); });
}

void HttpServer::Stop() {
  auto& i = *impl_;
  if (i.threads.empty()) return;
  for (auto& context : i.contexts) context->stop();
  for (auto& thread : i.threads) thread.join();
  i.threads.clear();
  beast::error_code ec;
  i.acceptor.close(ec);
}

}  // namespace gameserver
