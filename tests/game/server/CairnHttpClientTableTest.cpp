#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/server/CairnClientTest.h"

using namespace Cairn;
using testing_support::MakeJwt;

namespace {

// What the test reads back: the response record in its wire form.
template <class T>
engine::Task<std::string> Written(engine::Task<T> task) {
  T response = co_await task;
  co_return CairnHttp::ApiJson::Write(response);
}

constexpr const char* kNoBody = nullptr;
const std::string kToken = MakeJwt(R"({"exp":4000000000,"uid":"u9"})");
const std::string kSignIn = R"({"token":")" + kToken + R"("})";
const std::string kSignInRead = R"({"created":false,"token":")" + kToken + R"("})";

struct Row {
  const char* name;
  const char* method;
  const char* target;
  Auth auth;
  const char* body;  // kNoBody: sent without content
  std::string answer;
  std::string read;
  std::function<engine::Task<std::string>(CairnHttpClient&)> call;
};

class CairnHttpClientTableTest : public testing_support::CairnClientTest {};

// Every operation with a request made by its empty constructor (path members
// filled in): the request line, the headers in order, the body bytes, and the
// record read back from the answer.
TEST_F(CairnHttpClientTableTest, EveryOperationSendsItsRequestAndReadsItsAnswer) {
  const Row rows[] = {
      {"AuthenticateApple", "POST", "/v2/account/authenticate/apple", Auth::Basic, "null", kSignIn, kSignInRead,
       [](CairnHttpClient& c) { return Written(c.AuthenticateAppleAsync(CairnHttp::AuthenticateAppleRequest{})); }},
      {"AuthenticateDevice", "POST", "/v2/account/authenticate/device?utc_offset=0&", Auth::Basic, "null", kSignIn, kSignInRead,
       [](CairnHttpClient& c) { return Written(c.AuthenticateDeviceAsync(CairnHttp::AuthenticateDeviceRequest{})); }},
      {"AuthenticateEmail", "POST", "/v2/account/authenticate/email", Auth::Basic, "null", kSignIn, kSignInRead,
       [](CairnHttpClient& c) { return Written(c.AuthenticateEmailAsync(CairnHttp::AuthenticateEmailRequest{})); }},
      {"AuthenticateEmailRequestCode", "POST", "/v2/login/email/get_code", Auth::Basic, R"({"create":false})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.AuthenticateEmailRequestCodeAsync(CairnHttp::AuthenticateEmailRequestCodeRequest{})); }},
      {"AuthenticateEmailVerifyCode", "POST", "/v2/login/email/verify_code", Auth::Basic, R"({"create":false})", kSignIn, kSignInRead,
       [](CairnHttpClient& c) { return Written(c.AuthenticateEmailVerifyCodeAsync(CairnHttp::AuthenticateEmailVerifyCodeRequest{})); }},
      {"AuthenticateFacebook", "POST", "/v2/account/authenticate/facebook", Auth::Basic, "null", kSignIn, kSignInRead,
       [](CairnHttpClient& c) { return Written(c.AuthenticateFacebookAsync(CairnHttp::AuthenticateFacebookRequest{})); }},
      {"AuthenticateFacebookInstantGame", "POST", "/v2/account/authenticate/facebookinstantgame", Auth::Basic, "null", kSignIn, kSignInRead,
       [](CairnHttpClient& c) { return Written(c.AuthenticateFacebookInstantGameAsync(CairnHttp::AuthenticateFacebookInstantGameRequest{})); }},
      {"AuthenticateGameCenter", "POST", "/v2/account/authenticate/gamecenter", Auth::Basic, "null", kSignIn, kSignInRead,
       [](CairnHttpClient& c) { return Written(c.AuthenticateGameCenterAsync(CairnHttp::AuthenticateGameCenterRequest{})); }},
      {"AuthenticateGoogle", "POST", "/v2/account/authenticate/google/code", Auth::Basic, "null", kSignIn, kSignInRead,
       [](CairnHttpClient& c) { return Written(c.AuthenticateGoogleAsync(CairnHttp::AuthenticateGoogleRequest{})); }},
      {"SessionRefresh", "POST", "/v2/account/session/refresh", Auth::Basic, R"({})", kSignIn, kSignInRead,
       [](CairnHttpClient& c) { return Written(c.SessionRefreshAsync(CairnHttp::SessionRefreshRequest{})); }},
      {"Echo", "GET", "/v2/echo", Auth::Basic, kNoBody, "{}", R"({"ips":[]})",
       [](CairnHttpClient& c) { return Written(c.EchoAsync()); }},
      {"Version", "GET", "/v2/version", Auth::Basic, kNoBody, "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.VersionAsync()); }},
      {"Readiness", "GET", "/readiness", Auth::Bearer, kNoBody, "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.ReadinessAsync()); }},
      {"ServerTime", "GET", "/v2/server_time", Auth::Bearer, kNoBody, "{}", R"({"epoch_seconds":0})",
       [](CairnHttpClient& c) { return Written(c.ServerTimeAsync()); }},
      {"CodeGenEcho", "POST", "/v2/codegen/echo", Auth::Bearer, R"({"string_string_map":{},"string_int32_map":{},"string_int64_map":{},"string_double_map":{},"string_bool_map":{},"string_message_map":{},"string_enum_map":{},"int32_list_empty":[],"int32_list_single_item":[],"int32_list_multi_item":[],"int64_list_empty":[],"int64_list_single_item":[],"int64_list_multi_item":[],"bool_list_empty":[],"bool_list_single_item":[],"bool_list_multi_item":[],"double_list_empty":[],"double_list_single_item":[],"double_list_multi_item":[],"message_list_empty":[],"message_list_single_item":[],"message_list_multi_item":[],"string_list_empty":[],"string_list_single_item":[],"string_list_multi_item":[],"enum_list_empty":[],"enum_list_single_item":[],"enum_list_multi_item":[],"null_int32":0,"null_int64":0,"null_bool":false,"null_double":0.0,"filled_int32":0,"filled_int64":0,"filled_bool":false,"filled_double":0.0,"filled_enum":"ENUM_VAL_1"})", "{}", R"({"string_string_map":{},"string_int32_map":{},"string_int64_map":{},"string_double_map":{},"string_bool_map":{},"string_message_map":{},"string_enum_map":{},"int32_list_empty":[],"int32_list_single_item":[],"int32_list_multi_item":[],"int64_list_empty":[],"int64_list_single_item":[],"int64_list_multi_item":[],"bool_list_empty":[],"bool_list_single_item":[],"bool_list_multi_item":[],"double_list_empty":[],"double_list_single_item":[],"double_list_multi_item":[],"message_list_empty":[],"message_list_single_item":[],"message_list_multi_item":[],"string_list_empty":[],"string_list_single_item":[],"string_list_multi_item":[],"enum_list_empty":[],"enum_list_single_item":[],"enum_list_multi_item":[],"null_int32":0,"null_int64":0,"null_bool":false,"null_double":0.0,"filled_int32":0,"filled_int64":0,"filled_bool":false,"filled_double":0.0,"filled_enum":"ENUM_VAL_1"})",
       [](CairnHttpClient& c) { return Written(c.CodeGenEchoAsync(CairnHttp::CodegenEchoMessage{})); }},
      {"Codegen", "POST", "/v2/codegen/ignore", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.CodegenAsync(CairnHttp::GenericRpcMessageContainer{})); }},
      {"Sleep", "GET", "/v2/debug/sleep?duration=0&", Auth::Bearer, kNoBody, "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.SleepAsync(CairnHttp::SleepReq{})); }},
      {"StopHammertime", "GET", "/v2/hammertime", Auth::Bearer, kNoBody, "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.StopHammertimeAsync()); }},
      {"AddRewardItemsDebug", "POST", "/v2/reward_items/add/debug", Auth::Bearer, R"({"reward_items":[]})", "{}", R"({"reward_items":[]})",
       [](CairnHttpClient& c) { return Written(c.AddRewardItemsDebugAsync(CairnHttp::AddRewardItemsDebugReq{})); }},
      {"DeleteRewardItemsDebug", "POST", "/v2/reward_items/delete/debug", Auth::Bearer, R"({"identifiers":[]})", "{}", R"({"reward_items":[]})",
       [](CairnHttpClient& c) { return Written(c.DeleteRewardItemsDebugAsync(CairnHttp::DeleteRewardItemsDebugReq{})); }},
      {"OneSignalSendStringNotificationDebug", "POST", "/v2/one_signal/send_string", Auth::Bearer, R"({"content":{}})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.OneSignalSendStringNotificationDebugAsync(CairnHttp::OneSignalSendStringNotificationDebugRequest{})); }},
      {"OneSignalSendTemplateNotificationDebug", "POST", "/v2/one_signal/send_template", Auth::Bearer, R"({"tags":{}})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.OneSignalSendTemplateNotificationDebugAsync(CairnHttp::OneSignalSendTemplateNotificationDebugRequest{})); }},
      {"GetAccount", "GET", "/v2/account", Auth::Bearer, kNoBody, "{}", R"({"devices":[]})",
       [](CairnHttpClient& c) { return Written(c.GetAccountAsync()); }},
      {"UpdateAccount", "PUT", "/v2/account", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.UpdateAccountAsync(CairnHttp::UpdateAccountRequest{})); }},
      {"DeleteAccount", "POST", "/v2/account/delete", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.DeleteAccountAsync(CairnHttp::DeleteAccountRequest{})); }},
      {"MergeAccount", "POST", "/v2/account/merge", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.MergeAccountAsync(CairnHttp::MergeAccountRequest{})); }},
      {"LinkApple", "POST", "/v2/account/link/apple", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.LinkAppleAsync(CairnHttp::AccountApple{})); }},
      {"LinkDevice", "POST", "/v2/account/link/device", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.LinkDeviceAsync(CairnHttp::AccountDevice{})); }},
      {"LinkEmail", "POST", "/v2/account/link/email", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.LinkEmailAsync(CairnHttp::AccountEmail{})); }},
      {"LinkEmailRequestCode", "POST", "/v2/link/email/get_code", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.LinkEmailRequestCodeAsync(CairnHttp::LinkEmailRequestCodeRequest{})); }},
      {"LinkEmailVerifyCode", "POST", "/v2/link/email/verify_code", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.LinkEmailVerifyCodeAsync(CairnHttp::LinkEmailVerifyCodeRequest{})); }},
      {"LinkFacebook", "POST", "/v2/account/link/facebook", Auth::Bearer, "null", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.LinkFacebookAsync(CairnHttp::LinkFacebookRequest{})); }},
      {"LinkFacebookInstantGame", "POST", "/v2/account/link/facebookinstantgame", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.LinkFacebookInstantGameAsync(CairnHttp::AccountFacebookInstantGame{})); }},
      {"LinkGameCenter", "POST", "/v2/account/link/gamecenter", Auth::Bearer, R"({"timestamp_seconds":0})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.LinkGameCenterAsync(CairnHttp::AccountGameCenter{})); }},
      {"LinkGoogle", "POST", "/v2/account/link/google/code", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.LinkGoogleAsync(CairnHttp::AccountGoogle{})); }},
      {"AssociateOrvaneId", "PUT", "/v2/account/associate_orvane_id/a%20b%2Fc", Auth::Bearer, kNoBody, "{}", R"({"orvane_ids":[]})",
       [](CairnHttpClient& c) { return Written([&] { CairnHttp::OrvaneId r; r.Id = "a b/c"; return c.AssociateOrvaneIdAsync(r); }()); }},
      {"UnlinkApple", "POST", "/v2/account/unlink/apple", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.UnlinkAppleAsync(CairnHttp::AccountApple{})); }},
      {"UnlinkDevice", "POST", "/v2/account/unlink/device", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.UnlinkDeviceAsync(CairnHttp::AccountDevice{})); }},
      {"UnlinkEmail", "POST", "/v2/account/unlink/email", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.UnlinkEmailAsync(CairnHttp::AccountEmail{})); }},
      {"UnlinkFacebook", "POST", "/v2/account/unlink/facebook", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.UnlinkFacebookAsync(CairnHttp::AccountFacebook{})); }},
      {"UnlinkFacebookInstantGame", "POST", "/v2/account/unlink/facebookinstantgame", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.UnlinkFacebookInstantGameAsync(CairnHttp::AccountFacebookInstantGame{})); }},
      {"UnlinkGameCenter", "POST", "/v2/account/unlink/gamecenter", Auth::Bearer, R"({"timestamp_seconds":0})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.UnlinkGameCenterAsync(CairnHttp::AccountGameCenter{})); }},
      {"UnlinkGoogle", "POST", "/v2/account/unlink/google", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.UnlinkGoogleAsync(CairnHttp::AccountGoogle{})); }},
      {"UnlinkOrvaneId", "DELETE", "/v2/account/unlink_orvane_id/a%20b%2Fc", Auth::Bearer, kNoBody, "{}", R"({"orvane_ids":[]})",
       [](CairnHttpClient& c) { return Written([&] { CairnHttp::OrvaneId r; r.Id = "a b/c"; return c.UnlinkOrvaneIdAsync(r); }()); }},
      {"ImportFacebookFriends", "POST", "/v2/friend/facebook", Auth::Bearer, "null", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.ImportFacebookFriendsAsync(CairnHttp::ImportFacebookFriendsRequest{})); }},
      {"GetUserClientAttributes", "POST", "/v2/user/client/attributes", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.GetUserClientAttributesAsync(CairnHttp::GetUserClientAttributesReq{})); }},
      {"GetPendingGifts", "POST", "/v2/gifts", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.GetPendingGiftsAsync(CairnHttp::GetPendingGiftsReq{})); }},
      {"ClaimGifts", "POST", "/v2/gifts/claim", Auth::Bearer, R"({"gift_ids":[]})", "{}", R"({"claimed_gifts":{}})",
       [](CairnHttpClient& c) { return Written(c.ClaimGiftsAsync(CairnHttp::ClaimGiftsReq{})); }},
      {"SendGiftsDebug", "POST", "/v2/gifts/send/debug", Auth::Bearer, R"({"new_gifts":[]})", "{}", R"({"gifts":[]})",
       [](CairnHttpClient& c) { return Written(c.SendGiftsDebugAsync(CairnHttp::SendGiftsDebugReq{})); }},
      {"InvitationsSync", "POST", "/v2/invitations", Auth::Bearer, R"({"acked_join_reward":false,"highest_acked_invited_player":0})", "{}", R"({"enabled":false})",
       [](CairnHttpClient& c) { return Written(c.InvitationsSyncAsync(CairnHttp::InvitationsSyncReq{})); }},
      {"InvitationsAccept", "POST", "/v2/invitations/accept", Auth::Bearer, R"({})", "{}", R"({"enabled":false})",
       [](CairnHttpClient& c) { return Written(c.InvitationsAcceptAsync(CairnHttp::InvitationsAcceptReq{})); }},
      {"InvitationsAcceptDebug", "POST", "/v2/invitations/accept/debug", Auth::Bearer, R"({"num_accepts":0})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.InvitationsAcceptDebugAsync(CairnHttp::InvitationsAcceptDebugReq{})); }},
      {"ListChannelMessages", "GET", "/v2/channel/a%20b%2Fc", Auth::Bearer, kNoBody, "{}", R"({"messages":[]})",
       [](CairnHttpClient& c) { return Written([&] { CairnHttp::ListChannelMessagesRequest r; r.ChannelId = "a b/c"; return c.ListChannelMessagesAsync(r); }()); }},
      {"ScheduleFeatureRound", "PUT", "/v2/feature_rounds", Auth::Bearer, R"({"start_in_seconds_from_now":0,"duration_in_seconds":0})", "{}", R"({"rounds":[]})",
       [](CairnHttpClient& c) { return Written(c.ScheduleFeatureRoundAsync(CairnHttp::FeatureRoundOptions{})); }},
      {"GetScheduledFeatureRounds", "GET", "/v2/feature_rounds", Auth::Bearer, kNoBody, "{}", R"({"rounds":[]})",
       [](CairnHttpClient& c) { return Written(c.GetScheduledFeatureRoundsAsync()); }},
      {"GetNotFinishedFeatureRounds", "GET", "/v2/feature_rounds/not_finished", Auth::Bearer, kNoBody, "{}", R"({"rounds":[]})",
       [](CairnHttpClient& c) { return Written(c.GetNotFinishedFeatureRoundsAsync()); }},
      {"DeleteFeatureRound", "DELETE", "/v2/feature_rounds", Auth::Bearer, kNoBody, "{}", R"({"rounds":[]})",
       [](CairnHttpClient& c) { return Written(c.DeleteFeatureRoundAsync(CairnHttp::FeatureRoundDeleteReq{})); }},
      {"DeleteFeatureRounds", "DELETE", "/v2/feature_rounds/feature", Auth::Bearer, kNoBody, "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.DeleteFeatureRoundsAsync(CairnHttp::FeatureId{})); }},
      {"StoryEventList", "POST", "/v2/story_event/list", Auth::Bearer, R"({})", "{}", R"({"story_events":[]})",
       [](CairnHttpClient& c) { return Written(c.StoryEventListAsync(CairnHttp::StoryEventListReq{})); }},
      {"StoryEventSync", "POST", "/v2/story_event/sync", Auth::Bearer, R"({})", "{}", R"({"story_active":false})",
       [](CairnHttpClient& c) { return Written(c.StoryEventSyncAsync(CairnHttp::StoryEventSyncReq{})); }},
      {"StoryEventVote", "POST", "/v2/story_event/vote", Auth::Bearer, R"({"episode_number":0,"option":0})", "{}", R"({"success":false})",
       [](CairnHttpClient& c) { return Written(c.StoryEventVoteAsync(CairnHttp::StoryEventVoteReq{})); }},
      {"GetCompetitiveEventsMinVersion", "POST", "/v2/competitive_events/min_version", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.GetCompetitiveEventsMinVersionAsync(CairnHttp::GetCompetitiveEventsMinVersionReq{})); }},
      {"ResetCompetitiveEventsMinVersion", "POST", "/v2/competitive_events/min_version/reset", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.ResetCompetitiveEventsMinVersionAsync(CairnHttp::ResetCompetitiveEventsMinVersionReq{})); }},
      {"CollectList", "POST", "/v2/collect/list", Auth::Bearer, R"({})", "{}", R"({"events":[]})",
       [](CairnHttpClient& c) { return Written(c.CollectListAsync(CairnHttp::CollectListReq{})); }},
      {"GetOrvaneCalibrexConfig", "POST", "/v2/orvanecalibrexconfig/get", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.GetOrvaneCalibrexConfigAsync(CairnHttp::GetOrvaneCalibrexConfigReq{})); }},
      {"GetOrvaneCalibrexConfigWithFallback", "POST", "/v2/orvanecalibrexconfig/get/fallback", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.GetOrvaneCalibrexConfigWithFallbackAsync(CairnHttp::GetOrvaneCalibrexConfigReq{})); }},
      {"SetOrvaneCalibrexConfigDebug", "POST", "/v2/orvanecalibrexconfig", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.SetOrvaneCalibrexConfigDebugAsync(CairnHttp::SetOrvaneCalibrexConfigReq{})); }},
      {"UpdateCheck", "POST", "/v2/updatecheck", Auth::Bearer, R"({"platform":"ANDROID"})", "{}", R"({"action":"FORCE"})",
       [](CairnHttpClient& c) { return Written(c.UpdateCheckAsync(CairnHttp::UpdateCheckRequest{})); }},
      {"AddUpdateCheckRule", "POST", "/v2/updatecheck/add_rule", Auth::Bearer, R"({"platform":"ANDROID","action":"FORCE"})", "{}", R"({"value":false})",
       [](CairnHttpClient& c) { return Written(c.AddUpdateCheckRuleAsync(CairnHttp::UpdateCheckRuleRequest{})); }},
      {"RemoveUpdateCheckRule", "POST", "/v2/updatecheck/remove_rule", Auth::Bearer, R"({"platform":"ANDROID","action":"FORCE"})", "{}", R"({"value":false})",
       [](CairnHttpClient& c) { return Written(c.RemoveUpdateCheckRuleAsync(CairnHttp::UpdateCheckRuleRequest{})); }},
      {"ClearAllUpdateCheckRules", "DELETE", "/v2/updatecheck", Auth::Bearer, kNoBody, "{}", R"({"value":false})",
       [](CairnHttpClient& c) { return Written(c.ClearAllUpdateCheckRulesAsync()); }},
      {"ReadStorageObjects", "POST", "/v2/storage", Auth::Bearer, R"({"object_ids":[]})", "{}", R"({"objects":[]})",
       [](CairnHttpClient& c) { return Written(c.ReadStorageObjectsAsync(CairnHttp::ReadStorageObjectsRequest{})); }},
      {"WriteStorageObjects", "PUT", "/v2/storage", Auth::Bearer, R"({"objects":[]})", "{}", R"({"acks":[]})",
       [](CairnHttpClient& c) { return Written(c.WriteStorageObjectsAsync(CairnHttp::WriteStorageObjectsRequest{})); }},
      {"DeleteStorageObjects", "PUT", "/v2/storage/delete", Auth::Bearer, R"({"object_ids":[]})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.DeleteStorageObjectsAsync(CairnHttp::DeleteStorageObjectsRequest{})); }},
      {"ListLeaderboardRecords", "GET", "/v2/leaderboard/a%20b%2Fc?limit=0&offset=0&", Auth::Bearer, kNoBody, "{}", R"({"records":[],"owner_records":[],"total":0})",
       [](CairnHttpClient& c) { return Written([&] { CairnHttp::ListLeaderboardRecordsRequest r; r.LeaderboardId = "a b/c"; return c.ListLeaderboardRecordsAsync(r); }()); }},
      {"ListLeaderboardRecordsAroundOwner", "GET", "/v2/leaderboard/a%20b%2Fc/owner/o%3F1", Auth::Bearer, kNoBody, "{}", R"({"records":[],"owner_records":[],"total":0})",
       [](CairnHttpClient& c) { return Written([&] { CairnHttp::ListLeaderboardRecordsAroundOwnerRequest r; r.LeaderboardId = "a b/c"; r.OwnerId = "o?1"; return c.ListLeaderboardRecordsAroundOwnerAsync(r); }()); }},
      {"ListLeaderboardPlayerDataRecords", "GET", "/v2/leaderboard/player_data/a%20b%2Fc?limit=0&offset=0&", Auth::Bearer, kNoBody, "{}", R"({"records":[],"owner_records":[],"total":0})",
       [](CairnHttpClient& c) { return Written([&] { CairnHttp::ListLeaderboardRecordsRequest r; r.LeaderboardId = "a b/c"; return c.ListLeaderboardPlayerDataRecordsAsync(r); }()); }},
      {"ListLeaderboardPlayerDataRecordsAroundOwner", "GET", "/v2/leaderboard/player_data/a%20b%2Fc/owner/o%3F1", Auth::Bearer, kNoBody, "{}", R"({"records":[],"owner_records":[],"total":0})",
       [](CairnHttpClient& c) { return Written([&] { CairnHttp::ListLeaderboardRecordsAroundOwnerRequest r; r.LeaderboardId = "a b/c"; r.OwnerId = "o?1"; return c.ListLeaderboardPlayerDataRecordsAroundOwnerAsync(r); }()); }},
      {"WriteLeaderboardRecord", "POST", "/v2/leaderboard/record/write", Auth::Bearer, R"({"score":0})", "{}", R"({"score":0,"rank":0})",
       [](CairnHttpClient& c) { return Written(c.WriteLeaderboardRecordAsync(CairnHttp::WriteLeaderboardRecordRequest{})); }},
      {"DeleteLeaderboardRecord", "DELETE", "/v2/leaderboard/a%20b%2Fc", Auth::Bearer, kNoBody, "{}", R"({})",
       [](CairnHttpClient& c) { return Written([&] { CairnHttp::DeleteLeaderboardRecordRequest r; r.LeaderboardId = "a b/c"; return c.DeleteLeaderboardRecordAsync(r); }()); }},
      {"DebugCreateLeaderboard", "POST", "/v2/debug/leaderboard/create", Auth::Bearer, R"({})", "{}", R"({"sort_order":0,"operator":"NO_OVERRIDE"})",
       [](CairnHttpClient& c) { return Written(c.DebugCreateLeaderboardAsync(CairnHttp::CreateLeaderboard{})); }},
      {"LeaderboardDeleteOwnersOlderThan", "POST", "/v2/leaderboard/cleanup/delete", Auth::Bearer, R"({"time_unix":0,"limit":0,"confirm":false})", "{}", R"({"owners":[],"total_existing":0})",
       [](CairnHttpClient& c) { return Written(c.LeaderboardDeleteOwnersOlderThanAsync(CairnHttp::LeaderboardCleanupRequest{})); }},
      {"GetPlayerProfile", "POST", "/v2/player_profile", Auth::Bearer, R"({})", "{}", R"({})",
       [](CairnHttpClient& c) { return Written(c.GetPlayerProfileAsync(CairnHttp::GetPlayerProfileReq{})); }},
      {"GetPlayerProfiles", "POST", "/v2/player_profiles", Auth::Bearer, R"({"user_ids":[]})", "{}", R"({"player_profiles":{}})",
       [](CairnHttpClient& c) { return Written(c.GetPlayerProfilesAsync(CairnHttp::GetPlayerProfilesReq{})); }},
      {"GetPlayerProfiles with a null id", "POST", "/v2/player_profiles", Auth::Bearer, R"({"user_ids":["u1",null]})", "{}", R"({"player_profiles":{}})",
       [](CairnHttpClient& c) { return Written([&] { CairnHttp::GetPlayerProfilesReq r; r.UserIds = {{"u1", std::nullopt}}; return c.GetPlayerProfilesAsync(r); }()); }},
      {"GetPlayerProfilesWithFallback", "POST", "/v2/player_profiles/fallback", Auth::Bearer, R"({"user_ids":[]})", "{}", R"({"player_profiles":{}})",
       [](CairnHttpClient& c) { return Written(c.GetPlayerProfilesWithFallbackAsync(CairnHttp::GetPlayerProfilesReq{})); }},
      {"UpdatePlayerProfile", "POST", "/v2/player_profile/update", Auth::Bearer, R"({"badge_ids":[]})", "{}", R"({"result":"SUCCESS"})",
       [](CairnHttpClient& c) { return Written(c.UpdatePlayerProfileAsync(CairnHttp::UpdatePlayerProfileReq{})); }},
  };
  const std::string session = MakeJwt(R"({"exp":4000000000,"uid":"u1"})");
  std::string answer;
  server.SetHandler([&](const testing_support::RecordedRequest&) {
    return testing_support::Reply{.status = 200, .body = answer, .headers = {}, .hold = false, .truncate = false};
  });
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    client->AssignSession(Session::Restore(session));
    server.Clear();
    answer = row.answer;
    engine::Task<std::string> task = row.call(*client);
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(task.Result(), row.read);

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& sent = requests[0];
    EXPECT_EQ(sent.method, row.method);
    EXPECT_EQ(sent.target, row.target);
    std::string authorization =
        row.auth == Auth::Basic ? "Basic " + Base64::Encode(std::string(kServerKey) + ":") : "Bearer " + session;
    std::string head = "Host: 127.0.0.1:" + std::to_string(server.Port()) +
                       "\r\nAccept: application/json\r\nGrpc-metadata-Version: 1.2.3\r\n"
                       "Grpc-metadata-Platform: Android\r\nGrpc-metadata-SentAt: 1767268800\r\n"
                       "Authorization: " + authorization;
    if (row.body) head += "\r\nContent-Length: " + std::to_string(std::string_view(row.body).size());
    EXPECT_EQ(sent.rawHead, head);
    EXPECT_EQ(sent.body, row.body ? row.body : "");
    EXPECT_EQ(callbacks.calls, 0);
  }
}

}  // namespace
