#pragma once
// One web request and its answer, as the engine's web client sends them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/core/Exceptions.h"

namespace engine {

// Header lines in the order they are sent or were received; names may repeat.
using WebHeaders = std::vector<std::pair<std::string, std::string>>;

struct WebRequest {
  std::string method = "GET";  // any method text: GET, POST, PUT, DELETE, PATCH, HEAD...
  std::string url;             // absolute; http and https alike (callers decide policy)
  // Sent exactly as given, in this order. The client adds none of its own beyond
  // Host and Content-Length: no Accept, Content-Type or Expect unless given here.
  WebHeaders headers;
  // Sent byte for byte when present; none means no content at all.
  std::optional<std::string> body;
  // Real seconds, counted on the frame loop's real-time clock from the send (so a
  // manual clock drives it in tests). Covers connecting, sending and reading the
  // whole answer. Zero or less: no time-out.
  double timeoutSeconds = 0;
  CancellationToken cancellation;
  // Main thread, once, when the status line and headers of the final answer have
  // arrived and before the body is complete. Never after the request finished.
  std::function<void(int32_t status, const WebHeaders& headers)> onHeaders;
};

enum class WebError {
  None,       // an answer arrived; any HTTP status counts as an answer
  Canceled,   // the request's token was cancelled (or its client destroyed)
  Timeout,    // no complete answer within timeoutSeconds
  Transport,  // no connection, unresolved name, broken transfer, bad URL...
};

struct WebResponse {
  WebError error = WebError::None;
  std::string errorMessage;  // what went wrong when error is not None
  // Transport: the host's name did not resolve (the device is offline, or there is no such host).
  bool hostUnresolved = false;
  int32_t status = 0;        // HTTP status; 0 when no answer arrived
  WebHeaders headers;        // of the final answer, in the order received
  std::string body;          // the whole answer body, as received

  bool IsSuccessStatus() const { return status >= 200 && status <= 299; }
  // The first header of that name, ignoring letter case; none when absent.
  std::optional<std::string> FindHeader(std::string_view name) const;
  // The body as UTF-8 text, converted from the charset its Content-Type declares
  // (UTF-8 when none). None, with the reason in `error`, when the charset is
  // unknown or the body is not valid in it.
  std::optional<std::string> Text(std::string* error = nullptr) const;
};

// A request that got no answer (time-out or transport failure). Cancellation is
// raised as OperationCanceled instead.
class WebException : public Exception {
 public:
  WebException(WebError error, const std::string& message) : Exception(message), error_(error) {}
  WebError Error() const { return error_; }

 private:
  WebError error_;
};

// True when `origin` (what follows "http://": host, optional port, optional
// path) names this machine: localhost, 127.0.0.0/8 or [::1], judged on the host
// libcurl would connect to (user info before an "@" is not the host). Callers that
// allow plain HTTP only for local test servers ask this.
bool IsLoopbackOrigin(std::string_view origin);

}  // namespace engine
