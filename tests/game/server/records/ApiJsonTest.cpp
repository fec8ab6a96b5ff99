/*
 * Checks the JSON text that API records are written as, and the records that such text is read
 * into. Write tests compare whole strings, or search for fragments where a record has many
 * members, so member order and the absence of spaces belong to the format. Read tests start from a
 * constructed record and parse a text into it, which makes the constructor's values part of what
 * is expected. The last test joins both directions by writing, reading and writing again.
 */
#include "game/server/records/ApiJson.h"

#include <gtest/gtest.h>

#include "game/server/records/AccountRecords.h"
#include "game/server/records/ConfigRecords.h"
#include "game/server/records/SocialRecords.h"
#include "game/server/records/StorageRecords.h"

using namespace CairnHttp;

namespace {

// Each row is written while the table is built, so the loop only compares. The rows pin the
// difference between none, whose member is left out, and an empty text or list, which is written
// as "" or [].
TEST(ApiJsonWrite, NoneIsLeftOutAndPlainValuesAreAlwaysWritten) {
  struct Case {
    const char* what;
    std::string written;
    const char* expected;
  } cases[] = {
      {"empty record: plain values and empty lists only", ApiJson::Write(AccountGameCenter{}),
       R"({"timestamp_seconds":0})"},
      {"a request with one text set", ApiJson::Write(UpdateAccountRequest{.DisplayName = "n", .AvatarUrl = {}}),
       R"({"display_name":"n"})"},
      {"empty list written, null list left out", ApiJson::Write(ReadStorageObjectsRequest{}), R"({"object_ids":[]})"},
      {"full constructor with a null list", ApiJson::Write(ReadStorageObjectsRequest{std::nullopt}), "{}"},
      {"empty version text is not none",
       ApiJson::Write(WriteStorageObject{.Collection = "PlayerData", .Key = "K", .Value = "{}", .Version = ""}),
       R"({"collection":"PlayerData","key":"K","value":"{}","version":""})"},
      {"record without fields", ApiJson::Write(GetPlayerProfileReq{}), "{}"},
      {"no request at all", ApiJson::Write(std::optional<SessionRefreshRequest>{}), "null"},
      {"optional truth value with a value", ApiJson::Write(AuthenticateAppleRequest{.Account = {}, .Create = false}),
       R"({"create":false})"},
      {"64-bit number", ApiJson::Write(AccountGameCenter{.PlayerId = {}, .BundleId = {}, .TimestampSeconds = 5000000000,
                                                         .Salt = {}, .Signature = {}, .PublicKeyUrl = {}}),
       R"({"timestamp_seconds":5000000000})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.written, c.expected) << c.what;
}

// Only DisplayName is set, yet badge_ids appears, because that list starts out empty rather than
// as none. It also comes first, so the order of members is fixed by the record and not by the
// order of assignment.
TEST(ApiJsonWrite, ProfileUpdateSendsBadgesAndLeavesOutUnsetTexts) {
  UpdatePlayerProfileReq request;
  request.DisplayName = "Ann";
  EXPECT_EQ(ApiJson::Write(request), R"({"badge_ids":[],"display_name":"Ann"})");
}

TEST(ApiJsonWrite, TextsEscapeOnlyQuotesBackslashesAndControlsWithUpperCaseHex) {
  AccountDevice device{.Id = std::string("q\"b\\s/n\nr\rt\tb\bf\f\x01\x1f\x7f") + "\xC3\xA9\xE2\x82\xAC"};
  EXPECT_EQ(ApiJson::Write(device),
            "{\"id\":\"q\\\"b\\\\s/n\\nr\\rt\\tb\\bf\\f\\u0001\\u001F\x7f\xC3\xA9\xE2\x82\xAC\"}");
  // Bytes that are not UTF-8 pass through rather than failing the write.
  EXPECT_EQ(ApiJson::Write(AccountDevice{.Id = std::string("\xFF")}), "{\"id\":\"\xFF\"}");
}

TEST(ApiJsonWrite, EnumsGoByNameAndUnnamedValuesAsQuotedNumbers) {
  UpdatePlayerProfileResp named;
  EXPECT_NE(ApiJson::Write(named).find(R"("result":"SUCCESS")"), std::string::npos) << ApiJson::Write(named);
  UpdatePlayerProfileResp unnamed;
  // The enum has no name for 9, so the number itself is written, still in quotes: the member is a
  // JSON string in both cases.
  unnamed.Result = static_cast<UpdatePlayerProfileResult>(9);
  EXPECT_NE(ApiJson::Write(unnamed).find(R"("result":"9")"), std::string::npos) << ApiJson::Write(unnamed);
}

TEST(ApiJsonWrite, EchoMessageOfTheEmptyConstructor) {
  std::string text = ApiJson::Write(CodegenEchoMessage{});
  for (const char* absent : {"null_message", "filled_message", "null_string", "empty_string", "filled_string"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  // Plain members are written even at their zero values. A double keeps its decimal point (0.0)
  // where an integer is a bare 0.
  for (const char* present : {R"("string_string_map":{})", R"("int32_list_empty":[])", R"("null_int32":0)",
                              R"("null_bool":false)", R"("null_double":0.0)", R"("filled_enum":"ENUM_VAL_1")"})
    EXPECT_NE(text.find(present), std::string::npos) << present << " in " << text;
  EXPECT_EQ(text.find(' '), std::string::npos);
}

// An entry is stored under the number 3, yet the map is written as an empty object: entries with
// number keys are dropped without an error.
TEST(ApiJsonWrite, MapsWithNumberKeysHaveNoFormOfTheirOwn) {
  InvitationData data;
  (*data.Rewards)[3] = InvitationRewardItem{};
  std::string text = ApiJson::Write(data);
  EXPECT_NE(text.find(R"("rewards":{})"), std::string::npos) << text;
}

TEST(ApiJsonRead, MembersMatchExactlyAndMissingOnesKeepTheEmptyRecordsValues) {
  CairnHttp::Session session;
  // One text carries several cases: a quoted truth value, a name in the wrong case, an unknown
  // member with nested content, and a null.
  ASSERT_TRUE(ApiJson::Read(R"({"created":"true","token":"t","Refresh_Token":"x","extra":[1,{}],"user_id":null})",
                            session));
  EXPECT_TRUE(session.Created);
  EXPECT_EQ(session.Token, "t");
  EXPECT_FALSE(session.RefreshToken) << "member names match by case";
  EXPECT_FALSE(session.UserId) << "null reads as none";

  StorageObjects objects;
  ASSERT_TRUE(ApiJson::Read("{}", objects));
  ASSERT_TRUE(objects.Objects.has_value());
  EXPECT_TRUE(objects.Objects->empty());

  Empty empty;
  EXPECT_TRUE(ApiJson::Read(R"({"anything":1})", empty));
}

// 8589934592 is 2 to the power of 33, so the quoted form must be read with 64 bits as well.
TEST(ApiJsonRead, NumbersAndTruthValuesMayBeQuoted) {
  AccountGameCenter account;
  ASSERT_TRUE(ApiJson::Read(R"({"timestamp_seconds":"8589934592"})", account));
  EXPECT_EQ(account.TimestampSeconds, 8589934592LL);
  CodegenEchoMessage message;
  ASSERT_TRUE(ApiJson::Read(R"({"filled_double":"2.5","filled_bool":"true","filled_int32":"-7"})", message));
  EXPECT_EQ(message.FilledDouble, 2.5);
  EXPECT_TRUE(message.FilledBool);
  EXPECT_EQ(message.FilledInt32, -7);
}

// Names are compared by case, so the lower-case spelling ends at zero just as NOPE does. The read
// itself still succeeds, and zero is SUCCESS in this enum.
TEST(ApiJsonRead, EnumsByExactNameOrNumberAndUnknownNamesAreZero) {
  struct Case {
    const char* text;
    UpdatePlayerProfileResult expected;
  } cases[] = {{R"({"result":"INVALID_COUNTRY_CODE"})", UpdatePlayerProfileResult::INVALID_COUNTRY_CODE},
               {R"({"result":1})", UpdatePlayerProfileResult::INVALID_DISPLAY_NAME},
               {R"({"result":"invalid_country_code"})", UpdatePlayerProfileResult::SUCCESS},
               {R"({"result":"NOPE"})", UpdatePlayerProfileResult::SUCCESS}};
  for (const auto& c : cases) {
    UpdatePlayerProfileResp response;
    response.Result = static_cast<UpdatePlayerProfileResult>(7);  // shows a value left unread
    ASSERT_TRUE(ApiJson::Read(c.text, response)) << c.text;
    EXPECT_EQ(response.Result, c.expected) << c.text;
  }
}

// A null is refused for created, which is a plain truth value and cannot hold none, unlike user_id
// in the test above.
TEST(ApiJsonRead, BadTextsFail) {
  for (const char* text : {"", "null", "[]", "42", "\"text\"", "{\"created\":true", "not json",
                           R"({"created":null})", R"({"created":"yes"})", R"({"timestamp_seconds":1.5})"}) {
    CairnHttp::Session session;
    AccountGameCenter account;
    // A bad value only counts in a record that has the member, since unknown members are skipped.
    // Texts naming the timestamp therefore go to AccountGameCenter and the rest to Session.
    bool ok = std::string_view(text).find("timestamp") != std::string_view::npos
                  ? ApiJson::Read(text, account).ok()
                  : ApiJson::Read(text, session).ok();
    EXPECT_FALSE(ok) << text;
  }
}

TEST(ApiJsonRead, DeepOrHugeBodiesFailWithAShortMessage) {
  // 70,000 nested arrays (a stack overflow while the message was written) and a
  // 200 KB array that is not an object.
  const std::string bodies[] = {std::string(70'000, '[') + std::string(70'000, ']'),
                                "[" + std::string(200'000, '1') + "]", std::string(50'000, '[')};
  for (const auto& body : bodies) {
    engine::json::Json object;
    // The error quotes the offending text, so its length must stay bounded however large the body
    // is.
    auto result = ApiJson::ParseObject(body, object);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_LT(result.errors[0].size(), 200u) << result.errors[0].substr(0, 300);
  }
  engine::json::Json object;
  auto result = ApiJson::ParseObject("[\"" + std::string(1000, 'x') + "\"]", object);
  ASSERT_EQ(result.errors.size(), 1u);
  // The quoted part is cut after 64 characters: the bracket, the quote mark and 62 of the 1000 x,
  // followed by three dots.
  EXPECT_EQ(result.errors[0], "(root): expected an object, got [\"" + std::string(62, 'x') + "...");
}

TEST(ApiJsonRead, WrittenRecordsReadBackTheSame) {
  WriteStorageObjectsRequest request;
  for (int i = 0; i < 3; ++i)
    request.Objects->push_back({.Collection = "PlayerData", .Key = "K" + std::to_string(i),
                                .Value = "{\"n\":" + std::to_string(i) + "}", .Version = ""});
  std::string text = ApiJson::Write(request);
  WriteStorageObjectsRequest back;
  ASSERT_TRUE(ApiJson::Read(text, back));
  // Comparing the second text with the first covers each written member. Were the empty Version
  // read as none, the second text would lack it.
  EXPECT_EQ(ApiJson::Write(back), text);
}

}  // namespace
