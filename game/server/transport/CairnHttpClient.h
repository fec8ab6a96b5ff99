#pragma once
// The client of the game server: one task form (NameAsync) and, for all but two
// operations, one callback form (Name) per endpoint of Endpoints.h.
//
// The task form builds the whole request before it waits (so a Bearer call
// without a session, or a request missing a value the path or query needs,
// fails before anything is sent), then reads the answer as the response record.
// The sign-ins and the refresh make the answer's token the client's Session,
// and only when the token could be read. Nothing is retried.
//
// The callback form calls exactly one of `success`, `apiFail` (an
// ApiResponseException) and `genericFail` (any other error): before it returns
// when the call failed before sending, else from the frame loop when the answer
// has been handled. A failure inside a callback (or a missing callback) is not
// passed to another callback; it is logged as an unobserved task failure.
//
// Start calls on the main thread. Several may be in flight at once.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/async/Task.h"
#include "engine/core/TypeName.h"
#include "engine/time/DateTime.h"
#include "game/server/endpoints/Endpoints.h"
#include "game/server/transport/ApiResponseException.h"
#include "game/server/transport/CallFrame.h"
#include "game/server/transport/HttpRequestAdapter.h"
#include "game/server/transport/Session.h"

namespace Cairn {

template <class T>
using SuccessCallback = std::function<void(T)>;
using ApiFailCallback = std::function<void(const ApiResponseException&)>;
using GenericFailCallback = std::function<void(std::exception_ptr)>;

class CairnHttpClient {
 public:
  // The session layer passes the environment's scheme, host, port and server
  // key, itself as callbacks (which must outlive the client), a time-out of 15
  // seconds, the application's version text and the platform's name.
  CairnHttpClient(std::string scheme, std::string host, int32_t port, std::string serverKey,
                  ICairnCallbacks* callbacks, bool autoRefreshSession, int32_t timeout, std::string version,
                  std::string platform);

  IHttpAdapter& HttpAdapter() { return adapter_; }
  // Seconds each call may take, read when it sends.
  int32_t Timeout() const { return timeout_; }
  void SetTimeout(int32_t seconds) { timeout_ = seconds; }
  const std::string& BaseUri() const { return baseUri_; }
  // The current session, or none. A call reads it once, while it builds its request.
  std::shared_ptr<ISession> Session() const { return state_->session; }
  void AssignSession(std::shared_ptr<ISession> session) { state_->session = std::move(session); }
  ILogger* Logger() const { return logger_; }
  void SetLogger(ILogger* logger);
  // "name=value;name=value": the cookies held for the base URI's scheme and host, path "/".
  std::string GetCookieString() const;

#define CAIRN_REQUEST(Name) std::optional<typename std::remove_cvref_t<decltype(Endpoints::Name)>::Request>
#define CAIRN_RESPONSE(Name) typename std::remove_cvref_t<decltype(Endpoints::Name)>::Response
#define CAIRN_TASK_ONLY(Name)                                                  \
  engine::Task<CAIRN_RESPONSE(Name)> Name##Async(CAIRN_REQUEST(Name) req) {    \
    return Call(Endpoints::Name, std::move(req));                              \
  }
#define CAIRN_CALL(Name)                                                                                   \
  CAIRN_TASK_ONLY(Name)                                                                                    \
  void Name(CAIRN_REQUEST(Name) req, SuccessCallback<CAIRN_RESPONSE(Name)> success, ApiFailCallback apiFail, \
            GenericFailCallback genericFail) {                                                             \
    engine::Forget(Deliver(Name##Async(std::move(req)), std::move(success), std::move(apiFail),           \
                           std::move(genericFail)));                                                       \
  }
#define CAIRN_CALL_WITHOUT_REQUEST(Name)                                                                       \
  engine::Task<CAIRN_RESPONSE(Name)> Name##Async() { return Call(Endpoints::Name, NoRequest{}); }              \
  void Name(SuccessCallback<CAIRN_RESPONSE(Name)> success, ApiFailCallback apiFail, GenericFailCallback genericFail) { \
    engine::Forget(Deliver(Name##Async(), std::move(success), std::move(apiFail), std::move(genericFail)));     \
  }
  CAIRN_OPERATIONS(CAIRN_CALL, CAIRN_CALL_WITHOUT_REQUEST, CAIRN_TASK_ONLY)
#undef CAIRN_CALL_WITHOUT_REQUEST
#undef CAIRN_CALL
#undef CAIRN_TASK_ONLY
#undef CAIRN_RESPONSE
#undef CAIRN_REQUEST

 private:
  // What a call still touches after its answer arrives: shared, so a client
  // dropped while a call is in flight leaves nothing dangling.
  struct State {
    std::shared_ptr<ISession> session;
  };

  engine::WebHeaders MetadataHeaders() const;
  std::string Authorization(Auth auth) const;

  template <class E>
  engine::Task<typename E::Response> Call(const E& endpoint, std::optional<typename E::Request> req);
  template <class T>
  static engine::Task<> Deliver(engine::Task<T> task, SuccessCallback<T> success, ApiFailCallback apiFail,
                                GenericFailCallback genericFail);

  HttpRequestAdapter adapter_;
  int32_t timeout_;
  std::string scheme_;
  std::string host_;
  std::string baseUri_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  [[maybe_unused]] bool _autoRefresh;  // kept as given; the client never refreshes a session by itself
  std::string _serverKey;
  ILogger* logger_;
  std::string _version;
  std::string _platform;
};

template <class E>
engine::Task<typename E::Response> CairnHttpClient::Call(const E& endpoint, std::optional<typename E::Request> req) {
  using Response = typename E::Response;
  std::string path = CallFrame::Path(endpoint, req);
  std::string query = CallFrame::Query(endpoint, req);
  engine::WebHeaders headers = MetadataHeaders();
  std::string uri = baseUri_ + path + (query.empty() ? "" : "?" + query);
  headers.emplace_back("Authorization", Authorization(endpoint.auth));
  std::optional<std::string> body = CallFrame::Body(endpoint, req);
  std::shared_ptr<State> state = state_;

  std::string text = co_await adapter_.SendAsync(std::string(endpoint.method), std::move(uri), std::move(headers),
                                                 std::move(body), timeout_);
  Response response;
  if (auto read = CairnHttp::ApiJson::Read(text, response); !read)
    throw engine::FormatException("The answer is not a " + engine::TypeName<Response>() + ": " + read.errors.front());
  if constexpr (std::is_same_v<Response, CairnHttp::Session>) {
    if (!response.Token) throw engine::FormatException("The sign-in answer carries no token.");
    state->session = std::make_shared<Cairn::Session>(*response.Token, response.RefreshToken, response.Created);
  }
  co_return response;
}

template <class T>
engine::Task<> CairnHttpClient::Deliver(engine::Task<T> task, SuccessCallback<T> success, ApiFailCallback apiFail,
                                        GenericFailCallback genericFail) {
  std::optional<T> result;
  std::exception_ptr error;
  try {
    result.emplace(co_await task);
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) {
    success(std::move(*result));  // outside the guard: its failure reaches no other callback
    co_return;
  }
  try {
    std::rethrow_exception(error);
  } catch (const ApiResponseException& e) {
    apiFail(e);
  } catch (...) {
    genericFail(error);
  }
}

}  // namespace Cairn
