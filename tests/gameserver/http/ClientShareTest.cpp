// Limits that keep one client from holding what every client shares (its
// share of connections and of bodies, answers and headers in flight), and the
// stated header limit. Clients come from different loopback addresses
// (127.0.0.x), as they would from different machines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameserver/support/TestServer.h"
#include "gameserver/testing/RawConnection.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;

class ClientShare : public ::testing::Test {
 protected:
  void SetUp() override { server = std::make_unique<TestServer>(Backend::Sqlite, [this](Settings& s) { Configure(s); }); }
  virtual void Configure(Settings&) {}
  int Port() { return server->Server().Port(); }
  std::unique_ptr<TestServer> server;
};

// A header line of `bytes` in all ("X-Pad: aaa…\r\n").
std::string PadLine(const std::string& name, size_t bytes) { return name + ": " + std::string(bytes - name.size() - 4, 'a') + "\r\n"; }

TEST_F(ClientShare, TheHeaderLimitIsSixteenKibibytesAndAnOverLongLineIs431) {
  const std::string start = "GET /v2/server_time HTTP/1.1\r\nHost: x\r\n";
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += PadLine("X-Pad-" + std::to_string(i), 500);
  const struct {
    const char* what;
    std::string request;
    int status;
  } cases[] = {
      {"15 KiB of header in 30 lines", start + forty.substr(0, 30 * 500) + "\r\n", 200},
      {"20 KiB of header in 40 lines", start + forty + "\r\n", 431},
      {"one header line of 17 KiB", start + PadLine("X-Long", 17 * 1024) + "\r\n", 431},
      {"one header line of 17 KiB, unfinished", start + "X-Long: " + std::string(17 * 1024, 'a'), 431},
  };
  for (const auto& c : cases) {
    RawConnection connection(Port());
    connection.Send(c.request);
    Reply r = connection.ReadAnswer();
    EXPECT_EQ(r.status, c.status) << c.what;
  }
}

TEST_F(ClientShare, SlowBodiesOfOneAddressLeaveTheBudgetToOthers) {
  // 64 bodies of 1 MiB announced by a signed-in client, never sent: before
  // their share was kept, they held the whole budget of bodies in flight.
  const std::string attacker = server->SignInDevice("share-attacker-1")["token"];
  const std::string announce = "PUT /v2/storage HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + attacker +
                               "\r\nExpect: 100-continue\r\nContent-Length: 1048576\r\n\r\n";
  std::vector<RawConnection> slow;
  int taken = 0;
  for (int i = 0; i < 64; ++i) {
    slow.emplace_back(Port(), "127.0.0.2");
    slow.back().Send(announce);
    taken += slow.back().ReadAnswer().status == 100;
  }
  EXPECT_EQ(taken, 8) << "an eighth of 64 MiB";
  const std::string token = server->SignInDevice("share-device-1")["token"];
  const std::string write = json{{"objects", {{{"collection", "PlayerData"}, {"key", "k"}, {"value", "{}"}}}}}.dump();
  EXPECT_EQ(server->Bearer(token, "PUT", "/v2/storage", write).status, 200);
}

// The header of a storage write of `length` bytes that waits for "100 Continue"
// before its body; `authorization` is a whole header line, or nothing.
std::string Announce(const std::string& authorization, size_t length) {
  return "PUT /v2/storage HTTP/1.1\r\nHost: x\r\n" + authorization + "Expect: 100-continue\r\nContent-Length: " +
         std::to_string(length) + "\r\n\r\n";
}

TEST_F(ClientShare, BodiesWithoutASessionCannotTakeTheRoomOfSignedInPlayers) {
  const std::string token = server->SignInDevice("share-device-2")["token"];
  const std::string objects =
      json{{"objects", {{{"collection", "PlayerData"}, {"key", "k"}, {"value", std::string(20000, 'v')}}}}}.dump();
  ASSERT_EQ(server->Bearer(token, "PUT", "/v2/storage", objects).status, 200);
  // Large bodies without a session are refused before any room is taken, from however many addresses.
  const struct {
    const char* what;
    std::string authorization;
    int status, code;
  } refused[] = {
      {"no credential", "", 413, 3},
      {"the server key", "Authorization: " + BasicHeader(server->GetSettings().serverKey) + "\r\n", 413, 3},
      {"a session token that does not check out", "Authorization: Bearer " + token + "x\r\n", 401, 16},
  };
  for (const auto& c : refused)
    for (int a = 0; a < 64; ++a) {
      RawConnection slow(Port(), ("127.0.0." + std::to_string(10 + a)).c_str());
      slow.Send(Announce(c.authorization, 1 << 20));
      Reply r = slow.ReadAnswer();
      ASSERT_EQ(r.status, c.status) << c.what;
      ASSERT_EQ(r.Code(), c.code) << c.what;
    }
  // Slow small bodies from eight addresses fill the room of bodies without a
  // session, each address its own share of it (4 MiB / 8 / 16 KiB).
  std::vector<RawConnection> slow;
  for (int a = 0; a < 8; ++a) {
    int taken = 0;
    for (int i = 0; i < 33; ++i) {
      slow.emplace_back(Port(), ("127.0.0." + std::to_string(10 + a)).c_str());
      slow.back().Send(Announce("", 16 * 1024));
      taken += slow.back().ReadAnswer().status == 100;
    }
    EXPECT_EQ(taken, 32) << "address " << a;
  }
  // A signed-in player's reads and writes still find room.
  const std::string ids = json{{"object_ids", {{{"collection", "PlayerData"}, {"key", "k"}}}}}.dump();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(server->Bearer(token, "PUT", "/v2/storage", objects).status, 200);
    Reply read = server->Bearer(token, "POST", "/v2/storage", ids);
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.body["objects"].size(), 1u);
  }
}

TEST_F(ClientShare, SixtyFourSlowBodiesFromEightOrSixtyFourAddressesLeaveOthersSigningInReadingAndWriting) {
  const std::string attacker = server->SignInDevice("share-attacker-3")["token"];
  const struct {
    const char* what;
    std::string authorization;
    size_t length;
    int status;  // 100: taken, and then never finished
  } bodies[] = {
      {"the most a body without a session may hold", "", 16 * 1024, 100},
      {"a large body without a credential", "", 1 << 20, 413},
      {"a large body under the server key", "Authorization: " + BasicHeader(server->GetSettings().serverKey) + "\r\n",
       1 << 20, 413},
      {"a large body whose session token does not check out", "Authorization: Bearer " + attacker + "x\r\n", 1 << 20,
       401},
      // From eight addresses these take all the room of bodies with a session.
      {"a large body of a signed-in client", "Authorization: Bearer " + attacker + "\r\n", 1 << 20, 100},
  };
  const std::string write = json{{"objects", {{{"collection", "PlayerData"}, {"key", "k"}, {"value", "{}"}}}}}.dump();
  const std::string read = json{{"object_ids", {{{"collection", "PlayerData"}, {"key", "k"}}}}}.dump();
  int victim = 0;
  for (int addresses : {8, 64})
    for (const auto& b : bodies) {
      std::vector<RawConnection> slow;
      for (int i = 0; i < 64; ++i) {
        slow.emplace_back(Port(), ("127.0.0." + std::to_string(10 + i % addresses)).c_str());
        slow.back().Send(Announce(b.authorization, b.length));
        ASSERT_EQ(slow.back().ReadAnswer().status, b.status) << b.what << ", body " << i;
        if (b.status == 100) slow.back().Send("{\"objects\":");
      }
      // All 64 are still open (or lingering after their refusal) while the victim is served.
      const std::string token = server->SignInDevice("share-victim-" + std::to_string(victim++)).value("token", "");
      ASSERT_FALSE(token.empty()) << b.what << " from " << addresses << " addresses: the sign-in";
      EXPECT_EQ(server->Bearer(token, "PUT", "/v2/storage", write).status, 200) << b.what << ", " << addresses;
      Reply r = server->Bearer(token, "POST", "/v2/storage", read);
      EXPECT_EQ(r.status, 200) << b.what << ", " << addresses;
      EXPECT_EQ(r.body["objects"].size(), 1u) << b.what << ", " << addresses;
    }
}

class FewConnections : public ClientShare {
 protected:
  void Configure(Settings& s) override { s.maxConnections = 40; }  // five for each address
};

TEST_F(FewConnections, EachAddressHasAShareAndANewcomerTakesTheIdlestPlace) {
  std::vector<RawConnection> idle;
  for (int i = 0; i < 7; ++i) idle.emplace_back(Port(), "127.0.0.2");
  EXPECT_TRUE(idle[6].ClosedByServer()) << "past its address's share";
  EXPECT_TRUE(idle[5].ClosedByServer());
  idle.pop_back();
  idle.pop_back();
  // Every other address fills its own share, until the server is full.
  for (int a = 3; a < 10; ++a)
    for (int i = 0; i < 5; ++i) idle.emplace_back(Port(), ("127.0.0." + std::to_string(a)).c_str());
  RawConnection newcomer(Port(), "127.0.0.20");
  newcomer.Send("GET /v2/server_time HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_EQ(newcomer.ReadAnswer().status, 200) << "let in";
  EXPECT_TRUE(idle.front().ClosedByServer()) << "the connection idle longest made room";
  EXPECT_FALSE(idle.back().AnswerWaiting()) << "the others stay";
}

class SmallHeaderBudget : public ClientShare {
 protected:
  void Configure(Settings& s) override { s.headerBytesInFlight = 64 * 1024; }  // 8 KiB for each address
};

TEST_F(SmallHeaderBudget, UnfinishedHeadersCountAgainstTheBudget) {
  const std::string start = "GET /v2/server_time HTTP/1.1\r\nHost: x\r\n";
  RawConnection held(Port(), "127.0.0.2");
  held.Send(start + PadLine("X-Pad", 10 * 1024));
  Reply r = held.ReadAnswer();
  EXPECT_EQ(r.status, 503) << "past its address's share, within the header limit";
  EXPECT_EQ(r.Code(), 14);
  // Finished headers give their part back: the same address goes on.
  RawConnection next(Port(), "127.0.0.2");
  next.Send(start + PadLine("X-Pad", 4 * 1024) + "\r\n");
  EXPECT_EQ(next.ReadAnswer().status, 200);
  next.Send(start + PadLine("X-Pad", 4 * 1024) + "\r\n");
  EXPECT_EQ(next.ReadAnswer().status, 200);
}

class SmallAnswerBudget : public ClientShare {
 protected:
  void Configure(Settings& s) override {
    s.maxBodyBytes = size_t{3} << 20;
    s.maxAnswerBytes = size_t{9} << 20;
    s.answerBytesInFlight = size_t{12} << 20;
    s.clientAddressShare = 1;  // the whole budget, whoever holds it
  }
  // Four objects of 2 MiB, written for a new account whose session token is
  // `token`; `readBody` asks for them all (8 MiB), and `read` is its whole request.
  void WriteLargeObjects() {
    token = server->SignInDevice("answer-device-1")["token"];
    json ids = json::array();
    for (int i = 0; i < 4; ++i) {
      const std::string key = "Large" + std::to_string(i);
      const json object{{"collection", "PlayerData"}, {"key", key}, {"value", std::string(size_t{2} << 20, 'v')}};
      ASSERT_EQ(server->Bearer(token, "PUT", "/v2/storage", json{{"objects", {object}}}.dump()).status, 200);
      ids.push_back({{"collection", "PlayerData"}, {"key", key}});
    }
    readBody = json{{"object_ids", ids}}.dump();
    read = "POST /v2/storage HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
           "\r\nContent-Length: " + std::to_string(readBody.size()) + "\r\n\r\n" + readBody;
  }
  std::string token, readBody, read;
};

TEST_F(SmallAnswerBudget, AnswersNobodyReadsHoldTheBudgetUntilTheirConnectionCloses) {
  ASSERT_NO_FATAL_FAILURE(WriteLargeObjects());
  auto unread = std::make_unique<RawConnection>(Port(), "127.0.0.2");
  unread->Send(read);
  ASSERT_TRUE(unread->AnswerWaiting(std::chrono::seconds(10))) << "its 8 MiB answer is on its way, never read";
  RawConnection reader(Port(), "127.0.0.3");
  reader.Send(read);
  Reply refused = reader.ReadAnswer();
  EXPECT_EQ(refused.status, 503) << "no room for a second answer of 8 MiB";
  EXPECT_EQ(refused.Code(), 14);
  unread.reset();
  // The closed connection's answer gives its room back as soon as the server sees the close.
  Reply answered;
  for (int attempt = 0; attempt < 200 && answered.status != 200; ++attempt) {
    reader.Send(read);
    answered = reader.ReadAnswer();
  }
  EXPECT_EQ(answered.status, 200);
  EXPECT_EQ(answered.body["objects"].size(), 4u);
}

TEST_F(SmallAnswerBudget, AReadAsksForRoomForItsAnswerBeforeBuildingIt) {
  ASSERT_NO_FATAL_FAILURE(WriteLargeObjects());
  const HttpRequest inProcess{"POST", "/v2/storage", {{"Authorization", "Bearer " + token}}, readBody, "127.0.0.3"};
  HttpResponse alone = server->Server().Handle(inProcess);
  ASSERT_EQ(alone.status, 200);
  EXPECT_GE(alone.room.Amount(), alone.body.size()) << "room held for the whole answer";
  alone = {};
  RawConnection unread(Port(), "127.0.0.2");
  unread.Send(read);
  ASSERT_TRUE(unread.AnswerWaiting(std::chrono::seconds(10))) << "its 8 MiB answer is on its way, never read";
  // Handled in-process, the answer never reaches the network, which refuses an
  // answer it has no room for only once it is built: this refusal came first.
  HttpResponse refused = server->Server().Handle(inProcess);
  EXPECT_EQ(refused.status, 503);
  EXPECT_EQ(json::parse(refused.body).value("code", 0), 14);
  EXPECT_EQ(refused.room.Amount(), 0u);
}

}  // namespace
}  // namespace gameserver::testing
