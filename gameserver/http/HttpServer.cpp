#include "gameserver/http/HttpServer.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "gameserver/config/Settings.h"
#include "gameserver/http/ClientAddress.h"
#include "gameserver/http/HttpConnection.h"
#include "gameserver/http/HttpServerShared.h"

namespace gameserver {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
using tcp = net::ip::tcp;
using Executor = HttpConnection::Executor;
using Socket = HttpConnection::Socket;
using Clock = HttpConnection::Clock;
constexpr Clock::rep kNoDeadline = HttpConnection::kNoDeadline;

// Reading and writing is cheap next to a request's database work: a few threads keep up.
constexpr int kNetworkThreads = 4;
constexpr auto kAcceptRetry = std::chrono::milliseconds(50);

// How often each network thread looks for connections past their deadline: a
// quarter of the shortest time-out, so none runs over by more than that.
Clock::duration SweepInterval(const HttpLimits& limits) {
  const auto shortest = std::min({limits.idleTimeout, limits.headerTimeout, limits.transferTimeout});
  return std::clamp<Clock::duration>(shortest / 4, std::chrono::milliseconds(5), std::chrono::milliseconds(250));
}

// One network thread: its context, run by it alone (hint 1), and the
// connections it serves. Time-outs are deadlines that a periodic sweep checks,
// not a timer per connection: re-arming and cancelling a timer on every read
// and write cost a timer-queue update, often a timerfd call and an extra
// wake-up of the thread per request.
struct NetworkThread {
  net::io_context context{1};
  net::executor_work_guard<Executor> work = net::make_work_guard(context);  // runs while it has no connection
  net::steady_timer sweep{context};
  std::mutex mutex;  // guards `connections`: the acceptor adds, the sweep walks
  std::vector<std::weak_ptr<HttpConnection>> connections;
  std::thread thread;
};

}  // namespace

// The shared part comes first: connections still queued in the network
// threads' contexts count themselves out of its budgets when they go.
class HttpServer::Impl : public HttpServerShared {
 public:
  using HttpServerShared::HttpServerShared;
  void Accept();
  void Admit(Socket socket, NetworkThread& thread);
  // Closes the connection that has waited longest for a request; false when none waits.
  bool CloseIdlest();
  void Run(net::io_context& context);
  void Sweep(NetworkThread& network);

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
  auto connection = std::make_shared<HttpConnection>(std::move(socket), *this, std::move(peer));
  {
    std::lock_guard lock(thread.mutex);
    thread.connections.push_back(connection);
  }
  connection->WaitForRequest();
}

bool HttpServer::Impl::CloseIdlest() {
  // A few tries: the one found may start a request before it is taken.
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::shared_ptr<HttpConnection> idlest;
    Clock::rep since = kNoDeadline;
    for (auto& thread : network) {
      std::lock_guard lock(thread->mutex);
      for (const auto& entry : thread->connections) {
        auto connection = entry.lock();
        const Clock::rep waiting = connection ? connection->IdleSince() : kNoDeadline;
        if (waiting < since) {
          since = waiting;
          idlest = std::move(connection);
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
      std::erase_if(thread.connections, [now](const std::weak_ptr<HttpConnection>& entry) {
        auto connection = entry.lock();
        if (connection) connection->CloseIfLate(now);
        return !connection;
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
