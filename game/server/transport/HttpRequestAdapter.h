#pragma once
// The HTTP transport over the engine's web client, with one cookie store shared
// by all its requests for the life of the adapter. Requests and answers travel
// uncompressed. Nothing is ever retried. An unauthenticated answer (HTTP 401
// or gRPC 16) calls ReAuthenticate once before the call fails, except for calls
// authorised with the server key (Basic).
#include "engine/net/WebClient.h"
#include "game/server/transport/ICairnCallbacks.h"
#include "game/server/transport/IHttpAdapter.h"

namespace Cairn {

class HttpRequestAdapter final : public IHttpAdapter {
 public:
  static constexpr int32_t GrpcUnauthenticatedCode = 16;

  // `callbacks` (may be null) must outlive the adapter.
  explicit HttpRequestAdapter(ICairnCallbacks* callbacks);

  ILogger* Logger() const override { return logger_; }
  void SetLogger(ILogger* logger) override { logger_ = logger; }
  engine::Task<std::string> SendAsync(std::string method, std::string uri, engine::WebHeaders headers,
                                      std::optional<std::string> body, int32_t timeoutSec) override;
  std::vector<std::string> CookieContainer() const override { return client_.Cookies(); }

 private:
  ILogger* logger_ = nullptr;
  ICairnCallbacks* callbacks_;
  engine::WebClient client_;
};

}  // namespace Cairn
