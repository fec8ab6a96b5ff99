// Password guessing: wrong passwords are limited at the account and from the
// client address, in the database that every server shares; a try is counted
// before it is hashed, one past a limit is refused without hashing, and the
// hashing queue holds a share per address that a client signing in one
// request at a time never finds taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameserver/support/TestServer.h"
#include "gameserver/testing/RawConnection.h"

namespace gameserver::testing {
namespace {

using nlohmann::json;

class PasswordLimit : public BackendTest {
 protected:
  void Configure(Settings& s) override {
    s.passwordFailuresPerClient = 3;
    s.passwordFailuresPerAccount = 5;
  }
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(server->Basic("POST", "/v2/account/authenticate/email?create=true", Body("the right one")).status, 200);
  }
  static std::string Body(const std::string& password, const std::string& email = "owner@example.com") {
    return json{{"email", email}, {"password", password}}.dump();
  }
  std::string Request(const std::string& body, bool create = false) const {
    return "POST /v2/account/authenticate/email?create=" + std::string(create ? "true" : "false") +
           " HTTP/1.1\r\nHost: x\r\nAuthorization: " +
           BasicHeader(server->GetSettings().serverKey) + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
  }
  // One sign-in from `from` to the server on `port`: its answer's message, or its status when it has none.
  std::string TryFrom(const char* from, const std::string& password, int port = 0) {
    RawConnection c(port ? port : server->Server().Port(), from);
    c.Send(Request(Body(password)));
    Reply r = c.ReadAnswer();
    return r.status == 200 ? "signed in" : r.body.value("message", std::to_string(r.status));
  }
};

constexpr const char* kWrong = "wrong e-mail address or password";
constexpr const char* kSpent = "too many wrong passwords; try again later";

TEST_P(PasswordLimit, WrongPasswordsAreLimitedPerClientAndPerAccountOnEveryServer) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TryFrom("127.0.0.2", "a wrong guess"), kWrong) << i;
  EXPECT_EQ(TryFrom("127.0.0.2", "the right one"), kSpent) << "this client's tries are spent, even the right one";
  EXPECT_EQ(TryFrom("127.0.0.3", "the right one"), "signed in") << "another client's are not";
  // Two more from another client spend the account's; the limit is the database's, so a twin server keeps it.
  auto twin = server->StartTwin();
  EXPECT_EQ(TryFrom("127.0.0.4", "a wrong guess", twin->Port()), kWrong);
  EXPECT_EQ(TryFrom("127.0.0.4", "a wrong guess", twin->Port()), kWrong);
  EXPECT_EQ(TryFrom("127.0.0.5", "a wrong guess"), kSpent) << "the account's tries are spent";
  EXPECT_EQ(TryFrom("127.0.0.5", "a wrong guess", twin->Port()), kSpent);
}

TEST_P(PasswordLimit, ARightPasswordSpendsNoTry) {
  for (int i = 0; i < 6; ++i) EXPECT_EQ(TryFrom("127.0.0.2", "the right one"), "signed in") << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TryFrom("127.0.0.2", "a wrong guess"), kWrong) << i;
  EXPECT_EQ(TryFrom("127.0.0.2", "the right one"), kSpent);
}

BRASSMOOR_BOTH_BACKENDS(PasswordLimit);

class PasswordFlood : public PasswordLimit {
 protected:
  void Configure(Settings& s) override {
    PasswordLimit::Configure(s);
    s.passwordHashIterations = 200000;  // tens of milliseconds each
    s.passwordHashWorkers = 1;
    s.passwordHashQueue = 16;  // one for each address, as many as hashing threads
  }
};

TEST_P(PasswordFlood, AFloodFromOneClientIsRefusedWithoutHashingAndTheOwnerGetsIn) {
  std::vector<RawConnection> flood;
  for (int i = 0; i < 12; ++i) {
    flood.emplace_back(server->Server().Port(), "127.0.0.2");
    flood.back().Send(Request(Body("a wrong guess")));
  }
  EXPECT_EQ(TryFrom("127.0.0.3", "the right one"), "signed in");
  int busy = 0, wrong = 0;
  for (auto& c : flood) {
    Reply r = c.ReadAnswer();
    busy += r.status == 503;
    wrong += r.body.value("message", "") == kWrong;
    EXPECT_TRUE(r.status == 503 || r.status == 401) << r.status;
  }
  EXPECT_GE(busy, 1) << "past its share of the hashing queue, answered at once";
  EXPECT_LE(wrong, 3) << "no more hashed than its limit";
}

BRASSMOOR_BOTH_BACKENDS(PasswordFlood);

class ConcurrentGuesses : public PasswordLimit {
 protected:
  void Configure(Settings& s) override {
    PasswordLimit::Configure(s);
    s.passwordHashIterations = 100000;  // long enough for every guess to arrive while the first are hashed
    s.passwordHashWorkers = 8;
  }
  // `count` guesses at once, from `from(i)`: how many were hashed (and found wrong).
  template <class From>
  int WrongOfAtOnce(int count, From from) {
    std::vector<RawConnection> guesses;
    for (int i = 0; i < count; ++i) {
      guesses.emplace_back(server->Server().Port(), from(i).c_str());
      guesses.back().Send(Request(Body("a wrong guess")));
    }
    int wrong = 0;
    for (auto& g : guesses) {
      Reply r = g.ReadAnswer();
      const std::string message = r.body.value("message", "");
      EXPECT_TRUE(message == kWrong || message == kSpent) << r.status << " " << message;
      wrong += message == kWrong;
    }
    return wrong;
  }
};

TEST_P(ConcurrentGuesses, NoMoreGuessesAreHashedThanALimitAllows) {
  EXPECT_EQ(WrongOfAtOnce(8, [](int) { return std::string("127.0.0.2"); }), 3) << "the client's limit";
  EXPECT_EQ(WrongOfAtOnce(8, [](int i) { return "127.0.0." + std::to_string(3 + i); }), 2)
      << "what is left of the account's limit";
  EXPECT_EQ(TryFrom("127.0.0.20", "the right one"), kSpent);
}

BRASSMOOR_BOTH_BACKENDS(ConcurrentGuesses);

class ConcurrentGuessesAtTheDefaultLimits : public ConcurrentGuesses {
 protected:
  void Configure(Settings& s) override {
    s.passwordHashIterations = 100000;
    s.passwordHashWorkers = 12;  // one client's twelve guesses all wait in the queue together
  }
};

TEST_P(ConcurrentGuessesAtTheDefaultLimits, TenGuessesAreHashedPerClientAndTwentyPerAccount) {
  ASSERT_EQ(server->GetSettings().passwordFailuresPerClient, 10);
  ASSERT_EQ(server->GetSettings().passwordFailuresPerAccount, 20);
  EXPECT_EQ(WrongOfAtOnce(12, [](int) { return std::string("127.0.0.2"); }), 10) << "the client's limit";
  EXPECT_EQ(WrongOfAtOnce(12, [](int i) { return "127.0.0." + std::to_string(3 + i); }), 10)
      << "what is left of the account's limit";
  EXPECT_EQ(TryFrom("127.0.0.30", "the right one"), kSpent);
}

BRASSMOOR_BOTH_BACKENDS(ConcurrentGuessesAtTheDefaultLimits);

class OneHashingThread : public PasswordLimit {
 protected:
  void Configure(Settings& s) override { s.passwordHashWorkers = 1; }  // one sign-in of a client at a time
};

TEST_P(OneHashingThread, AClientThatSignsInOneRequestAtATimeIsNeverToldTheServerIsBusy) {
  RawConnection client(server->Server().Port(), "127.0.0.2");
  for (int i = 0; i < 200; ++i) {
    // Sign-ups and sign-ins in turn: each hashes a password.
    const std::string body =
        i % 2 ? Body("the right one") : Body("a new one's own", "new" + std::to_string(i) + "@example.com");
    client.Send(Request(body, true));
    Reply r = client.ReadAnswer();
    ASSERT_EQ(r.status, 200) << "sign-in " << i << ": " << r.body.dump();
  }
}

BRASSMOOR_BOTH_BACKENDS(OneHashingThread);

}  // namespace
}  // namespace gameserver::testing
