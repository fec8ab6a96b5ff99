/*
 * Describes each server call as a compile-time constant: request and response types, HTTP method,
 * path and authorisation mode, with chained calls that place single request members in the body,
 * query or path. Sign-in, session refresh, Echo and Version use Basic; the rest use Bearer and so
 * depend on a session. A new operation needs a descriptor here and an entry of the same name in
 * the list at the end. Operations declared with NoRequest are listed there under
 * CALL_WITHOUT_REQUEST.
 */
#pragma once
// Every operation of the game-server API, once: the descriptors below drive the
// request line, the authorisation, the body and the response record of each
// call, and CAIRN_OPERATIONS names each operation with its forms so the client
// can declare its members from the list.
#include "game/server/records/AccountRecords.h"
#include "game/server/records/ConfigRecords.h"
#include "game/server/records/SocialRecords.h"
#include "game/server/records/StorageRecords.h"
#include "game/server/transport/Endpoint.h"

namespace Cairn::Endpoints {

// Record names are written bare; CairnHttp::Session keeps its prefix beside the
// client session Cairn::Session.
using namespace CairnHttp;

// Sign-in and session refresh.
inline constexpr auto AuthenticateApple =
    Op<AuthenticateAppleRequest, CairnHttp::Session>("POST", "/v2/account/authenticate/apple", Auth::Basic)
        .WithBody(Member(&AuthenticateAppleRequest::Account))
        .WithQuery(Key("create", &AuthenticateAppleRequest::Create));
// The only sign-in that also sends orvane_id and utc_offset. They go in the query beside create,
// while the body is the Account member alone.
inline constexpr auto AuthenticateDevice =
    Op<AuthenticateDeviceRequest, CairnHttp::Session>("POST", "/v2/account/authenticate/device", Auth::Basic)
        .WithBody(Member(&AuthenticateDeviceRequest::Account))
        .WithQuery(Key("create", &AuthenticateDeviceRequest::Create),
                   Key("orvane_id", &AuthenticateDeviceRequest::OrvaneId),
                   Key("utc_offset", &AuthenticateDeviceRequest::UtcOffset));
// Signs in with one call that carries the account. The two code operations below form a separate
// route under /v2/login/email.
inline constexpr auto AuthenticateEmail =
    Op<AuthenticateEmailRequest, CairnHttp::Session>("POST", "/v2/account/authenticate/email", Auth::Basic)
        .WithBody(Member(&AuthenticateEmailRequest::Account))
        .WithQuery(Key("create", &AuthenticateEmailRequest::Create));
// First step of the sign-in by code. The answer is Empty, so there is no session until
// AuthenticateEmailVerifyCode succeeds.
inline constexpr auto AuthenticateEmailRequestCode =
    Op<AuthenticateEmailRequestCodeRequest, Empty>("POST", "/v2/login/email/get_code", Auth::Basic);
// Second step, and the one that yields the Session. It has no create key, unlike
// AuthenticateEmail.
inline constexpr auto AuthenticateEmailVerifyCode =
    Op<AuthenticateEmailVerifyCodeRequest, CairnHttp::Session>("POST", "/v2/login/email/verify_code", Auth::Basic);
// Has a sync key besides create. LinkFacebook uses the same split of account in the body and sync
// in the query.
inline constexpr auto AuthenticateFacebook =
    Op<AuthenticateFacebookRequest, CairnHttp::Session>("POST", "/v2/account/authenticate/facebook", Auth::Basic)
        .WithBody(Member(&AuthenticateFacebookRequest::Account))
        .WithQuery(Key("create", &AuthenticateFacebookRequest::Create),
                   Key("sync", &AuthenticateFacebookRequest::Sync));
// The provider is one lowercase word in the path, facebookinstantgame, and the link and unlink
// paths spell it the same way.
inline constexpr auto AuthenticateFacebookInstantGame =
    Op<AuthenticateFacebookInstantGameRequest, CairnHttp::Session>(
        "POST", "/v2/account/authenticate/facebookinstantgame", Auth::Basic)
        .WithBody(Member(&AuthenticateFacebookInstantGameRequest::Account))
        .WithQuery(Key("create", &AuthenticateFacebookInstantGameRequest::Create));
inline constexpr auto AuthenticateGameCenter =
    Op<AuthenticateGameCenterRequest, CairnHttp::Session>("POST", "/v2/account/authenticate/gamecenter", Auth::Basic)
        .WithBody(Member(&AuthenticateGameCenterRequest::Account))
        .WithQuery(Key("create", &AuthenticateGameCenterRequest::Create));
// The path ends in google/code, as does the one of LinkGoogle, while UnlinkGoogle stops at google.
inline constexpr auto AuthenticateGoogle =
    Op<AuthenticateGoogleRequest, CairnHttp::Session>("POST", "/v2/account/authenticate/google/code", Auth::Basic)
        .WithBody(Member(&AuthenticateGoogleRequest::Account))
        .WithQuery(Key("create", &AuthenticateGoogleRequest::Create));
// Basic rather than Bearer, so the call does not lean on a bearer token that may already have
// expired.
inline constexpr auto SessionRefresh =
    Op<CairnHttp::SessionRefreshRequest, CairnHttp::Session>("POST", "/v2/account/session/refresh", Auth::Basic);

// Service checks and debug calls.
inline constexpr auto Echo = Op<NoRequest, EchoResponse>("GET", "/v2/echo", Auth::Basic);
// Basic, like Echo, so it can be called before any sign-in.
inline constexpr auto Version = Op<NoRequest, StringValue>("GET", "/v2/version", Auth::Basic);
// The only path without the /v2 prefix. It uses Bearer, so unlike Echo it can't serve as a check
// before sign-in.
inline constexpr auto Readiness = Op<NoRequest, Empty>("GET", "/readiness", Auth::Bearer);
// The record needs its CairnHttp prefix: inside the initialiser the bare name ServerTime already
// means the constant being declared. The same holds for any descriptor that shares its record's
// name.
inline constexpr auto ServerTime = Op<NoRequest, CairnHttp::ServerTime>("GET", "/v2/server_time", Auth::Bearer);
// Request and response are the same record type, so the caller can compare what it sent with what
// came back.
inline constexpr auto CodeGenEcho =
    Op<CodegenEchoMessage, CodegenEchoMessage>("POST", "/v2/codegen/echo", Auth::Bearer);
// Sends a message container to the ignore path and expects nothing back; CodeGenEcho is the
// variant that returns a record.
inline constexpr auto Codegen = Op<GenericRpcMessageContainer, Empty>("POST", "/v2/codegen/ignore", Auth::Bearer);
// A GET with a request record, so its one value is placed in the query explicitly.
inline constexpr auto Sleep =
    Op<SleepReq, Empty>("GET", "/v2/debug/sleep", Auth::Bearer).WithQuery(Key("duration", &SleepReq::Duration));
// The constant and the path differ here: look for hammertime, without stop, in request logs.
inline constexpr auto StopHammertime = Op<NoRequest, Empty>("GET", "/v2/hammertime", Auth::Bearer);
// Debug call by its path as well as its name; DeleteRewardItemsDebug is its counterpart with its
// own record pair.
inline constexpr auto AddRewardItemsDebug =
    Op<AddRewardItemsDebugReq, AddRewardItemsDebugResp>("POST", "/v2/reward_items/add/debug", Auth::Bearer);
// Deletes through POST on a path of its own, not through the DELETE method.
inline constexpr auto DeleteRewardItemsDebug =
    Op<DeleteRewardItemsDebugReq, DeleteRewardItemsDebugResp>("POST", "/v2/reward_items/delete/debug", Auth::Bearer);
// Debug appears in the constant only, not in the path. The template variant below has separate
// request and response records, so the two aren't interchangeable.
inline constexpr auto OneSignalSendStringNotificationDebug =
    Op<OneSignalSendStringNotificationDebugRequest, OneSignalSendStringNotificationDebugResponse>(
        "POST", "/v2/one_signal/send_string", Auth::Bearer);
inline constexpr auto OneSignalSendTemplateNotificationDebug =
    Op<OneSignalSendTemplateNotificationDebugRequest, OneSignalSendTemplateNotificationDebugResponse>(
        "POST", "/v2/one_signal/send_template", Auth::Bearer);

// Account, link and unlink.
inline constexpr auto GetAccount = Op<NoRequest, Account>("GET", "/v2/account", Auth::Bearer);
// Shares its path with GetAccount; only the method tells them apart. The answer is Empty, so a
// caller that wants the account as the server now holds it has to call GetAccount.
inline constexpr auto UpdateAccount = Op<UpdateAccountRequest, Empty>("PUT", "/v2/account", Auth::Bearer);
// Uses POST on a path of its own, not DELETE on /v2/account, and returns a response record.
inline constexpr auto DeleteAccount =
    Op<DeleteAccountRequest, DeleteAccountResponse>("POST", "/v2/account/delete", Auth::Bearer);
// Listed as TASK_ONLY, so the client gets MergeAccountAsync(req) and no callback form.
inline constexpr auto MergeAccount =
    Op<MergeAccountRequest, MergeAccountResponse>("POST", "/v2/account/merge", Auth::Bearer);
// The request is the provider's account record itself. AuthenticateApple has to wrap its account
// in a request record because a create flag travels beside it; linking has no such flag.
inline constexpr auto LinkApple = Op<AccountApple, Empty>("POST", "/v2/account/link/apple", Auth::Bearer);
inline constexpr auto LinkDevice = Op<AccountDevice, Empty>("POST", "/v2/account/link/device", Auth::Bearer);
inline constexpr auto LinkEmail = Op<AccountEmail, Empty>("POST", "/v2/account/link/email", Auth::Bearer);
// Linking an email by code takes two steps like the sign-in by code, but under /v2/link/email and
// with Bearer, as the player already has a session.
inline constexpr auto LinkEmailRequestCode =
    Op<LinkEmailRequestCodeRequest, Empty>("POST", "/v2/link/email/get_code", Auth::Bearer);
// Answers Empty where AuthenticateEmailVerifyCode answers a Session: linking hands out no new
// session.
inline constexpr auto LinkEmailVerifyCode =
    Op<LinkEmailVerifyCodeRequest, Empty>("POST", "/v2/link/email/verify_code", Auth::Bearer);
// Needs a wrapper record, unlike the other link calls, because sync goes in the query while only
// the Account member forms the body.
inline constexpr auto LinkFacebook = Op<LinkFacebookRequest, Empty>("POST", "/v2/account/link/facebook", Auth::Bearer)
                                         .WithBody(Member(&LinkFacebookRequest::Account))
                                         .WithQuery(Key("sync", &LinkFacebookRequest::Sync));
inline constexpr auto LinkFacebookInstantGame =
    Op<AccountFacebookInstantGame, Empty>("POST", "/v2/account/link/facebookinstantgame", Auth::Bearer);
inline constexpr auto LinkGameCenter =
    Op<AccountGameCenter, Empty>("POST", "/v2/account/link/gamecenter", Auth::Bearer);
// Keep the /code ending when copying this line: the matching unlink path doesn't have it.
inline constexpr auto LinkGoogle = Op<AccountGoogle, Empty>("POST", "/v2/account/link/google/code", Auth::Bearer);
// The id fills the {id} placeholder, so an Id of abc gives /v2/account/associate_orvane_id/abc.
// NoBody is stated because this is a PUT whose one value already sits in the path. The placeholder
// text in Param has to match the path exactly, braces included.
inline constexpr auto AssociateOrvaneId =
    Op<OrvaneId, OrvaneAccount>("PUT", "/v2/account/associate_orvane_id/{id}", Auth::Bearer)
        .WithBody(NoBody{})
        .WithPath(Param("{id}", &OrvaneId::Id));
// Unlinking takes the same account record as linking, except for Facebook, where the link call has
// its wrapper.
inline constexpr auto UnlinkApple = Op<AccountApple, Empty>("POST", "/v2/account/unlink/apple", Auth::Bearer);
inline constexpr auto UnlinkDevice = Op<AccountDevice, Empty>("POST", "/v2/account/unlink/device", Auth::Bearer);
inline constexpr auto UnlinkEmail = Op<AccountEmail, Empty>("POST", "/v2/account/unlink/email", Auth::Bearer);
// Takes the bare AccountFacebook, not LinkFacebookRequest, since there is no sync flag to send.
inline constexpr auto UnlinkFacebook = Op<AccountFacebook, Empty>("POST", "/v2/account/unlink/facebook", Auth::Bearer);
inline constexpr auto UnlinkFacebookInstantGame =
    Op<AccountFacebookInstantGame, Empty>("POST", "/v2/account/unlink/facebookinstantgame", Auth::Bearer);
inline constexpr auto UnlinkGameCenter =
    Op<AccountGameCenter, Empty>("POST", "/v2/account/unlink/gamecenter", Auth::Bearer);
// Ends at google, without the /code of the sign-in and link paths.
inline constexpr auto UnlinkGoogle = Op<AccountGoogle, Empty>("POST", "/v2/account/unlink/google", Auth::Bearer);
// Reverses AssociateOrvaneId with the same id in the path and the same OrvaneAccount answer, but
// by DELETE and on a different path segment.
inline constexpr auto UnlinkOrvaneId =
    Op<OrvaneId, OrvaneAccount>("DELETE", "/v2/account/unlink_orvane_id/{id}", Auth::Bearer)
        .WithPath(Param("{id}", &OrvaneId::Id));
// Splits its request: the Account member is the body and reset goes in the query. The answer is
// Empty, so the imported friends are not returned.
inline constexpr auto ImportFacebookFriends =
    Op<ImportFacebookFriendsRequest, Empty>("POST", "/v2/friend/facebook", Auth::Bearer)
        .WithBody(Member(&ImportFacebookFriendsRequest::Account))
        .WithQuery(Key("reset", &ImportFacebookFriendsRequest::Reset));
// A read sent as POST, with its request and response in records of their own.
inline constexpr auto GetUserClientAttributes =
    Op<GetUserClientAttributesReq, GetUserClientAttributesResp>("POST", "/v2/user/client/attributes", Auth::Bearer);

// Gifts, invitations, channels, feature rounds and events.
inline constexpr auto GetPendingGifts = Op<GetPendingGiftsReq, GetPendingGiftsResp>("POST", "/v2/gifts", Auth::Bearer);
// Listing and claiming are separate calls: GetPendingGifts posts to /v2/gifts and this one to the
// claim path below it.
inline constexpr auto ClaimGifts = Op<ClaimGiftsReq, ClaimGiftsResp>("POST", "/v2/gifts/claim", Auth::Bearer);
inline constexpr auto SendGiftsDebug =
    Op<SendGiftsDebugReq, SendGiftsDebugResp>("POST", "/v2/gifts/send/debug", Auth::Bearer);
inline constexpr auto InvitationsSync =
    Op<InvitationsSyncReq, InvitationsSyncResp>("POST", "/v2/invitations", Auth::Bearer);
// Separate from InvitationsSync, which posts to the parent path /v2/invitations.
inline constexpr auto InvitationsAccept =
    Op<InvitationsAcceptReq, InvitationsAcceptResp>("POST", "/v2/invitations/accept", Auth::Bearer);
// Only /debug is added to the path, yet the records differ from those of InvitationsAccept, so a
// request can't be passed to both.
inline constexpr auto InvitationsAcceptDebug =
    Op<InvitationsAcceptDebugReq, InvitationsAcceptDebugResp>("POST", "/v2/invitations/accept/debug", Auth::Bearer);
// The channel goes in the path and the paging values in the query: ChannelId c1 with Limit 20 asks
// for /v2/channel/c1 with limit=20.
inline constexpr auto ListChannelMessages =
    Op<ListChannelMessagesRequest, ChannelMessageList>("GET", "/v2/channel/{channel_id}", Auth::Bearer)
        .WithPath(Param("{channel_id}", &ListChannelMessagesRequest::ChannelId))
        .WithQuery(Key("limit", &ListChannelMessagesRequest::Limit),
                   Key("forward", &ListChannelMessagesRequest::Forward),
                   Key("cursor", &ListChannelMessagesRequest::Cursor));
// Scheduling, listing and deleting a round share /v2/feature_rounds and differ by method: PUT, GET
// and DELETE. All three answer FeatureRoundsResp, so one handler can take any of their results.
inline constexpr auto ScheduleFeatureRound =
    Op<FeatureRoundOptions, FeatureRoundsResp>("PUT", "/v2/feature_rounds", Auth::Bearer);
inline constexpr auto GetScheduledFeatureRounds =
    Op<NoRequest, FeatureRoundsResp>("GET", "/v2/feature_rounds", Auth::Bearer);
// Same answer type as GetScheduledFeatureRounds, with the selection made by the path alone.
inline constexpr auto GetNotFinishedFeatureRounds =
    Op<NoRequest, FeatureRoundsResp>("GET", "/v2/feature_rounds/not_finished", Auth::Bearer);
// Names the round by two query keys, feature_id and round_id; the path has no placeholder.
inline constexpr auto DeleteFeatureRound =
    Op<FeatureRoundDeleteReq, FeatureRoundsResp>("DELETE", "/v2/feature_rounds", Auth::Bearer)
        .WithQuery(Key("feature_id", &FeatureRoundDeleteReq::FeatureId),
                   Key("round_id", &FeatureRoundDeleteReq::RoundId));
// Addresses a whole feature instead of one round. Its query key is id, not the feature_id used
// above, and the answer is Empty, so the caller doesn't get a list of rounds back.
inline constexpr auto DeleteFeatureRounds =
    Op<FeatureId, Empty>("DELETE", "/v2/feature_rounds/feature", Auth::Bearer).WithQuery(Key("id", &FeatureId::Id));
// The three story event calls are all POSTs told apart by the last path segment: list, sync and
// vote.
inline constexpr auto StoryEventList =
    Op<StoryEventListReq, StoryEventListResp>("POST", "/v2/story_event/list", Auth::Bearer);
inline constexpr auto StoryEventSync =
    Op<StoryEventSyncReq, StoryEventSyncResp>("POST", "/v2/story_event/sync", Auth::Bearer);
inline constexpr auto StoryEventVote =
    Op<StoryEventVoteReq, StoryEventVoteResp>("POST", "/v2/story_event/vote", Auth::Bearer);
inline constexpr auto GetCompetitiveEventsMinVersion =
    Op<GetCompetitiveEventsMinVersionReq, GetCompetitiveEventsMinVersionResp>(
        "POST", "/v2/competitive_events/min_version", Auth::Bearer);
// Extends the path of GetCompetitiveEventsMinVersion by /reset and has records of its own.
inline constexpr auto ResetCompetitiveEventsMinVersion =
    Op<ResetCompetitiveEventsMinVersionReq, ResetCompetitiveEventsMinVersionResp>(
        "POST", "/v2/competitive_events/min_version/reset", Auth::Bearer);
inline constexpr auto CollectList = Op<CollectListReq, CollectListResp>("POST", "/v2/collect/list", Auth::Bearer);

// Remote configuration and update check.
inline constexpr auto GetOrvaneCalibrexConfig =
    Op<GetOrvaneCalibrexConfigReq, GetOrvaneCalibrexConfigResp>("POST", "/v2/orvanecalibrexconfig/get", Auth::Bearer);
// Same request and response types as GetOrvaneCalibrexConfig, so a caller can switch between the
// two without converting anything; only the path differs.
inline constexpr auto GetOrvaneCalibrexConfigWithFallback = Op<GetOrvaneCalibrexConfigReq, GetOrvaneCalibrexConfigResp>(
    "POST", "/v2/orvanecalibrexconfig/get/fallback", Auth::Bearer);
// The path is the bare config path, while reading adds /get. Debug shows in the constant alone.
inline constexpr auto SetOrvaneCalibrexConfigDebug =
    Op<SetOrvaneCalibrexConfigReq, SetOrvaneCalibrexConfigResp>("POST", "/v2/orvanecalibrexconfig", Auth::Bearer);
inline constexpr auto UpdateCheck =
    Op<UpdateCheckRequest, UpdateCheckResponse>("POST", "/v2/updatecheck", Auth::Bearer);
// Adding and removing take the same record type, so the request that added a rule can also be used
// to remove it. Both answer a BoolValue.
inline constexpr auto AddUpdateCheckRule =
    Op<UpdateCheckRuleRequest, BoolValue>("POST", "/v2/updatecheck/add_rule", Auth::Bearer);
inline constexpr auto RemoveUpdateCheckRule =
    Op<UpdateCheckRuleRequest, BoolValue>("POST", "/v2/updatecheck/remove_rule", Auth::Bearer);
// Shares /v2/updatecheck with UpdateCheck. The method alone separates running a check by POST from
// clearing the rules by DELETE, so take care when changing either line.
inline constexpr auto ClearAllUpdateCheckRules = Op<NoRequest, BoolValue>("DELETE", "/v2/updatecheck", Auth::Bearer);

// Storage, leaderboards and player profiles.
inline constexpr auto ReadStorageObjects =
    Op<ReadStorageObjectsRequest, StorageObjects>("POST", "/v2/storage", Auth::Bearer);
// On /v2/storage the POST reads and the PUT writes. The answer holds acknowledgements, not the
// stored objects. Listed as TASK_ONLY, so there is no callback form.
inline constexpr auto WriteStorageObjects =
    Op<WriteStorageObjectsRequest, StorageObjectAcks>("PUT", "/v2/storage", Auth::Bearer);
// A PUT on a /delete path of its own, which keeps it apart from the write on /v2/storage.
inline constexpr auto DeleteStorageObjects =
    Op<DeleteStorageObjectsRequest, Empty>("PUT", "/v2/storage/delete", Auth::Bearer);
// Everything but the leaderboard id goes in the query. ListLeaderboardPlayerDataRecords reads the
// same request record, so a key added here probably belongs there too.
inline constexpr auto ListLeaderboardRecords =
    Op<ListLeaderboardRecordsRequest, LeaderboardRecordList>("GET", "/v2/leaderboard/{leaderboard_id}", Auth::Bearer)
        .WithPath(Param("{leaderboard_id}", &ListLeaderboardRecordsRequest::LeaderboardId))
        .WithQuery(Key("sort_order", &ListLeaderboardRecordsRequest::SortOrder),
                   Key("limit", &ListLeaderboardRecordsRequest::Limit),
                   Key("offset", &ListLeaderboardRecordsRequest::Offset),
                   Key("owner_ids", &ListLeaderboardRecordsRequest::OwnerIds));
// Fills two placeholders: LeaderboardId weekly and OwnerId u7 give
// /v2/leaderboard/weekly/owner/u7. Only limit is left for the query; there is no sort order or
// offset as in the plain listing.
inline constexpr auto ListLeaderboardRecordsAroundOwner =
    Op<ListLeaderboardRecordsAroundOwnerRequest, LeaderboardRecordList>(
        "GET", "/v2/leaderboard/{leaderboard_id}/owner/{owner_id}", Auth::Bearer)
        .WithPath(Param("{leaderboard_id}", &ListLeaderboardRecordsAroundOwnerRequest::LeaderboardId),
                  Param("{owner_id}", &ListLeaderboardRecordsAroundOwnerRequest::OwnerId))
        .WithQuery(Key("limit", &ListLeaderboardRecordsAroundOwnerRequest::Limit));
// Takes the request of ListLeaderboardRecords but answers records with player data. The
// player_data segment stands before the leaderboard id, not after it.
inline constexpr auto ListLeaderboardPlayerDataRecords =
    Op<ListLeaderboardRecordsRequest, LeaderboardPlayerDataRecordList>(
        "GET", "/v2/leaderboard/player_data/{leaderboard_id}", Auth::Bearer)
        .WithPath(Param("{leaderboard_id}", &ListLeaderboardRecordsRequest::LeaderboardId))
        .WithQuery(Key("sort_order", &ListLeaderboardRecordsRequest::SortOrder),
                   Key("limit", &ListLeaderboardRecordsRequest::Limit),
                   Key("offset", &ListLeaderboardRecordsRequest::Offset),
                   Key("owner_ids", &ListLeaderboardRecordsRequest::OwnerIds));
// The player data form of ListLeaderboardRecordsAroundOwner, with the same request record,
// placeholders and limit key.
inline constexpr auto ListLeaderboardPlayerDataRecordsAroundOwner =
    Op<ListLeaderboardRecordsAroundOwnerRequest, LeaderboardPlayerDataRecordList>(
        "GET", "/v2/leaderboard/player_data/{leaderboard_id}/owner/{owner_id}", Auth::Bearer)
        .WithPath(Param("{leaderboard_id}", &ListLeaderboardRecordsAroundOwnerRequest::LeaderboardId),
                  Param("{owner_id}", &ListLeaderboardRecordsAroundOwnerRequest::OwnerId))
        .WithQuery(Key("limit", &ListLeaderboardRecordsAroundOwnerRequest::Limit));
// A fixed path with no placeholder, unlike the listing and delete calls, so the leaderboard can't
// be read off the URL.
inline constexpr auto WriteLeaderboardRecord =
    Op<WriteLeaderboardRecordRequest, LeaderboardRecord>("POST", "/v2/leaderboard/record/write", Auth::Bearer);
// Same path as ListLeaderboardRecords, with DELETE in place of GET. The request names a
// leaderboard, but the operation is about a record in it, not the leaderboard itself.
inline constexpr auto DeleteLeaderboardRecord =
    Op<DeleteLeaderboardRecordRequest, Empty>("DELETE", "/v2/leaderboard/{leaderboard_id}", Auth::Bearer)
        .WithPath(Param("{leaderboard_id}", &DeleteLeaderboardRecordRequest::LeaderboardId));
// The constant starts with Debug because the record is already called CreateLeaderboard; a
// descriptor of that name would hide it in this namespace.
inline constexpr auto DebugCreateLeaderboard =
    Op<CreateLeaderboard, Leaderboard>("POST", "/v2/debug/leaderboard/create", Auth::Bearer);
// A cleanup by POST that returns a response record, unlike DeleteLeaderboardRecord, which answers
// Empty.
inline constexpr auto LeaderboardDeleteOwnersOlderThan =
    Op<LeaderboardCleanupRequest, LeaderboardCleanupResponse>("POST", "/v2/leaderboard/cleanup/delete", Auth::Bearer);
inline constexpr auto GetPlayerProfile =
    Op<GetPlayerProfileReq, GetPlayerProfileResp>("POST", "/v2/player_profile", Auth::Bearer);
// Differs from the single lookup by one letter in the path, player_profiles against
// player_profile, and has its own records.
inline constexpr auto GetPlayerProfiles =
    Op<GetPlayerProfilesReq, GetPlayerProfilesResp>("POST", "/v2/player_profiles", Auth::Bearer);
// Takes and returns the same types as GetPlayerProfiles, so the two can be swapped by changing
// only the operation called.
inline constexpr auto GetPlayerProfilesWithFallback =
    Op<GetPlayerProfilesReq, GetPlayerProfilesResp>("POST", "/v2/player_profiles/fallback", Auth::Bearer);
// Updating goes through the singular path with /update added, by POST, where UpdateAccount uses
// PUT on the path it shares with its read.
inline constexpr auto UpdatePlayerProfile =
    Op<UpdatePlayerProfileReq, UpdatePlayerProfileResp>("POST", "/v2/player_profile/update", Auth::Bearer);

}  // namespace Cairn::Endpoints

// CALL: a task form NameAsync(req) and a callback form Name(req, success, apiFail, genericFail).
// CALL_WITHOUT_REQUEST: NameAsync() and Name(success, apiFail, genericFail).
// TASK_ONLY: NameAsync(req) alone.
#define CAIRN_OPERATIONS(CALL, CALL_WITHOUT_REQUEST, TASK_ONLY) \
  /* Sign-in and session refresh */                             \
  CALL(AuthenticateApple)                                       \
  CALL(AuthenticateDevice)                                      \
  CALL(AuthenticateEmail)                                       \
  CALL(AuthenticateEmailRequestCode)                            \
  CALL(AuthenticateEmailVerifyCode)                             \
  CALL(AuthenticateFacebook)                                    \
  CALL(AuthenticateFacebookInstantGame)                         \
  CALL(AuthenticateGameCenter)                                  \
  CALL(AuthenticateGoogle)                                      \
  CALL(SessionRefresh)                                          \
  /* Service checks and debug calls */                          \
  CALL_WITHOUT_REQUEST(Echo)                                    \
  CALL_WITHOUT_REQUEST(Version)                                 \
  CALL_WITHOUT_REQUEST(Readiness)                               \
  CALL_WITHOUT_REQUEST(ServerTime)                              \
  CALL(CodeGenEcho)                                             \
  CALL(Codegen)                                                 \
  CALL(Sleep)                                                   \
  CALL_WITHOUT_REQUEST(StopHammertime)                          \
  CALL(AddRewardItemsDebug)                                     \
  CALL(DeleteRewardItemsDebug)                                  \
  CALL(OneSignalSendStringNotificationDebug)                    \
  CALL(OneSignalSendTemplateNotificationDebug)                  \
  /* Account, link and unlink */                                \
  CALL_WITHOUT_REQUEST(GetAccount)                              \
  CALL(UpdateAccount)                                           \
  CALL(DeleteAccount)                                           \
  TASK_ONLY(MergeAccount)                                       \
  CALL(LinkApple)                                               \
  CALL(LinkDevice)                                              \
  CALL(LinkEmail)                                               \
  CALL(LinkEmailRequestCode)                                    \
  CALL(LinkEmailVerifyCode)                                     \
  CALL(LinkFacebook)                                            \
  CALL(LinkFacebookInstantGame)                                 \
  CALL(LinkGameCenter)                                          \
  CALL(LinkGoogle)                                              \
  CALL(AssociateOrvaneId)                                       \
  CALL(UnlinkApple)                                             \
  CALL(UnlinkDevice)                                            \
  CALL(UnlinkEmail)                                             \
  CALL(UnlinkFacebook)                                          \
  CALL(UnlinkFacebookInstantGame)                               \
  CALL(UnlinkGameCenter)                                        \
  CALL(UnlinkGoogle)                                            \
  CALL(UnlinkOrvaneId)                                          \
  CALL(ImportFacebookFriends)                                   \
  CALL(GetUserClientAttributes)                                 \
  /* Gifts, invitations, channels, feature rounds and events */ \
  CALL(GetPendingGifts)                                         \
  CALL(ClaimGifts)                                              \
  CALL(SendGiftsDebug)                                          \
  CALL(InvitationsSync)                                         \
  CALL(InvitationsAccept)                                       \
  CALL(InvitationsAcceptDebug)                                  \
  CALL(ListChannelMessages)                                     \
  CALL(ScheduleFeatureRound)                                    \
  CALL_WITHOUT_REQUEST(GetScheduledFeatureRounds)               \
  CALL_WITHOUT_REQUEST(GetNotFinishedFeatureRounds)             \
  CALL(DeleteFeatureRound)                                      \
  CALL(DeleteFeatureRounds)                                     \
  CALL(StoryEventList)                                          \
  CALL(StoryEventSync)                                          \
  CALL(StoryEventVote)                                          \
  CALL(GetCompetitiveEventsMinVersion)                          \
  CALL(ResetCompetitiveEventsMinVersion)                        \
  CALL(CollectList)                                             \
  /* Remote configuration and update check */                   \
  CALL(GetOrvaneCalibrexConfig)                                 \
  CALL(GetOrvaneCalibrexConfigWithFallback)                     \
  CALL(SetOrvaneCalibrexConfigDebug)                            \
  CALL(UpdateCheck)                                             \
  CALL(AddUpdateCheckRule)                                      \
  CALL(RemoveUpdateCheckRule)                                   \
  CALL_WITHOUT_REQUEST(ClearAllUpdateCheckRules)                \
  /* Storage, leaderboards and player profiles */               \
  CALL(ReadStorageObjects)                                      \
  TASK_ONLY(WriteStorageObjects)                                \
  CALL(DeleteStorageObjects)                                    \
  CALL(ListLeaderboardRecords)                                  \
  CALL(ListLeaderboardRecordsAroundOwner)                       \
  CALL(ListLeaderboardPlayerDataRecords)                        \
  CALL(ListLeaderboardPlayerDataRecordsAroundOwner)             \
  CALL(WriteLeaderboardRecord)                                  \
  CALL(DeleteLeaderboardRecord)                                 \
  CALL(DebugCreateLeaderboard)                                  \
  CALL(LeaderboardDeleteOwnersOlderThan)                        \
  CALL(GetPlayerProfile)                                        \
  CALL(GetPlayerProfiles)                                       \
  CALL(GetPlayerProfilesWithFallback)                           \
  CALL(UpdatePlayerProfile)
