/*
 * Sends arbitrary bytes over one TCP socket and cuts whole HTTP answers out of what comes back.
 * fd_ is -1 when the connection could not be made, and received_ carries bytes from one read to
 * the next. ReadRawAnswer takes one answer off the front of that buffer, and ReadAnswer parses its
 * body as JSON. The reading loops measure against a fixed deadline, so data that trickles in does
 * not extend the wait.
 */
#include "gameserver/testing/RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace gameserver::testing {

RawConnection::RawConnection(int port, const char* from) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in source{};
  source.sin_family = AF_INET;
  // The source port is left zero for the kernel to choose; only the address is fixed.
  if (fd_ >= 0 && (::inet_pton(AF_INET, from, &source.sin_addr) != 1 ||
                   ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0)) {
    ::close(fd_);
    fd_ = -1;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
  int on = 1;
  // Small pieces go out at once instead of being held back to be merged, which tests that drip
  // bytes depend on.
  if (fd_ >= 0) ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// The source is left with -1, so its destructor does not close the socket that moved here.
RawConnection::RawConnection(RawConnection&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), received_(std::move(other.received_)) {}

RawConnection::~RawConnection() {
  if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would end
    // the process. send may also take only part of the bytes, hence the loop.
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool RawConnection::AnswerWaiting(std::chrono::milliseconds wait) const {
  if (!received_.empty()) return true;
  pollfd p{fd_, POLLIN, 0};
  return ::poll(&p, 1, static_cast<int>(wait.count())) > 0;
}

bool RawConnection::ClosedByServer(std::chrono::milliseconds timeout) {
  received_.clear();
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    // Zero is an orderly close and a negative result an error such as a reset; both count as
    // closed.
    if (::recv(fd_, buffer, sizeof buffer, 0) <= 0) return true;
  }
}

Reply RawConnection::ReadAnswer(std::chrono::milliseconds timeout) {
  RawReply raw = ReadRawAnswer(timeout);
  Reply reply;
  reply.status = raw.status;
  // With exceptions off, a body that is not JSON becomes a discarded value, for which Code() gives
  // 0.
  if (raw.status != 0) reply.body = nlohmann::json::parse(raw.body, nullptr, false);
  return reply;
}

RawReply RawConnection::ReadRawAnswer(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string& data = received_;
  for (;;) {
    const size_t headerEnd = data.find("\r\n\r\n");
    if (headerEnd != std::string::npos) {
      const std::string_view header(data.data(), headerEnd);
      // Stays 0 without a length header, so such an answer ends at its blank line.
      size_t length = 0;
      for (std::string_view name : {"Content-Length: ", "content-length: "})
        if (auto at = header.find(name); at != std::string_view::npos)
          length = std::strtoul(data.c_str() + at + name.size(), nullptr, 10);
      // "HTTP/1.1 200 OK": the status from the tenth character.
      if (data.size() >= headerEnd + 4 + length) {
        RawReply reply{headerEnd > 12 ? std::atoi(data.c_str() + 9) : 0, data.substr(headerEnd + 4, length)};
        // With headerEnd 40 and length 5, 49 bytes go; the 50th already belongs to the next
        // answer.
        data.erase(0, headerEnd + 4 + length);
        return reply;
      }
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    // A timeout leaves the partial answer in received_, where a later read continues it.
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
    char buffer[16384];
    ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    data.append(buffer, static_cast<size_t>(n));
  }
}

RawReply RawConnection::Exchange(std::string_view request, std::chrono::milliseconds timeout) {
  if (!Send(request)) return {};
  return ReadRawAnswer(timeout);
}

std::pair<Reply, size_t> StreamUntilAnswered(RawConnection& c, const std::string& head, const std::string& piece,
                                             size_t total) {
  // Counts whole pieces, so it can pass total: head 30, piece 40 and total 100 give 30, 70, 110.
  size_t sent = 0;
  if (c.Send(head)) {
    sent = head.size();
    while (sent < total && !c.AnswerWaiting() && c.Send(piece)) sent += piece.size();
  }
  return {c.ReadAnswer(), sent};
}

}  // namespace gameserver::testing
