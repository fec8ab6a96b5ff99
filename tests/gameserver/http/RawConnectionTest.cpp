// The test client itself: a server that writes two answers in one go (as ours
// does when two requests came together) has each read on its own, in order.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "gameserver/testing/RawConnection.h"

namespace gameserver::testing {
namespace {

TEST(RawConnectionTest, TwoAnswersThatArriveTogetherAreReadOneAfterTheOther) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);

  RawConnection c(ntohs(address.sin_port));
  ASSERT_TRUE(c.Connected());
  const int server = ::accept(listener, nullptr, nullptr);
  ASSERT_GE(server, 0);
  constexpr std::string_view kTwo =
      "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nfirst"
      "HTTP/1.1 404 Not Found\r\nContent-Length: 6\r\n\r\nsecond";
  ASSERT_EQ(::send(server, kTwo.data(), kTwo.size(), 0), static_cast<ssize_t>(kTwo.size()));

  const RawReply first = c.ReadRawAnswer();
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(first.body, "first");
  EXPECT_TRUE(c.AnswerWaiting());
  const RawReply second = c.ReadRawAnswer(std::chrono::milliseconds(200));
  EXPECT_EQ(second.status, 404);
  EXPECT_EQ(second.body, "second");
  ::close(server);
  ::close(listener);
}

}  // namespace
}  // namespace gameserver::testing
