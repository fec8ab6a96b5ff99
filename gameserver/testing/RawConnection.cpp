#include "gameserver/testing/RawConnection.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace gameserver::testing {

RawConnection::RawConnection(int port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
  int on = 1;
  if (fd_ >= 0) ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

RawConnection::RawConnection(RawConnection&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

RawConnection::~RawConnection() {
  if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool RawConnection::AnswerWaiting() const {
  pollfd p{fd_, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}

bool RawConnection::ClosedByServer(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    if (::recv(fd_, buffer, sizeof buffer, 0) <= 0) return true;
  }
}

Reply RawConnection::ReadAnswer(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string data;
  Reply reply;
  for (;;) {
    size_t headerEnd = data.find("\r\n\r\n");
    if (headerEnd != std::string::npos) {
      std::string header = data.substr(0, headerEnd);
      size_t length = 0;
      for (const char* name : {"Content-Length: ", "content-length: "})
        if (auto at = header.find(name); at != std::string::npos) length = std::stoul(header.substr(at + std::strlen(name)));
      if (data.size() >= headerEnd + 4 + length) {
        reply.status = std::stoi(data.substr(9, 3));
        reply.body = nlohmann::json::parse(data.substr(headerEnd + 4, length), nullptr, false);
        return reply;
      }
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return reply;
    char buffer[16384];
    ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return reply;
    data.append(buffer, static_cast<size_t>(n));
  }
}

std::pair<Reply, size_t> StreamUntilAnswered(RawConnection& c, const std::string& head, const std::string& piece,
                                             size_t total) {
  size_t sent = 0;
  if (c.Send(head)) {
    sent = head.size();
    while (sent < total && !c.AnswerWaiting() && c.Send(piece)) sent += piece.size();
  }
  return {c.ReadAnswer(), sent};
}

}  // namespace gameserver::testing
