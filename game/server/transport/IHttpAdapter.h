#pragma once
// The transport under the API client: sends one request and answers its text;
// an answer outside 200 to 299 fails with ApiResponseException.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/net/WebRequest.h"
#include "game/server/transport/ILogger.h"

namespace Cairn {

class IHttpAdapter {
 public:
  virtual ~IHttpAdapter() = default;
  virtual ILogger* Logger() const = 0;
  virtual void SetLogger(ILogger* logger) = 0;
  // `headers` are sent in their order after "Accept: application/json"; `body`
  // byte for byte with no content headers. Fails with ApiResponseException for a
  // refused call, OperationCanceled on time-out, engine::WebException when no
  // answer came.
  virtual engine::Task<std::string> SendAsync(std::string method, std::string uri, engine::WebHeaders headers,
                                              std::optional<std::string> body, int32_t timeoutSec) = 0;
  // The cookie store, as libcurl's Netscape lines (host, subdomains, path, secure, expiry, name, value).
  virtual std::vector<std::string> CookieContainer() const = 0;
};

}  // namespace Cairn
