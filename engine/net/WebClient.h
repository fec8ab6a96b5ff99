#pragma once
// The engine's web requests over libcurl. One worker thread per client drives a
// curl multi handle, so any number of requests are in flight at once; every
// completion and headers callback runs on the main thread (MainThread::Post),
// in the frame loop's async step. Start requests from the main thread.
//
// A client made with shareCookies keeps one cookie store for all its requests:
// cookies an answer sets go with later requests to the same host, for the life
// of the client only (never written to disk).
//
// Destroying a client (on the main thread) cancels its requests in flight at
// once: each completes with WebError::Canceled inside the destructor (the task
// form fails with OperationCanceled; its waiter resumes in a later async step).
// Answers that had already arrived but were not yet delivered are dropped.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/net/WebRequest.h"

namespace engine {

class WebClient {
 public:
  struct Options {
    bool shareCookies = false;
  };

  WebClient();
  explicit WebClient(Options options);
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Callback form: `done` runs exactly once on the main thread, with the answer
  // or the error. A token already cancelled completes at once, before Send returns.
  void Send(WebRequest request, std::function<void(WebResponse)> done);
  // Task form: completes with the answer whatever its HTTP status; fails with
  // WebException on time-out or transport failure, OperationCanceled on cancel.
  Task<WebResponse> SendAsync(WebRequest request);

  // The cookie store in libcurl's Netscape line form ("host\tTRUE\t/\tFALSE\t0\tname\tvalue");
  // empty without a shared store.
  std::vector<std::string> Cookies() const;

 private:
  struct Core;
  std::shared_ptr<Core> core_;
};

}  // namespace engine
