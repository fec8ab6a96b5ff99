/*
 * Runs WebRequest against a small HTTP server on the same machine whose routes are set up in the
 * fixture's constructor. Requests come in two forms, with callbacks or as awaitable tasks, and
 * both need frames to be pumped before an answer is delivered. The tests check which callback
 * runs, what is logged, which header reaches the server and how the body's bytes become text.
 */
#include "game/core/platform/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/LocalHttpServer.h"
#include "support/EngineTest.h"

namespace {

using engine::LogLevel;

class WebRequestTest : public testing_support::EngineTest {
 protected:
  WebRequestTest() {
    // Stores the header as the server saw it. get_header_value gives an empty string when the
    // header is absent, so "" in seenToken means it was not sent.
    server.server.Get("/ok", [this](const httplib::Request& req, httplib::Response& res) {
      seenToken = req.get_header_value("X-Token");
      res.set_content("hello", "text/plain");
    });
    server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Puts the content type in front of the body, so one answer shows both what was sent and how
    // it was labelled.
    server.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    server.server.Put("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("put:" + req.body, "text/plain");
    });
    server.server.Get("/latin", [](const httplib::Request&, httplib::Response& res) {
      // In windows-1252 the byte E9 is é and 80 is the euro sign. Neither is valid UTF-8 as it
      // stands here, so the text must be converted by the declared charset.
      res.set_content("caf\xE9 \x80", "text/plain; charset=windows-1252");
    });
    server.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      // The byte FF can't occur in UTF-8, and the content type names no other charset.
      res.set_content("{\"a\":\"\xFF\"}", "application/json");
    });
    server.Start();
  }

  testing_support::LocalHttpServer server;
  std::string seenToken;
};

TEST_F(WebRequestTest, AnErrorStatusCallsOnlyTheErrorCallbackOnceAndIsLogged) {
  int successes = 0, errors = 0;
  int32_t code = 0;
  WebRequest::Get(server.Url("/missing"), [&](const FinishedWebRequest&) { ++successes; },
                  [&](const FinishedWebRequest& r) {
                    ++errors;
                    code = r.responseCode;
                  });
  ASSERT_TRUE(PumpUntil([&] { return errors > 0; }));
  // Extra frames give a wrongly repeated callback the chance to arrive before the counts are
  // checked.
  Frames(3, 0);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(code, 404);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "WebRequest failed for URL: " + server.Url("/missing") +
                                                " 404\nFailed with message :\nHTTP/1.1 404"));
}

TEST_F(WebRequestTest, TheHeaderIsSentOnlyWhenItsValueIsPlain) {
  struct Case {
    const char* value;
    const char* seen;
  } cases[] = {{"abc 123", "abc 123"}, {"abc-123", ""}, {"a\r\nX-Evil: 1", ""}, {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Tells a handler that saw no header, which stores "", from one that never ran.
    seenToken = "unset";
    // The header is set on the class and not passed to Get, so it has to be assigned before the
    // request it is meant for.
    WebRequest::RequestHeader() = {"X-Token", c.value};
    std::optional<std::string> body;
    WebRequest::Get(server.Url("/ok"), [&](const FinishedWebRequest& r) { body = r.text; });
    ASSERT_TRUE(PumpUntil([&] { return body.has_value(); }));
    EXPECT_EQ(*body, "hello");
    EXPECT_EQ(seenToken, c.seen);
  }
}

TEST_F(WebRequestTest, AwaitedRequestsYieldTheFinishedRequest) {
  // Both requests are in flight together, so each task must receive its own answer.
  auto post = WebRequest::PostAsync(server.Url("/echo"), "{\"a\":\"é\"}");
  auto put = WebRequest::PutAsync(server.Url("/echo"), "[1]");
  ASSERT_TRUE(PumpUntil([&] { return post.IsCompleted() && put.IsCompleted(); }));
  EXPECT_EQ(post.Result().text, "application/json|{\"a\":\"é\"}");
  EXPECT_EQ(post.Result().responseCode, 200);
  EXPECT_FALSE(WebRequest::HadErrors(post.Result()));
  EXPECT_EQ(put.Result().text, "put:[1]");
}

TEST_F(WebRequestTest, AnswersAreTextInUtf8OrAFailure) {
  auto latin = WebRequest::GetAsync(server.Url("/latin"));
  auto broken = WebRequest::GetAsync(server.Url("/broken"));
  ASSERT_TRUE(PumpUntil([&] { return latin.IsCompleted() && broken.IsCompleted(); }));
  EXPECT_FALSE(WebRequest::HadErrors(latin.Result()));
  // The bytes are now UTF-8: E9 became C3 A9 and 80 became E2 82 AC.
  EXPECT_EQ(latin.Result().text, "caf\xC3\xA9 \xE2\x82\xAC");
  // The server answered normally, so HadErrors also covers a body that can't be decoded, not just
  // a bad status. The text is then left empty.
  EXPECT_TRUE(WebRequest::HadErrors(broken.Result()));
  EXPECT_EQ(broken.Result().text, "");
  EXPECT_EQ(broken.Result().error, "The answer is not text: the text is not valid UTF-8");
}

TEST_F(WebRequestTest, AnUnreachableHostYieldsAnErrorText) {
  // Port 1 on the loopback: nothing listens there, the connection is refused.
  auto get = WebRequest::GetAsync("http://127.0.0.1:1/");
  ASSERT_TRUE(PumpUntil([&] { return get.IsCompleted(); }));
  EXPECT_TRUE(WebRequest::HadErrors(get.Result()));
  EXPECT_FALSE(get.Result().error.empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);  // the awaited form does not log
}

}  // namespace
