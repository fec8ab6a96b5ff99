#pragma once
// A small HTTP/1.1 server on 127.0.0.1 on a port the system picks, which keeps
// every request exactly as it arrived (request line, header lines in order,
// body bytes) and answers what the test's handler says. Raw sockets, because
// the header order and the absence of headers are what the tests check.
#include <arpa/inet.h>
#include <strings.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

struct RecordedRequest {
  std::string method;
  std::string target;  // path and query as sent
  std::vector<std::pair<std::string, std::string>> headers;  // in the order sent
  std::string rawHead;                                       // the header lines as sent
  std::string body;
  bool HasHeader(const std::string& name) const {
    for (const auto& [key, value] : headers)
      if (strcasecmp(key.c_str(), name.c_str()) == 0) return true;
    return false;
  }
};

struct Reply {
  int status = 200;
  std::string body = "{}";
  std::string headers;     // extra header lines, each ending in "\r\n"
  bool hold = false;       // answer only once Release() is called (or never, for time-outs)
  bool truncate = false;   // promise more body than is sent, then close
};

class RecordingServer {
 public:
  using Handler = std::function<Reply(const RecordedRequest&)>;

  explicit RecordingServer(Handler handler = [](const RecordedRequest&) { return Reply{}; })
      : handler_(std::move(handler)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1024);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~RecordingServer() {
    stop_ = true;
    Release();
    acceptor_.join();
    {
      std::lock_guard lock(mutex_);
      for (int fd : connections_) shutdown(fd, SHUT_RDWR);
    }
    for (auto& t : workers_) t.join();
    close(listener_);
  }

  int Port() const { return port_; }
  void SetHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
  }
  std::vector<RecordedRequest> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  void Accept() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      connections_.push_back(fd);
      workers_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  void Serve(int fd) {
    std::string buffer;
    char chunk[65536];
    for (;;) {
      size_t headEnd;
      while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return Close(fd);
        buffer.append(chunk, static_cast<size_t>(n));
      }
      RecordedRequest request;
      std::string head = buffer.substr(0, headEnd);
      size_t lineEnd = head.find("\r\n");
      std::string requestLine = head.substr(0, lineEnd);
      request.method = requestLine.substr(0, requestLine.find(' '));
      request.target = requestLine.substr(request.method.size() + 1, requestLine.rfind(' ') - request.method.size() - 1);
      request.rawHead = lineEnd == std::string::npos ? "" : head.substr(lineEnd + 2);
      size_t contentLength = 0;
      for (size_t at = lineEnd; at != std::string::npos && at < head.size();) {
        size_t next = head.find("\r\n", at + 2);
        std::string line = head.substr(at + 2, (next == std::string::npos ? head.size() : next) - at - 2);
        size_t colon = line.find(':');
        std::string name = line.substr(0, colon);
        std::string value = colon + 1 < line.size() ? line.substr(colon + 1) : "";
        if (!value.empty() && value[0] == ' ') value.erase(0, 1);
        if (strcasecmp(name.c_str(), "Content-Length") == 0) contentLength = std::stoul(value);
        request.headers.emplace_back(name, value);
        at = next;
      }
      buffer.erase(0, headEnd + 4);
      while (buffer.size() < contentLength) {
        ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return Close(fd);
        buffer.append(chunk, static_cast<size_t>(n));
      }
      request.body = buffer.substr(0, contentLength);
      buffer.erase(0, contentLength);

      Reply reply;
      {
        std::unique_lock lock(mutex_);
        requests_.push_back(request);
        Handler handler = handler_;
        lock.unlock();
        reply = handler(request);
        lock.lock();
        if (reply.hold) changed_.wait(lock, [this] { return released_; });
      }
      if (stop_) return Close(fd);
      size_t promised = reply.body.size() + (reply.truncate ? 10 : 0);
      std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nContent-Length: " +
                        std::to_string(promised) + "\r\n" + reply.headers + "\r\n" + reply.body;
      send(fd, out.data(), out.size(), MSG_NOSIGNAL);
      if (reply.truncate) return Close(fd);
    }
  }

  void Close(int fd) {
    shutdown(fd, SHUT_RDWR);
    std::lock_guard lock(mutex_);
    std::erase(connections_, fd);
    close(fd);
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_ = false;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  std::vector<RecordedRequest> requests_;
  std::vector<int> connections_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace testing_support
