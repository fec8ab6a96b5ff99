/*
 * Wraps the callback-based web client in an awaitable GET, with one client shared by all calls.
 */
#include "game/sdk/CalibrexNetwork.h"

#include <memory>

#include "engine/async/TaskCompletionSource.h"
#include "engine/log/Log.h"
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
                                           double timeoutSeconds, engine::CancellationToken cancellation) {
  // Built on first use, and again by the first request after a reset has dropped it.
  if (!Client()) Client() = std::make_unique<engine::WebClient>();
  engine::WebRequest request;
  request.url = url;
  if (header) request.headers.push_back(*header);
  // The default argument of -1 therefore means 10 seconds.
  request.timeoutSeconds = timeoutSeconds > 0 ? timeoutSeconds : kDefaultTimeoutSeconds;
  request.cancellation = cancellation;
  // The callback's copy and this one share a single result, so setting it there resumes the await
  // below.
  engine::TaskCompletionSource<engine::WebResponse> done;
  Client()->Send(std::move(request), [done, url, cancellation](engine::WebResponse response) mutable {
    // Logs only cancellations the caller did not ask for; the response is passed on either way.
    if (response.error == engine::WebError::Canceled && !cancellation.IsCancellationRequested())
      engine::Log::Info("The following web request got canceled : " + WithoutQuery(url));
    done.TrySetResult(std::move(response));
  });
  co_return co_await done.GetTask();
}

}  // namespace Calibrex::Network::WebRequest
