#pragma once
// The SDK's own HTTP GET with an optional header and a time-out, used by the
// live-ops client. The result is the finished request as the engine reports
// it (status, headers, body, or the transport error); it never throws for a
// failed request.
#include <optional>
#include <string>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/net/WebRequest.h"

namespace Calibrex::Network::WebRequest {

// The address as it may be logged: the query may identify the player.
inline std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

// The web layer's own limit, for a time-out of zero or less.
inline constexpr double kDefaultTimeoutSeconds = 10;

// A cancelled request, or one the web layer dropped (all of its requests are
// cancelled at an engine reset, which is logged), answers with the error
// Canceled.
engine::Task<engine::WebResponse> GetAsync(std::string url,
                                           std::optional<std::pair<std::string, std::string>> header = std::nullopt,
                                           double timeoutSeconds = -1, engine::CancellationToken cancellation = {});

}  // namespace Calibrex::Network::WebRequest
