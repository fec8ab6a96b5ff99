#pragma once
// The SDK's own HTTP GET with an optional header and a time-out, used by the
// live-ops client. The result is the finished request as the engine reports
// it (status, headers, body, or the transport error); it never throws for a
// failed request.
#include <optional>
#include <string>
#include <utility>

#include "engine/async/Task.h"
#include "engine/net/WebRequest.h"

namespace Calibrex::Network::WebRequest {

// A time-out of zero or less waits for as long as the answer takes.
engine::Task<engine::WebResponse> GetAsync(std::string url,
                                           std::optional<std::pair<std::string, std::string>> header = std::nullopt,
                                           double timeoutSeconds = -1);

}  // namespace Calibrex::Network::WebRequest
