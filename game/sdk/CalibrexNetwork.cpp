#include "game/sdk/CalibrexNetwork.h"

#include <memory>

#include "engine/async/TaskCompletionSource.h"
#include "engine/loop/Player.h"
#include "engine/net/WebClient.h"

namespace Calibrex::Network::WebRequest {
namespace {

std::unique_ptr<engine::WebClient>& Client() {
  static std::unique_ptr<engine::WebClient> client;
  return client;
}

// Dropping the client at an engine reset cancels what is still in flight.
[[maybe_unused]] const bool hooked = [] {
  engine::AddResetHook([] { Client().reset(); });
  return true;
}();

}  // namespace

engine::Task<engine::WebResponse> GetAsync(std::string url, std::optional<std::pair<std::string, std::string>> header,
                                           double timeoutSeconds) {
  if (!Client()) Client() = std::make_unique<engine::WebClient>();
  engine::WebRequest request;
  request.url = std::move(url);
  if (header) request.headers.push_back(*header);
  request.timeoutSeconds = timeoutSeconds;
  engine::TaskCompletionSource<engine::WebResponse> done;
  Client()->Send(std::move(request), [done](engine::WebResponse response) mutable {
    done.TrySetResult(std::move(response));
  });
  co_return co_await done.GetTask();
}

}  // namespace Calibrex::Network::WebRequest
