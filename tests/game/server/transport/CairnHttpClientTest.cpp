/*
 * Drives the client against a test server and checks what is sent, which callback runs and when
 * the session changes. A test usually sets a handler for the answer, starts a call and runs frames
 * until a request count, a finished task or a callback shows up. The server's list of requests is
 * the evidence for targets, bodies and headers, while Outcome counts callbacks to show that the
 * right one ran, and only once. The callbacks object from the base fixture counts attempts to
 * re-authenticate.
 */
#include "game/server/transport/CairnHttpClient.h"

#include <gtest/gtest.h>

#include "game/server/CairnClientTest.h"

using namespace Cairn;
using testing_support::MakeJwt;
using testing_support::RecordedRequest;
using testing_support::Reply;

namespace {

// The reply has no extra headers and is not held back. With truncate the answer breaks off, which
// the client must treat as a failure even when the status is 200.
Reply Answer(int status, std::string body, bool truncate = false) {
  return Reply{.status = status, .body = std::move(body), .headers = {}, .hold = false, .truncate = truncate};
}

class CairnHttpClientTest : public testing_support::CairnClientTest {
 protected:
  void AnswerWith(int status, std::string body, bool truncate = false) {
    // The handler copies status, body and truncate because the server calls it after AnswerWith
    // has returned.
    server.SetHandler([=](const RecordedRequest&) { return Answer(status, body, truncate); });
  }
  // Needs at least one recorded request, so wait for the count to rise before calling it.
  std::string LastTarget() { return server.Requests().back().target; }

  // Outcome of one callback-form call, and how many callbacks ran.
  struct Outcome {
    int success = 0, api = 0, generic = 0;
    std::optional<ApiResponseException> apiError;
    std::exception_ptr genericError;
    // The sum catches a second callback of another kind as well as a repeated one.
    int Calls() const { return success + api + generic; }
  };
  // The callbacks made here and below refer to the Outcome, so it must outlive the call and the
  // extra frames that tests run afterwards.
  template <class T>
  SuccessCallback<T> OnSuccess(Outcome& o) {
    return [&o](T) { ++o.success; };
  }
  ApiFailCallback OnApi(Outcome& o) {
    return [&o](const ApiResponseException& e) {
      ++o.api;
      // Kept as a copy so that a test can look at the error after the callback has returned.
      o.apiError = e;
    };
  }
  GenericFailCallback OnGeneric(Outcome& o) {
    return [&o](std::exception_ptr e) {
      ++o.generic;
      o.genericError = e;
    };
  }
};

// Each value that is set is written as name=value followed by "&", the last one included. Values
// that are none leave no trace, and with no values there is no question mark either.
TEST_F(CairnHttpClientTest, QueriesTakeOnlyTheValuesThatAreSet) {
  SignIn();
  const std::string token = MakeJwt(R"({"exp":4000000000,"uid":"u1"})");
  struct Case {
    std::function<void()> call;
    const char* target;
  } cases[] = {
      {[&] {
         CairnHttp::AuthenticateDeviceRequest r;
         r.Account = CairnHttp::AccountDevice{.Id = "d1"};
         r.Create = true;
         r.OrvaneId = "g1";
         r.UtcOffset = 2;
         // Only the request matters in this table, so the task is dropped and its result is not
         // looked at.
         engine::Forget(client->AuthenticateDeviceAsync(r));
       },
       "/v2/account/authenticate/device?create=true&orvane_id=g1&utc_offset=2&"},
      {[&] {
         CairnHttp::AuthenticateFacebookRequest r;
         r.Sync = true;
         engine::Forget(client->AuthenticateFacebookAsync(r));
       },
       "/v2/account/authenticate/facebook?sync=true&"},
      {[&] {
         CairnHttp::LinkFacebookRequest r;
         r.Sync = false;
         engine::Forget(client->LinkFacebookAsync(r));
       },
       "/v2/account/link/facebook?sync=false&"},
      {[&] {
         CairnHttp::ImportFacebookFriendsRequest r;
         r.Reset = true;
         engine::Forget(client->ImportFacebookFriendsAsync(r));
       },
       "/v2/friend/facebook?reset=true&"},
      {[&] {
         CairnHttp::ListLeaderboardRecordsRequest r;
         r.LeaderboardId = "top";
         r.SortOrder = "desc";
         r.Limit = 10;
         // A list repeats its name once per element, and characters with a meaning in a query are
         // escaped: "a&b=c+d" becomes a%26b%3Dc%2Bd. Offset is not set here but is sent as 0, as
         // it is a plain number.
         r.OwnerIds = std::vector<std::string>{"u1", "a&b=c+d"};
         engine::Forget(client->ListLeaderboardPlayerDataRecordsAsync(r));
       },
       "/v2/leaderboard/player_data/top?sort_order=desc&limit=10&offset=0&owner_ids=u1&owner_ids=a%26b%3Dc%2Bd&"},
      {[&] {
         CairnHttp::ListLeaderboardRecordsAroundOwnerRequest r;
         r.LeaderboardId = "top";
         r.OwnerId = "u1";
         engine::Forget(client->ListLeaderboardRecordsAroundOwnerAsync(r));
       },
       "/v2/leaderboard/top/owner/u1"},
      {[&] {
         CairnHttp::ListChannelMessagesRequest r;
         r.ChannelId = "c1";
         r.Limit = 50;
         r.Forward = true;
         // An empty text counts as set and is sent as "cursor=&".
         r.Cursor = "";
         engine::Forget(client->ListChannelMessagesAsync(r));
       },
       "/v2/channel/c1?limit=50&forward=true&cursor=&"},
      {[&] {
         CairnHttp::FeatureRoundDeleteReq r;
         r.RoundId = "r1";
         engine::Forget(client->DeleteFeatureRoundAsync(r));
       },
       "/v2/feature_rounds?round_id=r1&"},
      {[&] {
         CairnHttp::SleepReq r;
         r.Duration = 3;
         engine::Forget(client->SleepAsync(r));
       },
       "/v2/debug/sleep?duration=3&"},
      {[&] {
         CairnHttp::OrvaneId r;
         // An empty id is accepted and leaves the path ending in a slash. An id that is none fails
         // before sending, as the next test shows.
         r.Id = "";
         engine::Forget(client->AssociateOrvaneIdAsync(r));
       },
       "/v2/account/associate_orvane_id/"},
  };
  for (const auto& c : cases) {
    size_t before = server.Count();
    c.call();
    // Waiting for exactly one more request before the next call keeps the requests in table order,
    // so LastTarget belongs to this row.
    ASSERT_TRUE(PumpUntil([&] { return server.Count() == before + 1; })) << c.target;
    EXPECT_EQ(LastTarget(), c.target);
  }
  const auto requests = server.Requests();
  // The indexes 0 and 2 are rows of the table above, so a row inserted before them shifts these
  // checks. SignIn adds no request of its own.
  EXPECT_EQ(requests[0].body, R"({"id":"d1"})") << "the device sign-in sends the account alone";
  EXPECT_EQ(requests[2].body, "null") << "a link whose account is none sends null";
}

// Both the session and the values for path, query and body are needed to build a request. Lacking
// one is reported through the generic callback, not thrown at the caller.
TEST_F(CairnHttpClientTest, CallsMissingAValueFailBeforeSendingAndCallbacksRunBeforeReturning) {
  struct Case {
    const char* what;
    std::function<void(Outcome&)> call;
  } cases[] = {
      {"Bearer call without a session",
       [&](Outcome& o) { client->Readiness(OnSuccess<CairnHttp::Empty>(o), OnApi(o), OnGeneric(o)); }},
      {"Bearer call with a request, without a session",
       [&](Outcome& o) {
         client->DeleteAccount(CairnHttp::DeleteAccountRequest{}, OnSuccess<CairnHttp::DeleteAccountResponse>(o),
                               OnApi(o), OnGeneric(o));
       }},
      {"path member that is none",
       [&](Outcome& o) {
         SignIn();
         client->AssociateOrvaneId(CairnHttp::OrvaneId{}, OnSuccess<CairnHttp::OrvaneAccount>(o), OnApi(o),
                                   OnGeneric(o));
       }},
      {"no request where the query reads it",
       [&](Outcome& o) {
         SignIn();
         client->LinkFacebook(std::nullopt, OnSuccess<CairnHttp::Empty>(o), OnApi(o), OnGeneric(o));
       }},
      {"no request where the body is one of its members",
       [&](Outcome& o) {
         // This call needs no session, so the failure comes from the missing request alone.
         client->AuthenticateGoogle(std::nullopt, OnSuccess<CairnHttp::Session>(o), OnApi(o), OnGeneric(o));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Some rows sign in themselves. Clearing the session first keeps it from reaching the row that
    // follows.
    client->AssignSession(nullptr);
    Outcome outcome;
    c.call(outcome);
    // Checked straight after the call, before a frame has run, which proves that the callback ran
    // inside it. The frames below then show that it is not run again later.
    EXPECT_EQ(outcome.generic, 1);
    EXPECT_EQ(outcome.Calls(), 1);
    Frames(3, 0);
    EXPECT_EQ(outcome.Calls(), 1);
  }
  EXPECT_EQ(server.Count(), 0u);
}

TEST_F(CairnHttpClientTest, ServiceChecksWorkWithoutASession) {
  AnswerWith(200, R"({"value":"3.17.0"})");
  auto version = client->VersionAsync();
  ASSERT_TRUE(Finish(version));
  EXPECT_EQ(version.Result().Value, "3.17.0");
  // The service checks send the server key as Basic credentials: the key, a colon and an empty
  // password. Authorization is expected to be the last header, here and in the tests below.
  EXPECT_EQ(server.Requests()[0].headers.back().second, "Basic " + Base64::Encode("server-key:"));
}

// A session is replaced only when the answer is complete, is JSON of the right shape and holds a
// token from which a session can be built. In the other rows the client keeps the very same
// session object.
TEST_F(CairnHttpClientTest, TheSessionIsReplacedOnlyBySuccessfulSignIn) {
  SignIn("old");
  auto old = client->Session();
  const std::string fresh = MakeJwt(R"({"exp":4000000000,"uid":"new"})");
  struct Case {
    const char* what;
    Reply reply;
    bool replaced;
  } cases[] = {
      {"refused", Answer(401, R"({"code":16})"), false},
      {"token without exp", Answer(200, R"({"token":")" + MakeJwt(R"({"uid":"x"})") + R"("})"), false},
      {"no token", Answer(200, R"({"created":true})"), false},
      {"not a JWT", Answer(200, R"({"token":"abc"})"), false},
      {"not JSON", Answer(200, "<html>"), false},
      {"wrong shape", Answer(200, R"(["token"])"), false},
      {"empty answer", Answer(200, ""), false},
      {"truncated answer", Answer(200, R"({"token":")" + fresh + R"("})", true), false},
      {"signed in", Answer(200, R"({"created":true,"token":")" + fresh + R"(","refresh_token":null})"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The row that signs in replaces the session, so the old one is put back for each row to make
    // the comparison independent of order.
    client->AssignSession(old);
    callbacks.calls = 0;
    server.SetHandler([&](const RecordedRequest&) { return c.reply; });
    Outcome outcome;
    client->AuthenticateGoogle(CairnHttp::AuthenticateGoogleRequest{}, OnSuccess<CairnHttp::Session>(outcome),
                               OnApi(outcome), OnGeneric(outcome));
    ASSERT_TRUE(PumpUntil([&] { return outcome.Calls() > 0; }));
    Frames(2, 0);
    EXPECT_EQ(outcome.Calls(), 1);
    if (c.replaced) {
      EXPECT_EQ(outcome.success, 1);
      ASSERT_NE(client->Session(), old);
      EXPECT_EQ(client->Session()->UserId(), "new");
      EXPECT_TRUE(client->Session()->Created());
    } else {
      EXPECT_EQ(client->Session(), old);
      // Only the 401 is a refusal by the API. The other failing rows arrive with status 200 and
      // fail while being read, so they count as generic.
      EXPECT_EQ(outcome.api, c.reply.status == 401 ? 1 : 0);
      EXPECT_EQ(callbacks.calls, 0) << "a refused sign-in must not start another sign-in";
    }
  }
  // The next Bearer call carries the new token.
  AnswerWith(200, "{}");
  auto readiness = client->ReadinessAsync();
  ASSERT_TRUE(Finish(readiness));
  EXPECT_EQ(server.Requests().back().headers.back().second, "Bearer " + fresh);

  // Asking for a login code is no sign-in: the session stays.
  auto before = client->Session();
  // The answer is still "{}", which holds no token, and the call succeeds all the same because it
  // does not try to build a session.
  auto code = client->AuthenticateEmailRequestCodeAsync(CairnHttp::AuthenticateEmailRequestCodeRequest{});
  ASSERT_TRUE(Finish(code));
  EXPECT_TRUE(code.IsCompletedSuccessfully());
  EXPECT_EQ(client->Session(), before);
}

TEST_F(CairnHttpClientTest, ACallInFlightKeepsTheTokenItStartedWith) {
  SignIn("first");
  std::string firstToken = client->Session()->AuthToken();
  server.SetHandler([](const RecordedRequest&) {
    return Reply{.status = 200, .body = "{}", .headers = {}, .hold = true, .truncate = false};
  });
  auto task = client->ServerTimeAsync();
  // The second sign-in happens before the server is known to have the request, and the answer is
  // still held. A client that looked up the token late would send the second one.
  SignIn("second");
  ASSERT_TRUE(PumpUntil([&] { return server.Count() == 1; }));
  server.Release();
  ASSERT_TRUE(Finish(task));
  EXPECT_EQ(server.Requests()[0].headers.back().second, "Bearer " + firstToken);
}

TEST_F(CairnHttpClientTest, ApiRefusalsGoToApiFailAndEverythingElseToGenericFail) {
  SignIn();
  struct Case {
    Reply reply;
    // Expected number of callbacks of each kind. Zero in both means that the success callback must
    // run.
    int api, generic;
    // Expected number of re-authentications. The row with status 500 and code 16 shows that the
    // code in the body is enough to start one, without a 401.
    int reauth;
  } cases[] = {
      {Answer(404, R"({"code":5,"message":"gone"})"), 1, 0, 0},
      {Answer(500, R"({"code":16})"), 1, 0, 1},
      {Answer(200, R"({"leaderboard_id":"l","score":"x"})"), 0, 1, 0},
      {Answer(200, R"({"score":null})"), 0, 1, 0},
      {Answer(200, "{\"score\":1", true), 0, 1, 0},
      {Answer(200, R"({"score":"12","rank":3,"unknown":{}})"), 0, 0, 0},
      // Text in its declared charset is read as UTF-8; bytes that are not text never reach the reader.
      {Reply{.status = 200, .body = "{\"score\":\"12\",\"rank\":3,\"owner_id\":\"Jos\xE9\"}",
             .headers = "Content-Type: application/json; charset=iso-8859-1\r\n", .hold = false, .truncate = false},
       0, 0, 0},
      {Answer(200, "{\"score\":\"12\",\"rank\":3,\"owner_id\":\"Jos\xE9\"}"), 0, 1, 0},
      {Answer(404, "{\"code\":5,\"message\":\"\xFF\"}"), 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.body);
    callbacks.calls = 0;
    server.SetHandler([&](const RecordedRequest&) { return c.reply; });
    Outcome outcome;
    std::optional<CairnHttp::LeaderboardRecord> record;
    client->WriteLeaderboardRecord(
        CairnHttp::WriteLeaderboardRecordRequest{.LeaderboardId = "l", .Score = 1},
        [&](CairnHttp::LeaderboardRecord r) {
          ++outcome.success;
          record = r;
        },
        OnApi(outcome), OnGeneric(outcome));
    ASSERT_TRUE(PumpUntil([&] { return outcome.Calls() > 0; }));
    Frames(2, 0);
    EXPECT_EQ(outcome.Calls(), 1);
    EXPECT_EQ(outcome.api, c.api);
    EXPECT_EQ(outcome.generic, c.generic);
    EXPECT_EQ(callbacks.calls, c.reauth);
    if (record) {
      EXPECT_EQ(record->Score, 12);
      EXPECT_EQ(record->Rank, 3);
      // The byte 0xE9 stands for an accented e in ISO-8859-1 and becomes the two bytes C3 A9 in
      // UTF-8. Without the declared charset the same byte makes the answer a generic failure,
      // whereas a bad byte in a 404 leaves it an API refusal.
      if (record->OwnerId) EXPECT_EQ(*record->OwnerId, "Jos\xC3\xA9");
    }
    if (outcome.apiError) EXPECT_EQ(outcome.apiError->HttpStatusCode(), c.reply.status);
  }
}

TEST_F(CairnHttpClientTest, AFailingSuccessCallbackReachesNoOtherCallback) {
  SignIn();
  Outcome outcome;
  client->GetPlayerProfile(
      CairnHttp::GetPlayerProfileReq{}, [&](CairnHttp::GetPlayerProfileResp) {
        ++outcome.success;
        // The exception leaves the caller's own callback after the answer was read. It must end up
        // in the log and not be taken for a failure of the call.
        throw engine::InvalidOperation("caller bug");
      },
      OnApi(outcome), OnGeneric(outcome));
  ASSERT_TRUE(PumpUntil([&] { return outcome.Calls() > 0; }));
  Frames(2, 0);
  EXPECT_EQ(outcome.Calls(), 1);
  EXPECT_EQ(outcome.success, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "caller bug") || log.Contains(engine::LogLevel::Error, "caller bug"));
}

TEST_F(CairnHttpClientTest, ATimeOutIsAGenericFailureWithoutReAuthentication) {
  SignIn();
  // The reply is never released, so its 401 does not reach the client and must not start a
  // re-authentication.
  server.SetHandler([](const RecordedRequest&) {
    return Reply{.status = 401, .body = "", .headers = {}, .hold = true, .truncate = false};
  });
  Outcome outcome;
  client->GetAccount(OnSuccess<CairnHttp::Account>(outcome), OnApi(outcome), OnGeneric(outcome));
  ASSERT_TRUE(PumpUntil([&] { return server.Count() == 1; }));
  // One long step passes the time limit. It is taken only once the server has the request, so the
  // call ends while waiting for its answer.
  Frame(16);
  Frames(2, 0);
  EXPECT_EQ(outcome.Calls(), 1);
  EXPECT_EQ(outcome.generic, 1);
  EXPECT_TRUE(engine::IsCancellation(outcome.genericError));
  EXPECT_EQ(callbacks.calls, 0);
}

TEST_F(CairnHttpClientTest, CookiesSetByTheServerAreKeptForTheClient) {
  server.SetHandler([](const RecordedRequest&) {
    return Reply{.status = 200, .body = "{}", .headers = "Set-Cookie: a=1; Path=/\r\nSet-Cookie: b=2; Path=/\r\n",
                 .hold = false, .truncate = false};
  });
  auto echo = client->EchoAsync();
  ASSERT_TRUE(Finish(echo));
  // GetCookieString joins cookies with a bare semicolon, while the Cookie header checked below
  // puts a space after it.
  EXPECT_EQ(client->GetCookieString(), "a=1;b=2");
  auto again = client->EchoAsync();
  ASSERT_TRUE(Finish(again));
  const auto second = server.Requests()[1];
  // The position is part of the check: Cookie is expected as the second header of the request.
  const auto& cookie = second.headers[1];
  EXPECT_EQ(cookie.first, "Cookie") << second.rawHead;
  // The order of the two cookies in the header is left open.
  EXPECT_TRUE(cookie.second == "a=1; b=2" || cookie.second == "b=2; a=1") << cookie.second;
}

}  // namespace
