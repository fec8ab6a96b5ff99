#pragma once
// One connection of the HttpServer, from its admission to its close: the wait
// for a request, its header and body read under the server's limits and
// budgets, the hand-off to the request handlers, the answer, and again while
// the connection is kept alive. Only the network side sees it.
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "gameserver/http/AddressBudget.h"
#include "gameserver/http/HttpMessage.h"
#include "gameserver/http/HttpServerShared.h"

namespace gameserver {

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  // Each connection belongs to one network thread's context, so its
  // completions need no strand and no type-erased executor.
  using Executor = boost::asio::io_context::executor_type;
  using Socket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, Executor>;
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::rep kNoDeadline = std::numeric_limits<Clock::rep>::max();

  // `peer` holds one of the server's connections, already counted.
  HttpConnection(Socket socket, HttpServerShared& server, std::string peer);
  ~HttpConnection();

  void WaitForRequest();

  // When this connection began to wait for a request; kNoDeadline while it does not.
  Clock::rep IdleSince() const { return idleSince_.load(); }

  // Closes the connection if it still waits since `since`, as CloseIfLate;
  // false when it no longer does (it is busy, or another caller took it).
  bool CloseIfIdleSince(Clock::rep since);

  // Called by the sweep, on this connection's network thread, which runs all
  // its completions: a connection past its deadline is closed, and the
  // operation it waits on ends with an error. One whose next operation another
  // thread is starting this moment is left to the next sweep.
  void CloseIfLate(Clock::time_point now);

 private:
  void ReadHeader();
  void ReadHeaderPart(Clock::time_point deadline);
  void OnHeader();
  void ReadBody();
  void ReadBodyPart();
  void RefuseLargeBody();
  void Refuse(const boost::beast::error_code& ec);
  void RefuseHeader();
  void Dispatch();
  void Finish(HttpResponse answer, bool keepAlive);
  void WriteHead(int status, bool keepAlive);
  std::array<boost::asio::const_buffer, 2> Unsent() const;
  void AfterAnswer(bool keepAlive);
  bool NextRequestCameHere();
  void Linger();
  void Discard();
  void Close();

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

  HttpServerShared& server_;
  const HttpLimits& limits_;
  Socket socket_;
  std::mutex starting_;
  std::atomic<Clock::rep> deadline_{kNoDeadline};  // when the operation in flight times out
  boost::beast::flat_buffer buffer_;  // capped: a header never grows it past the header limit
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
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

}  // namespace gameserver
