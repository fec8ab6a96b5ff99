/*
 * Sends HTTP requests through one shared client and turns each answer into a finished request
 * whose error text alone tells success from failure. The verb functions build a request and pass
 * it to the callback or the awaitable form; both go through Send, which adds the configured
 * header, and Finish, which converts the response. The client is created on first use and dropped,
 * with the header, at an engine reset.
 */
#include "game/core/platform/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/async/TaskCompletionSource.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/net/WebClient.h"

void AbstractWebRequestHandler::OnSuccess(const FinishedWebRequest& request) {
  if (_onSuccess) _onSuccess(request);
}

void AbstractWebRequestHandler::OnError(const FinishedWebRequest& request) {
  // Logged even when no error callback was given, so a failure of a callback request leaves a
  // trace.
  engine::Log::Error("WebRequest failed for URL: " + request.url + " " + std::to_string(request.responseCode) +
                     "\nFailed with message :\n" + request.error);
  if (_onError) _onError(request);
}

namespace WebRequest {
namespace {

struct State {
  std::pair<std::string, std::string> header;
  std::unique_ptr<engine::WebClient> client;
};

State& S() {
  static State state;
  return state;
}

// Dropping the client at an engine reset cancels what is still in flight.
[[maybe_unused]] const bool hooked = [] {
  // Assigning a fresh state also clears the configured header, which must be set again after a
  // reset.
  engine::AddResetHook([] { S() = State{}; });
  return true;
}();

engine::WebClient& Client() {
  if (!S().client) S().client = std::make_unique<engine::WebClient>();
  return *S().client;
}

void ApplyHeader(engine::WebRequest& request) {
  const auto& [name, value] = S().header;
  if (value.empty()) return;
  // "Bearer abc1" passes, while "abc-1" or "a.b" fails and the request goes out without the
  // header. The unsigned char parameter matters because isalnum is undefined for negative values.
  bool plain = std::all_of(value.begin(), value.end(),
                           [](unsigned char c) { return std::isalnum(c) != 0 || c == ' '; });
  if (plain) request.headers.emplace_back(name, value);
}

// A null content means no body and no content type; an empty string still sets the content type.
engine::WebRequest Build(std::string method, std::string url, const std::string* content) {
  engine::WebRequest request;
  request.method = std::move(method);
  request.url = std::move(url);
  if (content) {
    request.body = *content;
    request.headers.emplace_back("Content-Type", "application/json");
  }
  return request;
}

FinishedWebRequest Finish(const engine::WebRequest& sent, engine::WebResponse response) {
  FinishedWebRequest finished;
  finished.url = sent.url;
  finished.method = sent.method;
  finished.responseCode = response.status;
  std::string notText;
  // Taken before the headers are moved out, while the response is still whole. The text is kept
  // for error statuses too, so an error callback can read the server's answer.
  if (auto text = response.Text(&notText)) finished.text = std::move(*text);
  finished.responseHeaders = std::move(response.headers);
  switch (response.error) {
    case engine::WebError::None:
      // The status outranks the text check: a 404 with an unreadable body reports "HTTP/1.1 404",
      // and a 200 with the same body reports the text problem. A 302 with readable text leaves the
      // error empty and counts as success.
      if (response.status >= 400) finished.error = "HTTP/1.1 " + std::to_string(response.status);
      else if (!notText.empty()) finished.error = "The answer is not text: " + notText;
      break;
    case engine::WebError::Canceled: finished.error = "Request aborted"; break;
    case engine::WebError::Timeout:
    case engine::WebError::Transport: finished.error = response.errorMessage; break;
  }
  return finished;
}

// The callback form: the completion carries its handler, so nothing is kept
// once it has run.
void Send(engine::WebRequest request, std::function<void(FinishedWebRequest)> done) {
  ApplyHeader(request);
  // Copied because the request itself is moved into the client, while Finish still needs its URL
  // and method when the answer arrives. The copy is made after the header was applied.
  engine::WebRequest sent = request;
  Client().Send(std::move(request), [sent = std::move(sent), done = std::move(done)](engine::WebResponse response) {
    done(Finish(sent, std::move(response)));
  });
}

}  // namespace

std::pair<std::string, std::string>& RequestHeader() { return S().header; }

void SendAndCache(engine::WebRequest request, WebRequestCallback onSuccess, WebRequestCallback onError) {
  // The completion shares ownership of the handler, which keeps both callbacks alive until the
  // answer arrives after this function has returned.
  auto handler = std::make_shared<WebRequestHandler>(std::move(onSuccess), std::move(onError));
  Send(std::move(request), [handler](FinishedWebRequest finished) {
    if (finished.error.empty()) handler->OnSuccess(finished);
    else handler->OnError(finished);
  });
}

engine::Task<FinishedWebRequest> SendAndCacheAsync(engine::WebRequest request) {
  engine::TaskCompletionSource<FinishedWebRequest> done;
  // The callback's copy of the source completes the task awaited below. Errors arrive as a normal
  // result, so awaiting callers must check HadErrors.
  Send(std::move(request), [done](FinishedWebRequest finished) mutable { done.TrySetResult(std::move(finished)); });
  co_return co_await done.GetTask();
}

void Get(const std::string& url, WebRequestCallback onSuccess, WebRequestCallback onError) {
  SendAndCache(Build("GET", url, nullptr), std::move(onSuccess), std::move(onError));
}
void Put(const std::string& url, const std::string& content, WebRequestCallback onSuccess,
         WebRequestCallback onError) {
  SendAndCache(Build("PUT", url, &content), std::move(onSuccess), std::move(onError));
}
void Post(const std::string& url, const std::string& content, WebRequestCallback onSuccess,
          WebRequestCallback onError) {
  SendAndCache(Build("POST", url, &content), std::move(onSuccess), std::move(onError));
}

engine::Task<FinishedWebRequest> GetAsync(std::string url) {
  return SendAndCacheAsync(Build("GET", std::move(url), nullptr));
}
engine::Task<FinishedWebRequest> PutAsync(std::string url, std::string content) {
  // Build copies the body before this function returns, so the pointer to the local parameter does
  // not outlive it. The same holds for PostAsync.
  return SendAndCacheAsync(Build("PUT", std::move(url), &content));
}
engine::Task<FinishedWebRequest> PostAsync(std::string url, std::string content) {
  return SendAndCacheAsync(Build("POST", std::move(url), &content));
}

bool HadErrors(const FinishedWebRequest& request) { return !request.error.empty(); }

}  // namespace WebRequest
