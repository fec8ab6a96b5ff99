#include "game/server/transport/ApiResponseException.h"

#include <array>
#include <utility>

#include "engine/text/Format.h"

namespace Cairn {

namespace {
constexpr int32_t kGrpcUnauthenticated = 16;
}  // namespace

std::string_view HttpStatusName(int32_t status) {
  static constexpr std::array<std::pair<int32_t, std::string_view>, 47> names{{
      {100, "Continue"}, {101, "SwitchingProtocols"}, {200, "OK"}, {201, "Created"}, {202, "Accepted"},
      {203, "NonAuthoritativeInformation"}, {204, "NoContent"}, {205, "ResetContent"}, {206, "PartialContent"},
      {300, "Ambiguous"}, {301, "Moved"}, {302, "Redirect"}, {303, "RedirectMethod"}, {304, "NotModified"},
      {305, "UseProxy"}, {307, "TemporaryRedirect"}, {308, "PermanentRedirect"}, {400, "BadRequest"},
      {401, "Unauthorized"}, {402, "PaymentRequired"}, {403, "Forbidden"}, {404, "NotFound"},
      {405, "MethodNotAllowed"}, {406, "NotAcceptable"}, {407, "ProxyAuthenticationRequired"},
      {408, "RequestTimeout"}, {409, "Conflict"}, {410, "Gone"}, {411, "LengthRequired"},
      {412, "PreconditionFailed"}, {413, "RequestEntityTooLarge"}, {414, "RequestUriTooLong"},
      {415, "UnsupportedMediaType"}, {416, "RequestedRangeNotSatisfiable"}, {417, "ExpectationFailed"},
      {421, "MisdirectedRequest"}, {422, "UnprocessableEntity"}, {426, "UpgradeRequired"},
      {428, "PreconditionRequired"}, {429, "TooManyRequests"}, {431, "RequestHeaderFieldsTooLarge"},
      {500, "InternalServerError"}, {501, "NotImplemented"}, {502, "BadGateway"}, {503, "ServiceUnavailable"},
      {504, "GatewayTimeout"}, {505, "HttpVersionNotSupported"},
  }};
  for (const auto& [number, name] : names)
    if (number == status) return name;
  return {};
}

std::string_view GrpcStatusName(GrpcStatusCode code) {
  static constexpr std::array<std::string_view, 17> names{
      "OK",        "CANCELLED",          "UNKNOWN",      "INVALID_ARGUMENT", "DEADLINE_EXCEEDED",
      "NOT_FOUND", "ALREADY_EXISTS",     "PERMISSION_DENIED", "RESOURCE_EXHAUSTED", "FAILED_PRECONDITION",
      "ABORTED",   "OUT_OF_RANGE",       "UNIMPLEMENTED", "INTERNAL",        "UNAVAILABLE",
      "DATA_LOSS", "UNAUTHENTICATED"};
  auto index = static_cast<int32_t>(code);
  return index >= 0 && index < static_cast<int32_t>(names.size()) ? names[index] : std::string_view();
}

ApiResponseException::ApiResponseException(int32_t httpStatusCode, const std::string& content, int32_t grpcCode)
    : engine::Exception(content), httpStatusCode_(httpStatusCode), grpcStatusCode_(static_cast<Cairn::GrpcStatusCode>(grpcCode)) {}

bool ApiResponseException::IsUnAuthenticated() const {
  return static_cast<int32_t>(grpcStatusCode_) == kGrpcUnauthenticated || httpStatusCode_ == 401;
}

std::string ApiResponseException::ToString() const {
  auto http = HttpStatusName(httpStatusCode_);
  auto grpc = GrpcStatusName(grpcStatusCode_);
  return engine::Strings::Format(
      "ApiResponseException(HttpStatusCode={0}, Message='{1}', GrpcStatusCode={2})",
      http.empty() ? std::to_string(httpStatusCode_) : std::string(http), Message(),
      grpc.empty() ? std::to_string(static_cast<int32_t>(grpcStatusCode_)) : std::string(grpc));
}

}  // namespace Cairn
