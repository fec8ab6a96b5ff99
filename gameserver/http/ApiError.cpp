/*
 * Gives a refusal its two forms on the wire: the HTTP status its gRPC code maps to, and a JSON
 * body that carries the code as a number beside the message.
 */
#include "gameserver/http/ApiError.h"

#include <nlohmann/json.hpp>

namespace gameserver {

int HttpStatusFor(GrpcCode code) {
  switch (code) {
    case GrpcCode::OK: return 200;
    case GrpcCode::CANCELLED: return 499;
    case GrpcCode::INVALID_ARGUMENT:
    case GrpcCode::FAILED_PRECONDITION:
    case GrpcCode::OUT_OF_RANGE: return 400;
    case GrpcCode::DEADLINE_EXCEEDED: return 504;
    case GrpcCode::NOT_FOUND: return 404;
    case GrpcCode::ALREADY_EXISTS:
    case GrpcCode::ABORTED: return 409;
    case GrpcCode::PERMISSION_DENIED: return 403;
    case GrpcCode::RESOURCE_EXHAUSTED: return 429;
    case GrpcCode::UNIMPLEMENTED: return 501;
    case GrpcCode::UNAVAILABLE: return 503;
    case GrpcCode::UNAUTHENTICATED: return 401;
    case GrpcCode::UNKNOWN:
    case GrpcCode::INTERNAL:
    case GrpcCode::DATA_LOSS: return 500;
  }
  // Reached only by a value that is no enumerator, such as a number cast to GrpcCode.
  return 500;
}

std::string ErrorBody(GrpcCode code, const std::string& message) {
  nlohmann::ordered_json body;
  body["code"] = static_cast<int>(code);
  body["message"] = message;
  body["error"] = message;
  // Message bytes that are not valid UTF-8 become the replacement character. The default handler
  // would throw here, in the middle of reporting another failure.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ApiError AnswerTooLarge() {
  return ApiError(GrpcCode::RESOURCE_EXHAUSTED, "the answer would be larger than the server sends: ask for less at once");
}

}  // namespace gameserver
