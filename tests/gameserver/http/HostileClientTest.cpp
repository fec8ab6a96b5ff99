// A hostile client on loopback: slow, idle and flooding connections, streams
// past every limit. Each attack is bounded in count and stopped as soon as the
// server answers; what it checks is that the server answers at once, without
// reading the excess, and that everyone else is still served meanwhile.
#include <gtest/gtest.h>

#include <vector>

#include "gameserver/support/TestServer.h"
#include "gameserver/testing/RawConnection.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;

class HostileClient : public ::testing::Test {
 protected:
  void SetUp() override { server = std::make_unique<TestServer>(Backend::Sqlite, [this](Settings& s) { Configure(s); }); }
  virtual void Configure(Settings&) {}
  int Port() { return server->Server().Port(); }
  std::unique_ptr<TestServer> server;
};

TEST_F(HostileClient, OversizedRequestsAreAnsweredBeforeTheExcessIsRead) {
  const size_t limit = server->GetSettings().maxBodyBytes;
  const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
  std::string filler;
  for (int i = 0; i < 64; ++i) filler += "X-Filler-" + std::to_string(i) + ": some value\r\n";
  const struct {
    const char* what;
    std::string head, piece;
    size_t total;
    int status;
  } cases[] = {
      {"a 300 MB chunked upload before authentication",
       "PUT /v2/storage HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n", chunk, size_t{300} << 20, 413},
      {"a declared length of 300 MB",
       "PUT /v2/storage HTTP/1.1\r\nHost: x\r\nContent-Length: 314572800\r\n\r\n", std::string(0x10000, 'x'),
       size_t{300} << 20, 413},
      {"100,000 header lines", "GET /v2/server_time HTTP/1.1\r\nHost: x\r\n", "X-Filler: some value\r\n", 100000 * 22,
       431},
      {"more header lines than allowed, each short",
       "GET /v2/server_time HTTP/1.1\r\nHost: x\r\n" + filler + filler + "\r\n", "", 0, 431},
      {"a 20 KB request target still unfinished", "GET /v2/server_time?pad=" + std::string(20000, 'a'), "", 0, 414},
      {"a 9 KB request target", "GET /v2/server_time?pad=" + std::string(9000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n",
       "", 0, 414},
  };
  for (const auto& c : cases) {
    RawConnection connection(Port());
    ASSERT_TRUE(connection.Connected());
    auto [reply, sent] = StreamUntilAnswered(connection, c.head, c.piece, c.total);
    EXPECT_EQ(reply.status, c.status) << c.what;
    EXPECT_EQ(reply.Code(), 3) << c.what;
    // Loopback buffers hold a few megabytes at most: an answer this early means
    // the server stopped reading at its limit instead of taking it all in.
    EXPECT_LT(sent, limit + (size_t{32} << 20)) << c.what;
  }
  EXPECT_EQ(server->Raw("GET", "/v2/server_time", "", {}).status, 200);
}

TEST_F(HostileClient, SlowAndIdleConnectionsDoNotStopService) {
  std::vector<RawConnection> idle, slow;
  for (int i = 0; i < 1000; ++i) idle.emplace_back(Port());
  const std::string header = "GET /v2/server_time HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
  for (int i = 0; i < 100; ++i) {
    slow.emplace_back(Port());
    slow.back().Send(header.substr(0, 1));
  }
  for (auto& c : idle) ASSERT_TRUE(c.Connected());
  for (int round = 0; round < 100; ++round) {
    for (auto& c : slow) c.Send("a");  // one more header byte each, never the end of the header
    Reply r = server->Raw("GET", "/v2/server_time", "", {});
    ASSERT_EQ(r.status, 200) << "round " << round;
  }
  // A new client still gets in and signs in.
  EXPECT_TRUE(server->SignInDevice("hostile-device-1").contains("token"));
}

class ShortTimeOuts : public HostileClient {
 protected:
  void Configure(Settings& s) override {
    s.idleTimeoutMs = 100;
    s.headerTimeoutMs = 100;
  }
};

TEST_F(ShortTimeOuts, IdleConnectionsAndUnfinishedHeadersAreClosed) {
  RawConnection idle(Port()), unfinished(Port()), keptAlive(Port());
  unfinished.Send("GET /v2/server_time HTTP/1.1\r\nHost: x\r\nX-Slow: a");
  keptAlive.Send("GET /v2/server_time HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(keptAlive.ReadAnswer().status, 200);
  EXPECT_TRUE(idle.ClosedByServer());
  EXPECT_TRUE(unfinished.ClosedByServer());
  EXPECT_TRUE(keptAlive.ClosedByServer()) << "idle again after its answer";
}

class SlowHashes : public HostileClient {
 protected:
  void Configure(Settings& s) override {
    s.passwordHashIterations = 100000;  // tens of milliseconds each
    s.passwordHashWorkers = 1;
  }
};

TEST_F(SlowHashes, WrongPasswordSignInsDoNotHoldOtherCalls) {
  const std::string body = json{{"email", "hashed@example.com"}, {"password", "the right one"}}.dump();
  ASSERT_EQ(server->Basic("POST", "/v2/account/authenticate/email?create=true", body).status, 200);
  const std::string wrong = json{{"email", "hashed@example.com"}, {"password", "a wrong guess"}}.dump();
  std::vector<RawConnection> guesses;
  for (int i = 0; i < 16; ++i) {
    // From as many clients: one client has only as many sign-ins in the queue as there are hashing threads.
    guesses.emplace_back(Port(), ("127.0.0." + std::to_string(2 + i)).c_str());
    guesses.back().Send("POST /v2/account/authenticate/email HTTP/1.1\r\nHost: x\r\nAuthorization: " +
                        BasicHeader(server->GetSettings().serverKey) +
                        "\r\nContent-Length: " + std::to_string(wrong.size()) + "\r\n\r\n" + wrong);
  }
  EXPECT_EQ(server->Raw("GET", "/v2/server_time", "", {}).status, 200);
  EXPECT_FALSE(guesses.back().AnswerWaiting()) << "the last guess waits for the hashing pool, not the other calls";
  for (auto& g : guesses) EXPECT_EQ(g.ReadAnswer().status, 401);
}

class OneWorker : public HostileClient {
 protected:
  void Configure(Settings& s) override { s.workers = 1; }
};

TEST_F(OneWorker, TheServerTimeIsAnsweredWhileEveryWorkerIsBusy) {
  json admin = server->SignInDevice("busy-admin-device");
  server->Restart([&](Settings& s) {
    s.workers = 1;
    s.adminUserIds = {admin["user_id"]};
  });
  const std::string token = server->SignInDevice("busy-admin-device")["token"];
  RawConnection sleeper(Port());
  sleeper.Send("GET /v2/debug/sleep?duration=3000 HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token + "\r\n\r\n");
  RawConnection asker(Port());
  for (int i = 0; i < 3; ++i) {
    asker.Send("GET /v2/server_time HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(asker.ReadAnswer(std::chrono::seconds(2)).status, 200) << "answered without a worker";
  }
  EXPECT_FALSE(sleeper.AnswerWaiting()) << "the only worker is still asleep";
  EXPECT_EQ(sleeper.ReadAnswer().status, 200);
}

class SmallBodyBudget : public HostileClient {
 protected:
  void Configure(Settings& s) override {
    s.bodyBytesInFlight = s.maxBodyBytes;
    s.clientAddressShare = 1;  // the whole budget, whoever holds it
  }
};

TEST_F(SmallBodyBudget, BodiesPastTheBudgetInFlightAreRefusedUnread) {
  // Each body fits the body limit; two of them take most of the budget. A
  // client that asks "100-continue" hears whether its body was taken before it
  // sends any: 100 once the server has reserved room for it, else the refusal.
  const size_t length = server->GetSettings().maxBodyBytes * 2 / 5;
  const std::string token = server->SignInDevice("budget-device-0")["token"];
  const std::string head =
      "PUT /v2/storage HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token + "\r\nExpect: 100-continue\r\n";
  const std::string declared = head + "Content-Length: " + std::to_string(length) + "\r\n\r\n";
  std::vector<RawConnection> held;
  for (int i = 0; i < 2; ++i) {
    held.emplace_back(Port());
    held.back().Send(declared);
    ASSERT_EQ(held.back().ReadAnswer().status, 100) << "body " << i;
  }
  for (const std::string& request : {declared, head + "Transfer-Encoding: chunked\r\n\r\n"}) {
    RawConnection refused(Port());
    refused.Send(request);
    Reply r = refused.ReadAnswer();
    EXPECT_EQ(r.status, 503) << request;
    EXPECT_EQ(r.Code(), 14) << request;
    EXPECT_TRUE(refused.ClosedByServer());
  }
  // Calls without a body, and small bodies that still fit, go on meanwhile.
  EXPECT_EQ(server->Raw("GET", "/v2/server_time", "", {}).status, 200);
  EXPECT_TRUE(server->SignInDevice("budget-device-1").contains("token"));
  // A body that has been answered gives its room back.
  held[0].Send(std::string(length, 'x'));
  EXPECT_EQ(held[0].ReadAnswer().status, 400) << "not JSON";
  RawConnection next(Port());
  next.Send(declared);
  EXPECT_EQ(next.ReadAnswer().status, 100);
}

class ShortBodyGrace : public SmallBodyBudget {
 protected:
  void Configure(Settings& s) override {
    SmallBodyBudget::Configure(s);
    s.bodyGraceMs = 200;
  }
};

TEST_F(ShortBodyGrace, ABodyThatArrivesSlowerThanTheFloorRateIsClosedAndGivesItsRoomBack) {
  const size_t limit = server->GetSettings().maxBodyBytes;
  const std::string token = server->SignInDevice("dripping-device")["token"];
  auto announce = [&](size_t length) {
    return "PUT /v2/storage HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
           "\r\nExpect: 100-continue\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
  };
  RawConnection dripping(Port());
  dripping.Send(announce(limit / 2));
  ASSERT_EQ(dripping.ReadAnswer().status, 100);
  // A byte every 20 ms: far below a kibibyte a second.
  int sent = 0;
  while (sent < 500 && !dripping.AnswerWaiting(std::chrono::milliseconds(20)) && dripping.Send("v")) ++sent;
  EXPECT_LT(sent, 500) << "the dripping body was never closed";
  EXPECT_TRUE(dripping.ClosedByServer());
  // Its half of the budget is free again, and a body that comes at once is read.
  RawConnection next(Port());
  next.Send(announce(limit * 3 / 4));
  ASSERT_EQ(next.ReadAnswer().status, 100);
  next.Send(std::string(limit * 3 / 4, 'x'));
  EXPECT_EQ(next.ReadAnswer().status, 400) << "read whole, and not JSON";
}

TEST_F(HostileClient, BytesThatAreNotUtf8AreRefusedWithCode3) {
  const std::string cases[] = {
      "GET /v2/server_time/%FF HTTP/1.1\r\nHost: x\r\n\r\n",
      "GET /v2/server_time/\xC3 HTTP/1.1\r\nHost: x\r\n\r\n",
      "GET /v2/server_time?x=%C0%AF HTTP/1.1\r\nHost: x\r\n\r\n",
      "GET /v2/server_time?x=%00 HTTP/1.1\r\nHost: x\r\n\r\n",
      "GET /v2/server_time?x=%G1 HTTP/1.1\r\nHost: x\r\n\r\n",
      "GET /v2/server_time HTTP/1.1\r\nHost: x\r\nGrpc-metadata-Platform: \xFF\xFE\r\n\r\n",
  };
  for (const auto& request : cases) {
    RawConnection connection(Port());
    connection.Send(request);
    Reply r = connection.ReadAnswer();
    EXPECT_EQ(r.status, 400) << request;
    EXPECT_EQ(r.Code(), 3) << request;
  }
}

TEST_F(HostileClient, APutOrPostWithoutBodyOrLengthHasAnEmptyBody) {
  const std::string token = server->SignInDevice("hostile-device-2")["token"];
  for (const char* method : {"PUT", "POST"}) {
    RawConnection connection(Port());
    const std::string path = std::string(method) == "PUT" ? "/v2/account" : "/v2/player_profile";
    connection.Send(std::string(method) + " " + path + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
                    "\r\n\r\n");
    EXPECT_EQ(connection.ReadAnswer().status, 200) << method;
  }
}

}  // namespace
}  // namespace gameserver::testing
