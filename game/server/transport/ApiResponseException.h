#pragma once
// The failure of one API call whose answer had a status outside 200 to 299:
// the HTTP status, the gRPC status the body carried (0 when none), the server's
// message, and the members of the body's "error" member in `Data`.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Exceptions.h"
#include "engine/core/Value.h"
#include "game/server/transport/GrpcStatusCode.h"

namespace Cairn {

// The name the platform gives an HTTP status in texts and logs ("NotFound"); empty when unnamed.
std::string_view HttpStatusName(int32_t status);

class ApiResponseException : public engine::Exception {
 public:
  ApiResponseException(int32_t httpStatusCode, const std::string& content, int32_t grpcCode);

  int32_t HttpStatusCode() const { return httpStatusCode_; }
  Cairn::GrpcStatusCode GrpcStatusCode() const { return grpcStatusCode_; }
  std::string Message() const { return what(); }
  // Unauthenticated: gRPC UNAUTHENTICATED (16) or HTTP 401.
  bool IsUnAuthenticated() const;
  // "ApiResponseException(HttpStatusCode=NotFound, Message='m', GrpcStatusCode=NOT_FOUND)"; unnamed
  // statuses by number.
  std::string ToString() const;

  engine::ValueDictionary Data;

 private:
  int32_t httpStatusCode_;
  Cairn::GrpcStatusCode grpcStatusCode_;
};

}  // namespace Cairn
