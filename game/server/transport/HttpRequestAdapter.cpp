#include "game/server/transport/HttpRequestAdapter.h"

#include "engine/core/Exceptions.h"
#include "game/server/transport/ApiResponseException.h"
#include "game/server/transport/FreeFormJson.h"

namespace Cairn {

namespace {

// The refused answer as an API error: message and code from a JSON object body,
// the "error" member's contents in the data map. Any other body (empty, HTML,
// not an object) still gives the error, with the empty message and code 0.
ApiResponseException MakeError(int32_t status, const std::string& body) {
  auto json = FreeFormJson::Read(body);
  std::string message;
  int32_t code = 0;
  const engine::json::Json* error = nullptr;
  if (json && json->is_object()) {
    if (auto it = json->find("message"); it != json->end() && it->is_string()) message = it->get<std::string>();
    if (auto it = json->find("code"); it != json->end() && it->is_number_integer()) {
      auto value = it->get<int64_t>();
      if (value >= INT32_MIN && value <= INT32_MAX) code = static_cast<int32_t>(value);
    }
    if (auto it = json->find("error"); it != json->end()) error = &*it;
  }
  ApiResponseException e(status, message, code);
  if (error && error->is_string()) {
    e.Data["error"] = error->get<std::string>();
  } else if (error && error->is_object()) {
    for (auto it = error->begin(); it != error->end(); ++it) e.Data[it.key()] = FreeFormJson::ToValue(it.value());
  }
  return e;
}

}  // namespace

HttpRequestAdapter::HttpRequestAdapter(ICairnCallbacks* callbacks)
    : callbacks_(callbacks), client_(engine::WebClient::Options{.shareCookies = true}) {}

engine::Task<std::string> HttpRequestAdapter::SendAsync(std::string method, std::string uri,
                                                        engine::WebHeaders headers, std::optional<std::string> body,
                                                        int32_t timeoutSec) {
  engine::WebRequest request;
  request.method = method;
  request.url = uri;
  request.headers.reserve(headers.size() + 1);
  request.headers.emplace_back("Accept", "application/json");
  for (auto& header : headers) request.headers.push_back(std::move(header));
  request.body = std::move(body);
  request.timeoutSeconds = timeoutSec;
  // A call authorised by the server key (sign-in, refresh, login code, echo,
  // version) never re-authenticates: a new sign-in cannot mend it, and a
  // refused sign-in that started another sign-in would loop.
  bool basic = false;
  for (const auto& [name, value] : request.headers)
    if (name == "Authorization" && value.rfind("Basic ", 0) == 0) basic = true;
  if (logger_) {
    const engine::Value args[] = {method, uri, request.body ? "present" : "none"};
    logger_->InfoFormat("Send: method='{0}', uri='{1}', body='{2}'", args);
  }

  engine::WebResponse response;
  try {
    response = co_await client_.SendAsync(std::move(request));
  } catch (const engine::WebException& e) {
    if (e.Error() == engine::WebError::Timeout) throw engine::OperationCanceled(e.what());
    throw;
  }
  if (logger_) {
    // Sign-in answers carry tokens: the contents are never logged.
    const engine::Value args[] = {response.status, "<redacted>"};
    logger_->InfoFormat("Received: status={0}, contents='{1}'", args);
  }
  std::string notText;
  std::optional<std::string> text = response.Text(&notText);
  if (response.IsSuccessStatus()) {
    if (!text) throw engine::FormatException("The answer is not text: " + notText);
    co_return std::move(*text);
  }

  ApiResponseException error = MakeError(response.status, text.value_or(""));
  if (error.IsUnAuthenticated() && callbacks_ && !basic) callbacks_->ReAuthenticate();
  throw error;
}

}  // namespace Cairn
