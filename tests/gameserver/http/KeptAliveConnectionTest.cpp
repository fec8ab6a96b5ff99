// One kept-alive connection carrying request after request, each sent as soon
// as the answer before it is read, as the game's client sends them: the worker
// that answered may read the next request itself, or leave it to the network
// thread, and either way every request in every shape gets its own answer, in
// order, and the connection keeps its time-outs.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "gameserver/support/TestServer.h"
#include "gameserver/testing/RawConnection.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;

const std::string kReadBody = R"({"object_ids":[{"collection":"PlayerData","key":"Wallet"}]})";

class KeptAliveConnection : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    bearer = "Authorization: Bearer " + server->SignInDevice("kept-alive-device").value("token", "") + "\r\n";
    const std::string write = R"({"objects":[{"collection":"PlayerData","key":"Wallet","value":"\"coins\""}]})";
    ASSERT_EQ(connection().Exchange(Post("PUT", write)).status, 200);
  }
  RawConnection& connection() {
    if (!connection_) connection_ = std::make_unique<RawConnection>(server->Server().Port());
    return *connection_;
  }
  std::string Post(const std::string& method, const std::string& body) const {
    return method + " /v2/storage HTTP/1.1\r\nHost: 127.0.0.1\r\n" + bearer +
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }
  static bool ReadTheWallet(const RawReply& r) {
    const json body = json::parse(r.body, nullptr, false);
    return r.status == 200 && body.is_object() && body["objects"].size() == 1 &&
           body["objects"][0].value("value", "") == "\"coins\"";
  }
  std::string bearer;

 private:
  std::unique_ptr<RawConnection> connection_;
};

TEST_P(KeptAliveConnection, EveryRequestInARowGetsItsOwnAnswer) {
  RawConnection& c = connection();
  const std::string read = Post("POST", kReadBody);
  const std::string time = "GET /v2/server_time HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  for (int round = 0; round < 50; ++round) {
    // A read whose body comes with its header, at once after the answer before.
    ASSERT_TRUE(ReadTheWallet(c.Exchange(read))) << "round " << round;
    // One answered on the thread that read it, between two that a worker answers.
    RawReply r = c.Exchange(time);
    ASSERT_EQ(r.status, 200) << "round " << round;
    ASSERT_TRUE(json::parse(r.body, nullptr, false).contains("epoch_seconds")) << r.body;
  }
  // A body that comes after its header, once the server has had to wait for it.
  const size_t headerEnd = read.find("\r\n\r\n") + 4;
  ASSERT_TRUE(c.Send(read.substr(0, headerEnd)));
  EXPECT_FALSE(c.AnswerWaiting(std::chrono::milliseconds(20)));
  ASSERT_TRUE(c.Send(read.substr(headerEnd)));
  EXPECT_TRUE(ReadTheWallet(c.ReadRawAnswer()));
  // Two requests in one go: two answers, in order.
  ASSERT_TRUE(c.Send(read + time));
  EXPECT_TRUE(ReadTheWallet(c.ReadRawAnswer()));
  EXPECT_EQ(c.ReadRawAnswer().status, 200);
  // A malformed request straight after an answer is refused, and the connection ends.
  ASSERT_TRUE(ReadTheWallet(c.Exchange(read)));
  EXPECT_EQ(c.Exchange("NOT A REQUEST\r\n\r\n").status, 400);
  EXPECT_TRUE(c.ClosedByServer());
}

class ShortIdleTimeOut : public KeptAliveConnection {
 protected:
  void Configure(Settings& s) override { s.idleTimeoutMs = 200; }
};

// A connection whose answer a worker sent goes back to waiting under the
// idle time-out, as one answered by its network thread does.
TEST_P(ShortIdleTimeOut, AConnectionIdleAfterAWorkersAnswerIsClosed) {
  RawConnection& c = connection();
  ASSERT_TRUE(ReadTheWallet(c.Exchange(Post("POST", kReadBody))));
  EXPECT_TRUE(c.ClosedByServer());
}

BRASSMOOR_BOTH_BACKENDS(KeptAliveConnection);
BRASSMOOR_BOTH_BACKENDS(ShortIdleTimeOut);

}  // namespace
}  // namespace gameserver::testing
