#pragma once
// The status codes of the gRPC standard, under their standard names and numbers.
#include <cstdint>
#include <string_view>

namespace Cairn {

enum class GrpcStatusCode : int32_t {
  OK = 0,
  CANCELLED = 1,
  UNKNOWN = 2,
  INVALID_ARGUMENT = 3,
  DEADLINE_EXCEEDED = 4,
  NOT_FOUND = 5,
  ALREADY_EXISTS = 6,
  PERMISSION_DENIED = 7,
  RESOURCE_EXHAUSTED = 8,
  FAILED_PRECONDITION = 9,
  ABORTED = 10,
  OUT_OF_RANGE = 11,
  UNIMPLEMENTED = 12,
  INTERNAL = 13,
  UNAVAILABLE = 14,
  DATA_LOSS = 15,
  UNAUTHENTICATED = 16,
};

// The standard name, or empty for a number outside the standard.
std::string_view GrpcStatusName(GrpcStatusCode code);

}  // namespace Cairn
