#include "gameserver/http/ApiError.h"

#include <nlohmann/json.hpp>

namespace gameserver {

int HttpStatusFor(GrpcCode code) {
  switch (code) {
    case GrpcCode::Ok: return 200;
    case GrpcCode::Cancelled: return 499;
    case GrpcCode::InvalidArgument:
    case GrpcCode::FailedPrecondition:
    case GrpcCode::OutOfRange: return 400;
    case GrpcCode::DeadlineExceeded: return 504;
    case GrpcCode::NotFound: return 404;
    case GrpcCode::AlreadyExists:
    case GrpcCode::Aborted: return 409;
    case GrpcCode::PermissionDenied: return 403;
    case GrpcCode::ResourceExhausted: return 429;
    case GrpcCode::Unimplemented: return 501;
    case GrpcCode::Unavailable: return 503;
    case GrpcCode::Unauthenticated: return 401;
    case GrpcCode::Unknown:
    case GrpcCode::Internal:
    case GrpcCode::DataLoss: return 500;
  }
  return 500;
}

std::string ErrorBody(GrpcCode code, const std::string& message) {
  nlohmann::ordered_json body;
  body["code"] = static_cast<int>(code);
  body["message"] = message;
  body["error"] = message;
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace gameserver
