/*
 * Polls one GET once per frame until it completes or a deadline passes, then turns the outcome
 * into a response. The response's errorMessage decides the rest: when it is empty, json receives
 * the body, otherwise the message is logged and json stays empty. ErrorOf ranks what can go wrong
 * with a finished request, and MemberText supplies the pieces of a refusal sent inside the body.
 * The debug time-out replaces the caller's only in simulation and only when it is not 0.
 */
#include "game/liveops/sdk/ConfigLoader.h"

#include <optional>

#include "engine/async/Cancellation.h"
#include "engine/async/Waits.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "game/liveops/sdk/TimeProvider.h"
#include "game/sdk/CalibrexNetwork.h"
#include "game/liveops/sdk/UrlHandlers.h"

namespace DebuggerSimulationTimeout {
namespace {
int32_t timeout = 0;
}
int32_t Timeout() { return timeout; }
void SetTimeout(int32_t milliseconds) { timeout = milliseconds; }
}  // namespace DebuggerSimulationTimeout

namespace ConfigLoader {

using Calibrex::Network::WebRequest::WithoutQuery;

namespace {

// A member's text as the refusal message puts it: a text as it is, anything else as JSON.
std::string MemberText(const engine::json::Json& body, const char* name) {
  // An absent member gives an empty text, so a refusal without "details" still gets its message. A
  // "reason" of 7 reads as "7".
  auto it = body.find(name);
  if (it == body.end()) return {};
  return it->is_string() ? it->get<std::string>() : engine::json::CompactText(*it);
}

// What went wrong with a finished request, or nothing.
std::string ErrorOf(const engine::WebResponse& answer, const std::string& url) {
  if (answer.error != engine::WebError::None || !answer.IsSuccessStatus()) {
    const std::string what =
        answer.error != engine::WebError::None ? answer.errorMessage : "HTTP " + std::to_string(answer.status);
    return what + " : " + answer.body;
  }
  // Tested before the parse, so an oversized body is never parsed; exactly 1048576 bytes still
  // passes.
  if (answer.body.size() > Live::ConfigResponse::kMaxPayloadBytes)
    return "OrvaneLive: the answer of " + WithoutQuery(url) + " is over 1 MiB";
  const std::optional<engine::json::Json> body = engine::json::Parse(answer.body);
  // A body that is no JSON object is not an error here: whether it reads as a document is left to
  // the caller, as DocumentChain::Choose does with its `read`.
  if (!body || !body->is_object()) return {};
  auto success = body->find("success");
  // Only a boolean false is a refusal; a missing "success", or the text "false", passes.
  if (success == body->end() || !success->is_boolean() || success->get<bool>()) return {};
  return "error : " + WithoutQuery(url) + ", " + MemberText(*body, "reason") + ". " + MemberText(*body, "details");
}

}  // namespace

// The url is taken by value because the coroutine stays suspended across frames and uses it again
// after the wait.
engine::Task<Live::ConfigResponse> GetConfigAsync(std::string url, int32_t timeoutInMilliseconds) {
  Live::ConfigResponse response(timeoutInMilliseconds, url);
  if (OfferUrlHandler::isSimulation() && DebuggerSimulationTimeout::Timeout() != 0)
    response.currentTimeoutInMilliseconds = DebuggerSimulationTimeout::Timeout();

  engine::Log::Info("OrvaneLive Config Url: " + WithoutQuery(url));
  const engine::DateTime start = TimeProvider::Now();
  engine::CancellationTokenSource cancel;
  engine::Task<engine::WebResponse> request = Calibrex::Network::WebRequest::GetAsync(url, std::nullopt, -1, cancel.Token());
  // The wait runs on the engine's real-time clock; TimeProvider only measures requestDuration.
  // Dividing by 1000.0 keeps fractions: 1500 ms is 1.5 s.
  const double deadline = engine::Time::realtimeSinceStartup() + response.currentTimeoutInMilliseconds / 1000.0;
  // Once per frame, the time-out first: an answer that came in the frame the
  // time-out fired is too late.
  for (;;) {
    if (engine::Time::realtimeSinceStartup() >= deadline) {
      response.hasTimeout = true;
      break;
    }
    if (request.IsCompleted()) break;
    co_await engine::NextFrame();
  }
  response.requestDuration = TimeProvider::Now() - start;

  if (response.hasTimeout) {
    cancel.Cancel();  // the engine request would otherwise run on for its own ten seconds
    response.payloadSize = 0;
    response.responseCode = -1;
    response.errorMessage =
        "OrvaneLive Timeout after " + engine::Strings::ToString(response.requestDuration.TotalMilliseconds()) + "ms";
  } else {
    engine::WebResponse answer = std::move(request.Result());
    // The size has to be read before the body is moved into json below; it is recorded for refused
    // answers too.
    response.payloadSize = answer.body.size();
    response.responseCode = answer.status;
    response.errorMessage = ErrorOf(answer, url);
    if (response.errorMessage.empty()) response.json = std::move(answer.body);
  }
  if (!response.errorMessage.empty()) engine::Log::Error(response.errorMessage);
  co_return response;
}

}  // namespace ConfigLoader
