/*
 * Splits each request into a Pending for the caller's side and a Transfer for libcurl's side. Send
 * builds both on the calling thread and queues the Transfer; the worker in Core::Run drives all
 * transfers on one multi handle and posts each outcome back to the main thread, where Finish calls
 * the caller. Cancelling and time-outs go the other way: they finish the Pending first, then queue
 * its id so the worker drops the transfer. The two threads meet at the mutex-guarded queues, and a
 * wake-up follows each change to them.
 */
#include "engine/net/WebClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/async/Scheduler.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/text/Charset.h"
#include "engine/text/Parse.h"

namespace engine {

namespace {

void InitCurlOnce() {
  // Several clients may be made, but libcurl's global set-up must run once, before the first multi
  // handle.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The caller's side of one request. Touched only on the main thread; the worker
// merely carries it back inside posted work.
struct Pending {
  uint64_t id = 0;
  std::function<void(WebResponse)> done;
  std::function<void(int32_t, const WebHeaders&)> onHeaders;
  // Set by whichever comes first of answer, time-out and cancel; the later ones see it and do
  // nothing.
  bool finished = false;
  CancellationRegistration cancelRegistration;
  std::shared_ptr<detail::WaitState> timer;
};

// Settles a request at most once. The flag is set before the callback runs, so a callback that
// leads back here for the same request returns at once. `done` is moved to a local first, so
// whatever it captured is released when this call ends and not when the last holder of the Pending
// goes.
void Finish(Pending& pending, WebResponse response) {
  if (pending.finished) return;
  pending.finished = true;
  pending.onHeaders = nullptr;
  pending.cancelRegistration.Dispose();
  if (pending.timer) pending.timer->settled = true;
  auto done = std::move(pending.done);
  pending.done = nullptr;
  if (done) done(std::move(response));
}

WebResponse Failure(WebError error, std::string message) {
  WebResponse response;
  response.error = error;
  response.errorMessage = std::move(message);
  return response;
}

// The worker's side of one request: the easy handle and what it has received.
struct Transfer {
  std::shared_ptr<Pending> pending;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string body;  // libcurl reads the request body from here: keep it alive
  // Noted in Prepare, before the worker gets the transfer, so the worker need not read onHeaders,
  // which Finish clears on the main thread.
  bool wantsHeaders = false;
  bool headersPosted = false;
  int32_t blockStatus = 0;
  WebResponse response;
  std::array<char, CURL_ERROR_SIZE> errorText{};

  ~Transfer() {
    // The handle goes before the list, since libcurl keeps a pointer to the header list and does
    // not copy it.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
  }
};

// May run many times for one answer, each call adding a piece. Returning a count other than the
// one offered would make libcurl abort the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  static_cast<Transfer*>(user)->response.body.append(data, size * count);
  return size * count;
}

// Called once per header line. A header block starts with its status line and
// ends with an empty line; interim answers (1xx) and redirects give several
// blocks, and only the last block is the answer's.
size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    // A new status line means the block before it was not the last, so its headers are thrown
    // away.
    t.response.headers.clear();
    t.blockStatus = 0;
    if (auto space = line.find(' '); space != std::string_view::npos) {
      // "HTTP/1.1 204 No Content" gives "204", which builds up as 2, 20, 204. A character that is
      // not a digit ends the number early.
      auto code = line.substr(space + 1, 3);
      int32_t status = 0;
      for (char c : code) {
        if (c < '0' || c > '9') break;
        status = status * 10 + (c - '0');
      }
      t.blockStatus = status;
    }
  } else if (Strings::Trim(line).empty()) {
    // A 100 or 103 block ends here without a post, and the next status line replaces it.
    // headersPosted keeps the callback to one run even if a further block or trailer ends in an
    // empty line.
    if (t.blockStatus >= 200 && t.wantsHeaders && !t.headersPosted) {
      t.headersPosted = true;
      // The headers are copied because the worker goes on using its own. `finished` is looked at
      // when the post runs, as a cancel or time-out may have come in between.
      MainThread::Post([pending = t.pending, status = t.blockStatus, headers = t.response.headers] {
        if (!pending->finished && pending->onHeaders) pending->onHeaders(status, headers);
      });
    }
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    t.response.headers.emplace_back(std::string(Strings::Trim(line.substr(0, colon))),
                                    std::string(Strings::Trim(line.substr(colon + 1))));
  }
  return size * count;
}

}  // namespace

std::optional<std::string> WebResponse::FindHeader(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (Strings::EqualsIgnoreCase(key, name)) return value;
  return std::nullopt;
}

std::optional<std::string> WebResponse::Text(std::string* error) const {
  return Charset::ToUtf8(body, Charset::CharsetOf(FindHeader("Content-Type").value_or("")), error);
}

// Held by shared_ptr so that time-out and cancel callbacks can keep a weak reference and notice
// that the client has gone.
struct WebClient::Core {
  // While the worker runs, it alone uses this handle, apart from curl_multi_wakeup, which libcurl
  // allows from other threads.
  CURLM* multi = nullptr;
  CURLSH* share = nullptr;
  // libcurl asks for these around every use of the shared store; the worker and
  // Cookies() on the main thread both use it.
  std::array<std::mutex, CURL_LOCK_DATA_LAST> shareLocks;

  std::mutex mutex;  // guards the three below
  std::vector<std::unique_ptr<Transfer>> incoming;
  std::vector<uint64_t> dropped;
  bool stopping = false;

  std::atomic<uint64_t> nextId{1};
  std::thread worker;
  std::unordered_map<uint64_t, std::shared_ptr<Pending>> live;  // finished ones purged as it grows
  size_t purgeAt = 64;

  explicit Core(bool shareCookies) {
    InitCurlOnce();
    multi = curl_multi_init();
    if (shareCookies) {
      share = curl_share_init();
      curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
      curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &Core::Lock);
      curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &Core::Unlock);
      curl_share_setopt(share, CURLSHOPT_USERDATA, this);
    }
    // Started last, because Run uses the multi handle at once and its transfers may use the share.
    worker = std::thread([this] { Run(); });
  }

  // Runs after Stop has joined the worker, so the easy handles are already detached and freed.
  // libcurl refuses to clean up a share that a handle still uses.
  ~Core() {
    curl_multi_cleanup(multi);
    if (share) curl_share_cleanup(share);
  }

  static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
    static_cast<Core*>(user)->shareLocks[data].lock();
  }
  static void Unlock(CURL*, curl_lock_data data, void* user) {
    static_cast<Core*>(user)->shareLocks[data].unlock();
  }

  void Submit(std::unique_ptr<Transfer> transfer) {
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(transfer));
    }
    // Without the wake-up a new request could sit in the queue until the poll in Run returns, up
    // to a second later.
    curl_multi_wakeup(multi);
  }

  // The caller already finished the request (cancel, time-out): stop the transfer.
  void Drop(uint64_t id) {
    {
      std::lock_guard lock(mutex);
      dropped.push_back(id);
    }
    curl_multi_wakeup(multi);
  }

  // Once join returns, the worker posts nothing more and its transfers are destroyed.
  void Stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    curl_multi_wakeup(multi);
    worker.join();
  }

  // Each pass takes the queued orders, applies them, lets libcurl move data, delivers what has
  // completed and then sleeps. `running` owns the transfers in flight and belongs to this thread
  // alone.
  void Run() {
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> running;
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> added;
      std::vector<uint64_t> removed;
      bool stop;
      {
        std::lock_guard lock(mutex);
        // Swapping empties both queues in a moment, so the main thread never waits on the lock
        // during libcurl's work.
        added.swap(incoming);
        removed.swap(dropped);
        stop = stopping;
      }
      // Additions come before removals: a request sent and cancelled between two passes is in both
      // lists, and its id must already be in `running` to be found.
      for (auto& t : added) {
        curl_multi_add_handle(multi, t->easy);
        uint64_t id = t->pending->id;
        running.emplace(id, std::move(t));
      }
      for (uint64_t id : removed) {
        if (auto it = running.find(id); it != running.end()) {
          curl_multi_remove_handle(multi, it->second->easy);
          running.erase(it);
        }
      }
      if (stop) break;

      int active = 0;
      curl_multi_perform(multi, &active);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        // Read before the handle is removed, since libcurl's message is no longer valid after
        // that.
        CURLcode result = msg->data.result;
        curl_multi_remove_handle(multi, msg->easy_handle);
        auto it = running.find(raw->pending->id);
        // Taken out of the map first, so the easy handle outlives the erase and can still be asked
        // for its status.
        std::unique_ptr<Transfer> t = std::move(it->second);
        running.erase(it);
        WebResponse response = std::move(t->response);
        if (result == CURLE_OK) {
          long status = 0;
          curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
          response.status = static_cast<int32_t>(status);
        } else {
          std::string detail = t->errorText[0] ? t->errorText.data() : curl_easy_strerror(result);
          // Replaces the whole response, so headers and part of a body received before the failure
          // are not passed on.
          response = Failure(WebError::Transport, detail);
          response.hostUnresolved = result == CURLE_COULDNT_RESOLVE_HOST || result == CURLE_COULDNT_RESOLVE_PROXY;
        }
        MainThread::Post([pending = std::move(t->pending), response = std::move(response)]() mutable {
          Finish(*pending, std::move(response));
        });
      }
      // Sleeps until a socket is ready, a wake-up arrives or libcurl's own timer is due, for 1000
      // ms at the longest.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Handles must leave the multi handle before the destructors of `running` clean them up.
    for (auto& [id, t] : running) curl_multi_remove_handle(multi, t->easy);
    std::lock_guard lock(mutex);
    incoming.clear();
  }

  // The requests not yet finished, for the destructor. Main thread only.
  void Track(const std::shared_ptr<Pending>& pending) {
    // Finished entries stay until the map reaches purgeAt. If 50 are unfinished at a purge, the
    // next comes at 100; if 10 are, at 64. Doubling keeps the cost of the sweeps small per
    // request.
    if (live.size() >= purgeAt) {
      std::erase_if(live, [](const auto& entry) { return entry.second->finished; });
      purgeAt = std::max<size_t>(64, live.size() * 2);
    }
    live.emplace(pending->id, pending);
  }
  // Also walks entries that have already finished; Finish returns at once for those.
  void CancelLive() {
    for (auto& [id, pending] : live) Finish(*pending, Failure(WebError::Canceled, "The web client was destroyed."));
    live.clear();
  }

  // Sets up the easy handle before the worker knows of it. The pointers handed to libcurl are into
  // the heap-allocated Transfer, so they hold while its unique_ptr moves through the queue and the
  // map.
  std::unique_ptr<Transfer> Prepare(WebRequest& request, std::shared_ptr<Pending> pending) {
    auto t = std::make_unique<Transfer>();
    t->pending = std::move(pending);
    t->wantsHeaders = static_cast<bool>(t->pending->onHeaders);
    CURL* e = t->easy = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    // Stops libcurl using signals for its time-outs, which does not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText.data());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());

    const std::string& method = request.method;
    if (request.body) {
      t->body = std::move(*request.body);
      // With an explicit size, zero bytes inside the body are sent too; otherwise libcurl would
      // measure it as a C string.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
      // POSTFIELDS makes the request a POST; for PUT or PATCH this changes just the method's name
      // and keeps the body.
      if (method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (method == "HEAD") {
      // NOBODY tells libcurl that no body follows. Merely renaming a GET to HEAD would leave it
      // waiting for one.
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (method != "GET") {
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    if (share) {
      curl_easy_setopt(e, CURLOPT_SHARE, share);
      curl_easy_setopt(e, CURLOPT_COOKIEFILE, "");  // "" turns the cookie engine on, reading no file
    }

    for (const auto& [name, value] : request.headers) {
      // "Name;" is libcurl's form for a header sent with an empty value.
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      t->headerList = curl_slist_append(t->headerList, line.c_str());
    }
    // "Name:" with no value stops libcurl adding its own header of that name.
    for (const char* own : {"Accept", "Content-Type", "Expect"}) {
      // Letter case is ignored, so a caller's "content-type" counts as given. Left to itself,
      // libcurl would label a POST body as a URL-encoded form.
      bool given = std::any_of(request.headers.begin(), request.headers.end(),
                               [own](const auto& h) { return Strings::EqualsIgnoreCase(h.first, own); });
      if (!given) t->headerList = curl_slist_append(t->headerList, (std::string(own) + ":").c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
    return t;
  }
};

WebClient::WebClient() : WebClient(Options{}) {}
WebClient::WebClient(Options options) : core_(std::make_shared<Core>(options.shareCookies)) {}

// The worker stops first, so no new answer can be posted while the live requests are cancelled. An
// answer posted earlier then finds its Pending finished and is ignored.
WebClient::~WebClient() {
  core_->Stop();
  core_->CancelLive();
}

void WebClient::Send(WebRequest request, std::function<void(WebResponse)> done) {
  auto pending = std::make_shared<Pending>();
  pending->id = core_->nextId++;
  pending->done = std::move(done);
  pending->onHeaders = std::move(request.onHeaders);
  // Checked before the timer and the transfer are made, so there is nothing to undo.
  if (request.cancellation.IsCancellationRequested()) {
    Finish(*pending, Failure(WebError::Canceled, "The request was cancelled before it was sent."));
    return;
  }
  std::weak_ptr<Core> core = core_;
  // Shared by the timer and the token, which may both outlive the request, so it holds weak
  // references only. A strong one to the Pending could form a cycle through its own
  // cancelRegistration.
  auto abort = [core, weak = std::weak_ptr<Pending>(pending)](WebError error, std::string message) {
    auto p = weak.lock();
    if (!p || p->finished) return;
    Finish(*p, Failure(error, std::move(message)));
    // The core is locked only after Finish, because the caller's callback may have destroyed the
    // client; then there is no worker left to tell.
    if (auto c = core.lock()) c->Drop(p->id);
  };
  if (request.timeoutSeconds > 0) {
    using detail::TimeBase;
    pending->timer = std::make_shared<detail::WaitState>();
    double seconds = request.timeoutSeconds;
    // An absolute time on the real clock: sent at 12.5 with a limit of 3, it falls due at 15.5.
    detail::Scheduler::AtTime(TimeBase::Real, detail::Scheduler::Now(TimeBase::Real) + seconds,
                              pending->timer, [abort, seconds] {
                                abort(WebError::Timeout,
                                      "The request timed out after " + std::to_string(seconds) + " s.");
                              });
  }
  if (request.cancellation.CanBeCanceled()) {
    pending->cancelRegistration = request.cancellation.Register(
        [abort] { abort(WebError::Canceled, "The request was cancelled."); });
  }
  core_->Track(pending);
  // Prepare moves the body out of the request, so the request must not be used again after this.
  core_->Submit(core_->Prepare(request, pending));
}

Task<WebResponse> WebClient::SendAsync(WebRequest request) {
  TaskCompletionSource<WebResponse> source;
  Send(std::move(request), [source](WebResponse response) mutable {
    // A 404 arrives as None and so is a result. Timeout and Transport share the default branch,
    // and the exception's code tells them apart.
    switch (response.error) {
      case WebError::None: source.TrySetResult(std::move(response)); break;
      case WebError::Canceled: source.TrySetCanceled(); break;
      default:
        source.TrySetException(std::make_exception_ptr(WebException(response.error, response.errorMessage)));
    }
  });
  co_return co_await source.GetTask();
}

std::vector<std::string> WebClient::Cookies() const {
  std::vector<std::string> lines;
  if (!core_->share) return lines;
  // A short-lived handle that sends nothing: attaching it to the share is how libcurl lets the
  // stored cookies be read. The list it returns is the caller's to free, after the lines have been
  // copied.
  CURL* e = curl_easy_init();
  curl_easy_setopt(e, CURLOPT_SHARE, core_->share);
  curl_easy_setopt(e, CURLOPT_COOKIEFILE, "");
  curl_slist* list = nullptr;
  curl_easy_getinfo(e, CURLINFO_COOKIELIST, &list);
  for (curl_slist* item = list; item; item = item->next) lines.emplace_back(item->data);
  curl_slist_free_all(list);
  curl_easy_cleanup(e);
  return lines;
}

bool IsLoopbackOrigin(std::string_view origin) {
  // Judged on the host libcurl will connect to, as its own URL parser reads it:
  // "127.0.0.1:80@evil.example" is a user name and password for evil.example.
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
  // The scheme is added because the origin comes without one and the parser is given a full URL.
  std::string text = "http://" + std::string(origin);
  char* part = nullptr;
  if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK ||
      curl_url_get(url.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK)
    return false;
  std::string host(part);
  curl_free(part);
  if (Strings::EqualsIgnoreCase(host, "localhost")) return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  // libcurl returns an IPv6 host in its brackets, which inet_pton does not accept: "[::1]" is cut
  // to "::1". The size test comes first, so front, back and substr never meet an empty string.
  return host.size() > 2 && host.front() == '[' && host.back() == ']' &&
         inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

}  // namespace engine
