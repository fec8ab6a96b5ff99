#pragma once
// A refusal of one request: a gRPC status code (the client reads "code") and a
// message for people. Thrown anywhere inside a handler and turned into the
// error body {"code","message","error"} at the request boundary.
#include <stdexcept>
#include <string>

#include "game/server/transport/GrpcStatusCode.h"

namespace gameserver {

// The codes are the client's own: one table of the gRPC standard for both ends.
using GrpcCode = Cairn::GrpcStatusCode;

// The HTTP status a gRPC code travels with (the usual gateway mapping).
int HttpStatusFor(GrpcCode code);

class ApiError : public std::runtime_error {
 public:
  ApiError(GrpcCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  GrpcCode Code() const { return code_; }

 private:
  GrpcCode code_;
};

// A read whose answer would pass the size one answer may hold (max_answer_bytes): the client asks for less.
ApiError AnswerTooLarge();

// The error body: "error" repeats the message, as clients that read only it expect.
std::string ErrorBody(GrpcCode code, const std::string& message);

}  // namespace gameserver
