/*
 * Checks how the adapter turns a raw HTTP answer into a text, an API error or a cancellation, and
 * when it asks for re-authentication. Answer sets what the test server replies, Send starts a
 * POST, and the test then waits for the task and reads its result, which rethrows a failure.
 * Re-authentication follows from the status or the code in the body, but not for calls that carry
 * Basic credentials. The calls counter of the shared callbacks object tells whether it was
 * started.
 */
#include "game/server/transport/HttpRequestAdapter.h"

#include <gtest/gtest.h>

#include "game/server/CairnClientTest.h"
#include "engine/text/Format.h"
#include "game/server/transport/ApiResponseException.h"

using namespace Cairn;
using testing_support::RecordedRequest;
using testing_support::Reply;

namespace {

class HttpRequestAdapterTest : public testing_support::CairnClientTest {
 protected:
  void Answer(int status, std::string body) {
    server.SetHandler([=](const RecordedRequest&) {
      return Reply{.status = status, .body = body, .headers = {}, .hold = false, .truncate = false};
    });
  }
  engine::Task<std::string> Send() {
    // No headers are passed, so the request carries no Basic credentials and may start a
    // re-authentication. The last argument is the time limit in seconds.
    return adapter.SendAsync("POST", "http://127.0.0.1:" + std::to_string(server.Port()) + "/v2/x", {},
                             std::string("{}"), 15);
  }
  // The adapter is given a pointer to callbacks, which belongs to the base fixture and so outlives
  // it.
  HttpRequestAdapter adapter{&callbacks};
};

TEST_F(HttpRequestAdapterTest, RefusedAnswersBecomeApiErrors) {
  struct Case {
    int status;
    const char* body;
    int grpc;
    const char* message;
    // True for a 401 even with an empty body, and for code 16 even with status 500. A body that is
    // not a JSON object, or whose members have the wrong type, yields code 0 and an empty message
    // instead of a second error.
    bool reauthenticates;
  } cases[] = {
      {401, R"({"code":16,"message":"x"})", 16, "x", true},
      {401, "", 0, "", true},
      {500, R"({"code":16})", 16, "", true},
      {404, R"({"code":5,"message":"m","error":"m"})", 5, "m", false},
      {503, "<html>busy</html>", 0, "", false},
      {400, R"(["code",3])", 0, "", false},
      {400, R"({"code":"3","message":7})", 0, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    callbacks.calls = 0;
    // Forgets the requests of earlier rows, so that a count of 1 below means this row was sent
    // once.
    server.Clear();
    Answer(c.status, c.body);
    auto task = Send();
    ASSERT_TRUE(Finish(task));
    try {
      task.Result();
      ADD_FAILURE() << "no failure";
    } catch (const ApiResponseException& e) {
      EXPECT_EQ(e.HttpStatusCode(), c.status);
      EXPECT_EQ(static_cast<int>(e.GrpcStatusCode()), c.grpc);
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_EQ(e.IsUnAuthenticated(), c.reauthenticates);
    }
    EXPECT_EQ(callbacks.calls, c.reauthenticates ? 1 : 0);
    EXPECT_EQ(server.Count(), 1u) << "never repeated";
  }
}

// The answer would start a re-authentication for Send, by its status and by its code. The Basic
// header alone prevents it.
TEST_F(HttpRequestAdapterTest, CallsAuthorisedByTheServerKeyNeverReAuthenticate) {
  Answer(401, R"({"code":16})");
  auto task = adapter.SendAsync("POST", "http://127.0.0.1:" + std::to_string(server.Port()) + "/v2/x",
                                {{"Authorization", "Basic a2V5Og=="}}, std::nullopt, 15);
  ASSERT_TRUE(Finish(task));
  EXPECT_THROW(task.Result(), ApiResponseException);
  EXPECT_EQ(callbacks.calls, 0);
}

// A text under "error" is stored in Data under that name, an object spreads its members into Data,
// and an array leaves Data empty.
TEST_F(HttpRequestAdapterTest, TheErrorMemberFillsTheDataMap) {
  Answer(404, R"({"code":5,"message":"m","error":"m"})");
  auto text = Send();
  ASSERT_TRUE(Finish(text));
  try {
    text.Result();
  } catch (const ApiResponseException& e) {
    EXPECT_EQ(e.GrpcStatusCode(), GrpcStatusCode::NOT_FOUND);
    ASSERT_TRUE(e.Data.contains("error"));
    EXPECT_EQ(e.Data.at("error").As<std::string>(), "m");
    EXPECT_EQ(e.ToString(), "ApiResponseException(HttpStatusCode=NotFound, Message='m', GrpcStatusCode=NOT_FOUND)");
  }

  Answer(409, R"({"code":6,"error":{"a":1,"b":"t","a":2}})");
  auto object = Send();
  ASSERT_TRUE(Finish(object));
  try {
    object.Result();
  } catch (const ApiResponseException& e) {
    // Three members give two entries, since "a" occurs twice.
    ASSERT_EQ(e.Data.size(), 2u);
    EXPECT_EQ(e.Data.at("a").As<int64_t>(), 2) << "a later member replaces an earlier one";
    EXPECT_EQ(e.Data.at("b").As<std::string>(), "t");
    EXPECT_EQ(e.ToString(), "ApiResponseException(HttpStatusCode=Conflict, Message='', GrpcStatusCode=ALREADY_EXISTS)");
  }

  Answer(599, R"({"code":99,"error":[1]})");
  auto odd = Send();
  ASSERT_TRUE(Finish(odd));
  try {
    odd.Result();
  } catch (const ApiResponseException& e) {
    EXPECT_TRUE(e.Data.empty());
    // Neither 599 nor 99 has a name, so both are printed as numbers.
    EXPECT_EQ(e.ToString(), "ApiResponseException(HttpStatusCode=599, Message='', GrpcStatusCode=99)");
  }
}

TEST_F(HttpRequestAdapterTest, SuccessAnswersTheTextEvenWhenEmpty) {
  Answer(204, "");
  auto task = Send();
  ASSERT_TRUE(Finish(task));
  EXPECT_EQ(task.Result(), "");
}

TEST_F(HttpRequestAdapterTest, ATimeOutFailsAsCancelledWithoutReAuthentication) {
  server.SetHandler([](const RecordedRequest&) {
    return Reply{.status = 401, .body = "", .headers = {}, .hold = true, .truncate = false};
  });
  auto task = Send();
  ASSERT_TRUE(PumpUntil([&] { return server.Count() == 1; }));
  // 14.5 seconds stay under the limit of 15, and the next 1.5 bring the total to 16.
  Frame(14.5);
  EXPECT_FALSE(task.IsCompleted());
  Frame(1.5);  // 16 s after sending
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(callbacks.calls, 0);
}

// Keeps info lines in their final form, with the arguments filled in, so that a test sees what a
// real log would show.
class RecordingLogger : public ILogger {
 public:
  void DebugFormat(std::string_view, std::span<const engine::Value>) override {}
  void ErrorFormat(std::string_view, std::span<const engine::Value>) override {}
  void InfoFormat(std::string_view format, std::span<const engine::Value> args) override {
    lines.push_back(engine::Strings::Format(format, args));
  }
  void WarnFormat(std::string_view, std::span<const engine::Value>) override {}
  std::vector<std::string> lines;
};

TEST_F(HttpRequestAdapterTest, LogLinesShowNeitherBodyNorAnswer) {
  RecordingLogger logger;
  adapter.SetLogger(&logger);
  Answer(200, R"({"token":"secret-token"})");
  auto task = Send();
  ASSERT_TRUE(Finish(task));
  ASSERT_EQ(logger.lines.size(), 2u);
  // The line says only that a body is present and leaves out its content.
  EXPECT_EQ(logger.lines[0], "Send: method='POST', uri='http://127.0.0.1:" + std::to_string(server.Port()) +
                                 "/v2/x', body='present'");
  EXPECT_EQ(logger.lines[1].find("secret"), std::string::npos) << logger.lines[1];
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(logger.lines[1].rfind("Received: status=200", 0), 0u) << logger.lines[1];
}

}  // namespace
