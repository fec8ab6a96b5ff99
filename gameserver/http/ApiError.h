#pragma once
// A refusal of one request: a gRPC status code (the client reads "code") and a
// message for people. Thrown anywhere inside a handler and turned into the
// error body {"code","message","error"} at the request boundary.
#include <stdexcept>
#include <string>

namespace gameserver {

enum class GrpcCode : int {
  Ok = 0,
  Cancelled = 1,
  Unknown = 2,
  InvalidArgument = 3,
  DeadlineExceeded = 4,
  NotFound = 5,
  AlreadyExists = 6,
  PermissionDenied = 7,
  ResourceExhausted = 8,
  FailedPrecondition = 9,
  Aborted = 10,
  OutOfRange = 11,
  Unimplemented = 12,
  Internal = 13,
  Unavailable = 14,
  DataLoss = 15,
  Unauthenticated = 16,
};

// The HTTP status a gRPC code travels with (the usual gateway mapping).
int HttpStatusFor(GrpcCode code);

class ApiError : public std::runtime_error {
 public:
  ApiError(GrpcCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  GrpcCode Code() const { return code_; }

 private:
  GrpcCode code_;
};

// The error body: "error" repeats the message, as clients that read only it expect.
std::string ErrorBody(GrpcCode code, const std::string& message);

}  // namespace gameserver
