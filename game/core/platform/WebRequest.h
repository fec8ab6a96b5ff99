#pragma once
// HTTP GET, PUT and POST through the engine's web client, with success and
// error callbacks or as awaitable operations that yield the finished request.
// A transport failure, an error status or an answer that is not text in its
// declared charset (UTF-8 when none) is never raised: it shows as a
// non-empty `error` on the finished request, which selects the error callback
// (logged) or makes `HadErrors` true (not logged).
//
// Every request carries the one configurable header when its value is made
// only of letters, digits and blanks; any other value is not sent (a value
// with a line break could inject headers).
#include <functional>
#include <string>
#include <utility>

#include "engine/async/Task.h"
#include "engine/net/WebRequest.h"

// A finished request: what the callbacks and awaiting callers read. Callbacks
// must copy what they need; the request is gone when they return.
struct FinishedWebRequest {
  std::string url;
  std::string method;
  int32_t responseCode = 0;  // 0 when no answer arrived
  std::string error;         // empty on success
  std::string text;          // the answer's body as UTF-8 (empty when it is not text)
  engine::WebHeaders responseHeaders;
};

using WebRequestCallback = std::function<void(const FinishedWebRequest&)>;

class IWebRequestHandler {
 public:
  virtual ~IWebRequestHandler() = default;
  virtual void OnSuccess(const FinishedWebRequest& request) = 0;
  virtual void OnError(const FinishedWebRequest& request) = 0;
};

class AbstractWebRequestHandler : public IWebRequestHandler {
 public:
  AbstractWebRequestHandler(WebRequestCallback onSuccess, WebRequestCallback onError)
      : _onSuccess(std::move(onSuccess)), _onError(std::move(onError)) {}
  void OnSuccess(const FinishedWebRequest& request) override;
  // Logs the failure with the URL, the response code and the error text.
  void OnError(const FinishedWebRequest& request) override;

 private:
  WebRequestCallback _onSuccess;
  WebRequestCallback _onError;
};

class WebRequestHandler final : public AbstractWebRequestHandler {
 public:
  using AbstractWebRequestHandler::AbstractWebRequestHandler;
};

namespace WebRequest {

// The header added to every request; empty by default.
std::pair<std::string, std::string>& RequestHeader();

void Get(const std::string& url, WebRequestCallback onSuccess = {}, WebRequestCallback onError = {});
// Both send `content` as the body with the content type "application/json".
void Put(const std::string& url, const std::string& content, WebRequestCallback onSuccess = {},
         WebRequestCallback onError = {});
void Post(const std::string& url, const std::string& content, WebRequestCallback onSuccess = {},
          WebRequestCallback onError = {});

engine::Task<FinishedWebRequest> GetAsync(std::string url);
engine::Task<FinishedWebRequest> PutAsync(std::string url, std::string content);
engine::Task<FinishedWebRequest> PostAsync(std::string url, std::string content);

void SendAndCache(engine::WebRequest request, WebRequestCallback onSuccess, WebRequestCallback onError);
engine::Task<FinishedWebRequest> SendAndCacheAsync(engine::WebRequest request);

bool HadErrors(const FinishedWebRequest& request);

}  // namespace WebRequest
