// Limits that keep one client from holding what every client shares: its
// share of connections, of bodies, answers and headers in flight, of password
// tries, and the stated header limit. Clients come from different loopback
// addresses (127.0.0.x), as they would from different machines.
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
  // 64 bodies of 1 MiB announced without any credential, never sent: before
  // their share was kept, they held the whole budget of bodies in flight.
  const std::string announce = "PUT /v2/storage HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 1048576\r\n\r\n";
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

}  // namespace
}  // namespace gameserver::testing
