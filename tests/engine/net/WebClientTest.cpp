/*
 * Drives WebClient against a real HTTP server on this machine, through both the callback form of
 * Send and the Task form of SendAsync. A test registers its handlers, starts the server, sends,
 * and then pumps frames, since completions reach the test through the frame loop. Handlers run on
 * the server's threads, and the tests use the server's gate and held counter to fix the moment at
 * which an answer may continue. Failures show up in two ways: a callback receives a WebResponse
 * with error set, while a Task throws WebException from Result() or reports that it was cancelled.
 * The last test checks IsLoopbackOrigin on plain strings.
 */
#include "engine/net/WebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/async/Cancellation.h"
#include "engine/net/LocalHttpServer.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::LocalHttpServer;

namespace {

// Leaves the method at the request's default, which the handlers registered with Get rely on.
// Tests that need headers, a body or onHeaders fill in a WebRequest themselves.
WebRequest Get(std::string url, double timeoutSeconds = 0, CancellationToken token = {}) {
  WebRequest request;
  request.url = std::move(url);
  request.timeoutSeconds = timeoutSeconds;
  request.cancellation = std::move(token);
  return request;
}

class WebClientTest : public testing_support::EngineTest {
 protected:
  // Sends with the callback form and pumps until it completes.
  WebResponse SendAndWait(WebClient& client, WebRequest request) {
    std::optional<WebResponse> result;
    client.Send(std::move(request), [&](WebResponse r) { result = std::move(r); });
    // If pumping gives up first, this records a failure and the caller receives a default
    // WebResponse, so the test goes on to its own checks instead of reading an empty optional.
    EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
    return result.value_or(WebResponse{});
  }

  // A fixture member outlives the locals of the test body. A handler that captures such locals
  // must therefore have finished before the body returns; tests that leave requests open register
  // Held() instead.
  LocalHttpServer server;
};

TEST_F(WebClientTest, SendsOnlyTheGivenHeadersAndReadsStatusHeadersAndBody) {
  httplib::Headers seen;
  server.server.Get("/probe", [&](const httplib::Request& req, httplib::Response& res) {
    // Written on a server thread. The test reads it after the response has arrived, when the
    // handler is done with it.
    seen = req.headers;
    res.status = 201;
    res.set_header("X-Reply", "r1");
    res.set_content("hello", "text/plain");
  });
  server.Start();
  WebClient client;
  WebRequest request;
  request.url = server.Url("/probe");
  request.headers = {{"X-One", "1"}, {"Authorization", "Bearer t"}};
  WebResponse response = SendAndWait(client, request);

  EXPECT_EQ(response.error, WebError::None) << response.errorMessage;
  EXPECT_EQ(response.status, 201);
  EXPECT_EQ(response.body, "hello");
  // The server sent "X-Reply"; finding it in lower case shows that the lookup ignores case.
  EXPECT_EQ(response.FindHeader("x-reply"), "r1");
  EXPECT_EQ(seen.find("X-One")->second, "1");
  EXPECT_EQ(seen.find("Authorization")->second, "Bearer t");
  // libcurl and HTTP clients in general like to add these on their own. Their absence shows that
  // the caller's list is what goes out, apart from what the protocol itself needs.
  for (const char* absent : {"Accept", "Content-Type", "Expect", "User-Agent", "Accept-Encoding"})
    EXPECT_FALSE(seen.count(absent)) << absent;
}

TEST_F(WebClientTest, AnyMethodWithOrWithoutABodyIsSentByteForByte) {
  struct Seen {
    std::string method, body;
    // Both start as true, so the first case can't pass its "header is absent" checks unless the
    // handler really ran and overwrote them.
    bool contentType = true, expect = true;
  } seen;
  auto record = [&](const httplib::Request& req, httplib::Response& res) {
    seen = {req.method, req.body, req.has_header("Content-Type"), req.has_header("Expect")};
    res.status = 204;
  };
  server.server.Post("/m", record).Put("/m", record).Delete("/m", record).Patch("/m", record).Get("/m", record);
  server.Start();
  WebClient client;
  // Large enough that libcurl would otherwise ask for "100-continue".
  std::string large(200 * 1024, 'x');
  // A zero byte inside the 204800-byte body: code that took the body for a C string would send 7
  // bytes, and the comparison of seen.body would fail.
  large[7] = '\0';
  struct Case {
    std::string method;
    // nullopt means no body and an empty string means a body of length 0. The server sees "" for
    // both, so value_or("") serves as the expected text for either.
    std::optional<std::string> body;
  } cases[] = {{"POST", std::string("{\"a\":1}")}, {"PUT", large}, {"DELETE", std::nullopt},
               {"PATCH", std::string("p")}, {"GET", std::nullopt}, {"POST", std::string()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    WebRequest request;
    request.method = c.method;
    request.url = server.Url("/m");
    request.body = c.body;
    WebResponse response = SendAndWait(client, request);
    EXPECT_EQ(response.status, 204) << response.errorMessage;
    EXPECT_EQ(response.body, "");
    EXPECT_EQ(seen.method, c.method);
    EXPECT_EQ(seen.body, c.body.value_or(""));
    EXPECT_FALSE(seen.contentType);
    EXPECT_FALSE(seen.expect);
  }
}

TEST_F(WebClientTest, AFailureStatusIsAnAnswerNotAnError) {
  server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("{\"code\":5}", "application/json");
  });
  server.Start();
  WebClient client;
  Task<WebResponse> task = client.SendAsync(Get(server.Url("/missing")));
  ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
  // Result() returns here although the status is 404. It throws for requests that got no answer,
  // so callers must check IsSuccessStatus() themselves.
  WebResponse response = task.Result();
  EXPECT_EQ(response.status, 404);
  EXPECT_FALSE(response.IsSuccessStatus());
  EXPECT_EQ(response.body, "{\"code\":5}");
}

// The handler sends one chunk and then blocks on the gate, so the response can't be complete until
// the test opens it. Whatever is in the trace before that moment must have come from onHeaders.
TEST_F(WebClientTest, HeadersArriveBeforeTheBodyIsComplete) {
  server.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Early", "e");
    res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
      sink.write("part1", 5);
      server.gate.Wait();
      sink.write("part2", 5);
      sink.done();
      return true;
    });
  });
  server.Start();
  WebClient client;
  std::vector<std::string> trace;
  WebRequest request;
  request.url = server.Url("/slow");
  request.onHeaders = [&](int32_t status, const WebHeaders& headers) {
    // Wraps the bare header list in a response just to use its FindHeader lookup.
    WebResponse head;
    head.headers = headers;
    trace.push_back("headers " + std::to_string(status) + " " + head.FindHeader("X-Early").value_or("?"));
  };
  std::optional<WebResponse> done;
  client.Send(request, [&](WebResponse r) {
    trace.push_back("done");
    done = std::move(r);
  });
  ASSERT_TRUE(PumpUntil([&] { return !trace.empty(); }));
  EXPECT_EQ(trace, std::vector<std::string>{"headers 200 e"});
  server.gate.Open();
  ASSERT_TRUE(PumpUntil([&] { return done.has_value(); }));
  // Exactly two entries: the headers were reported once, although the body came in two chunks, and
  // completion followed them.
  EXPECT_EQ(trace, (std::vector<std::string>{"headers 200 e", "done"}));
  EXPECT_EQ(done->body, "part1part2");
}

// Every handler counts itself and then waits on the gate. A client that sent one request after
// another would leave held at 1, and the wait for 6 would fail. Each waiting handler also keeps a
// server thread busy, so raising kRequests needs as many threads on the server.
TEST_F(WebClientTest, SeveralRequestsAreInFlightAtOnce) {
  constexpr int kRequests = 6;
  server.server.Get(R"(/held/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
    ++server.held;
    server.gate.Wait();  // held until every request has reached the server
    // Echoes the number from the path, so that an answer delivered to the wrong callback shows up
    // as a wrong body.
    res.set_content(req.matches[1].str(), "text/plain");
  });
  server.Start();
  WebClient client;
  // Sized before the first Send, because the callbacks write into its slots by index. They capture
  // i by value, since they run after the loop has moved on.
  std::vector<std::optional<WebResponse>> results(kRequests);
  for (int i = 0; i < kRequests; ++i)
    client.Send(Get(server.Url("/held/" + std::to_string(i))), [&, i](WebResponse r) { results[i] = r; });
  ASSERT_TRUE(PumpUntil([&] { return server.held == kRequests; }));
  server.gate.Open();
  ASSERT_TRUE(PumpUntil([&] {
    return std::all_of(results.begin(), results.end(), [](auto& r) { return r.has_value(); });
  }));
  for (int i = 0; i < kRequests; ++i) EXPECT_EQ(results[i]->body, std::to_string(i));
}

// The test sets the frame time by hand: 14.9 s stays under the limit of 15 s, and 0.2 s more makes
// 15.1 s and passes it. No real waiting is involved.
TEST_F(WebClientTest, TimeOutRunsOnTheFrameLoopsRealTime) {
  server.server.Get("/never", server.Held());  // the second request may arrive after this body
  server.Start();
  WebClient client;
  int calls = 0;
  WebResponse response;
  client.Send(Get(server.Url("/never"), 15), [&](WebResponse r) {
    ++calls;
    response = r;
  });
  ASSERT_TRUE(PumpUntil([&] { return server.held > 0; }));
  Frame(14.9);
  EXPECT_EQ(calls, 0);
  Frame(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(response.error, WebError::Timeout);
  // Status stays 0 because no answer came; the error field tells this apart from an HTTP failure.
  EXPECT_EQ(response.status, 0);

  Task<WebResponse> task = client.SendAsync(Get(server.Url("/never"), 1));
  Frame(1.5);
  ASSERT_TRUE(task.IsCompleted());
  // A timeout counts as a failure of the task, not as a cancellation, so code that awaits it gets
  // a WebException carrying WebError::Timeout.
  EXPECT_FALSE(task.IsCanceled());
  try {
    task.Result();
    ADD_FAILURE() << "no failure";
  } catch (const WebException& e) {
    EXPECT_EQ(e.Error(), WebError::Timeout);
  }
  // Now the server answers both requests that have already timed out. The extra frames give such a
  // late answer the chance to call the callback a second time, which must not happen.
  server.gate.Open();
  Frames(3, 0);
  EXPECT_EQ(calls, 1);
}

TEST_F(WebClientTest, CancellationCompletesOnceAndAtOnce) {
  server.server.Get("/never", server.Held());
  server.Start();
  WebClient client;
  CancellationTokenSource source;
  Task<WebResponse> task = client.SendAsync(Get(server.Url("/never"), 0, source.Token()));
  Frame(0);
  EXPECT_FALSE(task.IsCompleted());
  // Cancelling takes effect with the next frame, even one of zero length; the server is still
  // holding its answer.
  source.Cancel();
  Frame(0);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.IsCanceled());

  // Declared before Send, because with a token that is already cancelled the callback runs inside
  // that call and writes to both. No frame is pumped before the checks.
  int calls = 0;
  WebResponse response;
  client.Send(Get(server.Url("/never"), 0, source.Token()), [&](WebResponse r) {
    ++calls;
    response = r;
  });
  EXPECT_EQ(calls, 1) << "an already cancelled token completes before Send returns";
  EXPECT_EQ(response.error, WebError::Canceled);
}

TEST_F(WebClientTest, DestroyingTheClientCancelsItsRequests) {
  server.server.Get("/never", server.Held());
  server.Start();
  // Lives outside the client's scope, since the client's destructor runs the callback that writes
  // to it.
  std::optional<WebResponse> response;
  {
    WebClient client;
    client.Send(Get(server.Url("/never")), [&](WebResponse r) { response = r; });
    ASSERT_TRUE(PumpUntil([&] { return server.held > 0; }));
  }
  ASSERT_TRUE(response.has_value()) << "cancelled inside the destructor";
  EXPECT_EQ(response->error, WebError::Canceled);
}

TEST_F(WebClientTest, ASharedCookieStoreServesEveryRequestOfItsClient) {
  server.server.Get("/set", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Set-Cookie", "sid=abc; Path=/");
  });
  server.server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Cookie"), "text/plain");
  });
  server.Start();
  WebClient sharing({.shareCookies = true});
  WebClient plain;
  // Both clients receive the same Set-Cookie answer, so the differing echoes below come from the
  // shareCookies option alone.
  for (WebClient* client : {&sharing, &plain}) SendAndWait(*client, Get(server.Url("/set")));

  EXPECT_EQ(SendAndWait(sharing, Get(server.Url("/echo"))).body, "sid=abc");
  EXPECT_EQ(SendAndWait(plain, Get(server.Url("/echo"))).body, "");
  auto cookies = sharing.Cookies();
  ASSERT_EQ(cookies.size(), 1u);
  // An entry is a tab-separated cookie line with name and value as neighbouring fields, hence
  // "sid", a tab and "abc".
  EXPECT_NE(cookies[0].find("sid\tabc"), std::string::npos) << cookies[0];
  EXPECT_TRUE(plain.Cookies().empty());
}

TEST_F(WebClientTest, NoServerIsATransportError) {
  // Starting and stopping the server on this port first leaves a port that refuses connections,
  // without relying on some fixed number being free.
  int port = server.Port();
  server.Start();
  server.Stop();  // nothing listens on the port any more
  WebClient client;
  Task<WebResponse> task = client.SendAsync(Get("http://127.0.0.1:" + std::to_string(port) + "/x"));
  ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }));
  try {
    task.Result();
    ADD_FAILURE() << "no failure";
  } catch (const WebException& e) {
    EXPECT_EQ(e.Error(), WebError::Transport);
    EXPECT_FALSE(std::string(e.what()).empty());
  }
  // A malformed URL takes the same route as a refused connection: the callback gets a Transport
  // error and Send itself doesn't throw.
  WebResponse bad = SendAndWait(client, Get("not a url"));
  EXPECT_EQ(bad.error, WebError::Transport);
}

TEST(LoopbackOrigin, OnlyThisMachinePasses) {
  for (const char* local : {"127.0.0.1", "127.0.0.1:8080/path", "127.1.2.3:9", "localhost", "localhost:80/x", "[::1]:443",
                            "LocalHost:1/a?b#c", "[::1]/sheet"})
    EXPECT_TRUE(IsLoopbackOrigin(local)) << local;
  for (const char* remote : {"example.com", "127.0.0.1.example.com", "127.0.0.1@example.com", "localhost.example.com",
                             "localhost@example.com", "128.0.0.1", "127.0.0.256", "",
                             // user info: libcurl connects to the host after the "@"
                             "127.0.0.1:80@evil.example/sheet", "localhost:8080@evil.example", "[::1]@evil.example",
                             "evil.example/#@127.0.0.1", "evil.example?@127.0.0.1"})
    EXPECT_FALSE(IsLoopbackOrigin(remote)) << remote;
}

}  // namespace
