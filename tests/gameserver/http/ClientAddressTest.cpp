/*
 * Checks which address counts as the client when proxies forward requests, first on the function
 * alone and then through a running server. The second part connects from different loopback
 * addresses, so one peer is a trusted proxy and another is not.
 */
#include "gameserver/http/ClientAddress.h"

#include <gtest/gtest.h>

#include "gameserver/support/TestServer.h"
#include "gameserver/testing/RawConnection.h"

namespace gameserver::testing {
namespace {

TEST(ClientAddress, AForwardingHeaderCountsOnlyFromTrustedProxies) {
  const std::vector<std::string> proxies{"10.0.0.1", "10.0.0.2"};
  const struct {
    const char* what;
    const char* peer;
    const char* forwardedFor;
    const char* client;
  } cases[] = {
      {"an untrusted peer's header proves nothing", "198.51.100.7", "203.0.113.9", "198.51.100.7"},
      {"a trusted proxy names its client", "10.0.0.1", "203.0.113.9", "203.0.113.9"},
      {"what the client wrote itself is left of its proxy's entry", "10.0.0.1", "192.0.2.1, 203.0.113.9",
       "203.0.113.9"},
      {"proxies behind proxies are passed", "10.0.0.1", "203.0.113.9,10.0.0.2", "203.0.113.9"},
      {"a trusted proxy without the header is the client", "10.0.0.1", "", "10.0.0.1"},
      {"an entry that is no address stops at the proxy that wrote it", "10.0.0.1", "203.0.113.9, unknown",
       "10.0.0.1"},
      {"IPv6 entries", "10.0.0.1", " 2001:db8::5 ", "2001:db8::5"},
      {"an IPv4 client seen through IPv6", "10.0.0.1", "::ffff:203.0.113.9", "203.0.113.9"},
  };
  for (const auto& c : cases) EXPECT_EQ(ClientAddress(c.peer, c.forwardedFor, proxies), c.client) << c.what;
  EXPECT_EQ(ClientAddress("10.0.0.1", "203.0.113.9", {}), "10.0.0.1") << "no proxies trusted: never read";
}

TEST(ClientAddress, TheServerTakesTheClientFromATrustedProxy) {
  TestServer server(Backend::Sqlite, [](Settings& s) { s.trustedProxies = {"127.0.0.2"}; });
  auto echoed = [&](const char* from, const std::string& header) {
    RawConnection c(server.Server().Port(), from);
    // The header argument brings its own line ending, so the final one makes the blank line that
    // ends the request.
    c.Send("GET /v2/echo HTTP/1.1\r\nHost: x\r\nAuthorization: " + BasicHeader(server.GetSettings().serverKey) +
           "\r\n" + header + "\r\n");
    return c.ReadAnswer().body["ips"][0].get<std::string>();
  };
  // Repeated header lines form one list in order, so the last line counts as the nearest entry.
  EXPECT_EQ(echoed("127.0.0.2", "X-Forwarded-For: 192.0.2.1\r\nX-Forwarded-For: 203.0.113.9\r\n"), "203.0.113.9");
  EXPECT_EQ(echoed("127.0.0.3", "X-Forwarded-For: 203.0.113.9\r\n"), "127.0.0.3");
}

}  // namespace
}  // namespace gameserver::testing
