#pragma once
// A cpp-httplib server on 127.0.0.1 on a port the system picks, listening on its
// own thread for the life of the object. Handlers that must hold their answer
// wait on a Gate, which the test opens (and the destructor opens, so a held
// handler never outlives the test).
//
// Handlers run on the server's threads, and a request the client has given up
// on (timed out, cancelled) may reach its handler late, after the test's body
// has returned: a handler must touch only what outlives the server (its
// members, the fixture's members declared before it), never the test's locals.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class Gate {
 public:
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

class LocalHttpServer {
 public:
  LocalHttpServer() { port_ = server.bind_to_any_port("127.0.0.1"); }
  ~LocalHttpServer() { Stop(); }

  // Call after the routes are set.
  void Start() {
    thread_ = std::thread([this] { server.listen_after_bind(); });
  }
  void Stop() {
    gate.Open();
    if (thread_.joinable()) {
      while (!server.is_running()) std::this_thread::yield();  // a stop before listening is lost
      server.stop();
      thread_.join();
    }
  }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // A handler that holds every request unanswered until the gate opens,
  // counting in `held` the requests that reached it.
  httplib::Server::Handler Held() {
    return [this](const httplib::Request&, httplib::Response&) {
      ++held;
      gate.Wait();
    };
  }

  httplib::Server server;
  Gate gate;
  std::atomic<int> held = 0;

 private:
  int port_ = 0;
  std::thread thread_;
};

}  // namespace testing_support
