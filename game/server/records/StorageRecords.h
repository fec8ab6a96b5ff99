#pragma once
// Records of storage objects, leaderboards and player profiles.
//
// Plain data with fixed JSON member names (ApiJson gives the wire rules). A text,
// list, map or nested record that is none is left out of a written body; the
// empty record holds empty lists and maps. Unix times are 64-bit seconds.
#include "game/server/records/ApiRecord.h"

namespace CairnHttp {

// Enumeration of how a leaderboard combines a new score with the stored one.
enum class Operator : int32_t {
  NO_OVERRIDE = 0,
  BEST = 1,
  SET = 2,
  INCREMENT = 3,
  DECREMENT = 4,
};

// Enumeration of the outcome of a profile update.
enum class UpdatePlayerProfileResult : int32_t {
  SUCCESS = 0,
  INVALID_DISPLAY_NAME = 1,
  INVALID_COUNTRY_CODE = 2,
};

// One object to read, named by collection, key and owner. Element of `ReadStorageObjectsRequest`.
struct ReadStorageObjectId {
  std::optional<std::string> Collection;
  std::optional<std::string> Key;
  std::optional<std::string> UserId;

  bool operator==(const ReadStorageObjectId&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("collection", &ReadStorageObjectId::Collection), Field("key", &ReadStorageObjectId::Key),
                      Field("user_id", &ReadStorageObjectId::UserId)};
  }
};

// Request body of `ReadStorageObjectsAsync`.
struct ReadStorageObjectsRequest {
  std::optional<std::vector<CairnHttp::ReadStorageObjectId>> ObjectIds = std::vector<CairnHttp::ReadStorageObjectId>{};

  bool operator==(const ReadStorageObjectsRequest&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("object_ids", &ReadStorageObjectsRequest::ObjectIds)}; }
};

// One stored object as the server returns it. `Value` is the object's content as text (the cloud
// save stores a save record's JSON text there, so it arrives as a JSON string member, not as a
// nested object); `Version` is the server's version tag of the object; `UpdateTime` is the time of
// the last write as a date-time text. Element of `StorageObjects`.
struct StorageObject {
  std::optional<std::string> Collection;
  std::optional<std::string> Key;
  std::optional<std::string> UserId;
  std::optional<std::string> Value;
  std::optional<std::string> Version;
  std::optional<std::string> UpdateTime;

  bool operator==(const StorageObject&) const = default;
  static constexpr auto Fields() {
    return std::tuple{
        Field("collection", &StorageObject::Collection), Field("key", &StorageObject::Key),
        Field("user_id", &StorageObject::UserId),        Field("value", &StorageObject::Value),
        Field("version", &StorageObject::Version),       Field("update_time", &StorageObject::UpdateTime)};
  }
};

// Response of `ReadStorageObjectsAsync`; objects that were asked for and do not exist are simply
// not in the list.
struct StorageObjects {
  std::optional<std::vector<CairnHttp::StorageObject>> Objects = std::vector<CairnHttp::StorageObject>{};

  bool operator==(const StorageObjects&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("objects", &StorageObjects::Objects)}; }
};

// One object to write. `Version` is the version the writer last saw (the empty string is sent as an
// empty member, null leaves the member out). Element of `WriteStorageObjectsRequest`.
struct WriteStorageObject {
  std::optional<std::string> Collection;
  std::optional<std::string> Key;
  std::optional<std::string> Value;
  std::optional<std::string> Version;

  bool operator==(const WriteStorageObject&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("collection", &WriteStorageObject::Collection), Field("key", &WriteStorageObject::Key),
                      Field("value", &WriteStorageObject::Value), Field("version", &WriteStorageObject::Version)};
  }
};

// Request body of `WriteStorageObjectsAsync`.
struct WriteStorageObjectsRequest {
  std::optional<std::vector<CairnHttp::WriteStorageObject>> Objects = std::vector<CairnHttp::WriteStorageObject>{};

  bool operator==(const WriteStorageObjectsRequest&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("objects", &WriteStorageObjectsRequest::Objects)}; }
};

// The acknowledgement of one written object, with its new version. Element of `StorageObjectAcks`.
struct StorageObjectAck {
  std::optional<std::string> Collection;
  std::optional<std::string> Key;
  std::optional<std::string> Version;
  std::optional<std::string> UserId;

  bool operator==(const StorageObjectAck&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("collection", &StorageObjectAck::Collection), Field("key", &StorageObjectAck::Key),
                      Field("version", &StorageObjectAck::Version), Field("user_id", &StorageObjectAck::UserId)};
  }
};

// Response of `WriteStorageObjectsAsync`, one acknowledgement per written object.
struct StorageObjectAcks {
  std::optional<std::vector<CairnHttp::StorageObjectAck>> Acks = std::vector<CairnHttp::StorageObjectAck>{};

  bool operator==(const StorageObjectAcks&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("acks", &StorageObjectAcks::Acks)}; }
};

// One object to delete, named by collection and key; it has no owner field. Element of
// `DeleteStorageObjectsRequest`.
struct DeleteStorageObjectId {
  std::optional<std::string> Collection;
  std::optional<std::string> Key;

  bool operator==(const DeleteStorageObjectId&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("collection", &DeleteStorageObjectId::Collection),
                      Field("key", &DeleteStorageObjectId::Key)};
  }
};

// Request body of `DeleteStorageObjectsAsync`.
struct DeleteStorageObjectsRequest {
  std::optional<std::vector<CairnHttp::DeleteStorageObjectId>> ObjectIds =
      std::vector<CairnHttp::DeleteStorageObjectId>{};

  bool operator==(const DeleteStorageObjectsRequest&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("object_ids", &DeleteStorageObjectsRequest::ObjectIds)}; }
};

// Request of `ListLeaderboardRecordsAsync` and `ListLeaderboardPlayerDataRecordsAsync`. It is never
// written as a JSON body: `LeaderboardId` goes into the path and `SortOrder`, `Limit`, `Offset` and
// `OwnerIds` into the query, as  describes. `SortOrder` is a keyword that the server interprets
// (the game sends "desc").
struct ListLeaderboardRecordsRequest {
  std::optional<std::vector<std::string>> OwnerIds = std::vector<std::string>{};
  std::optional<std::string> LeaderboardId;
  std::optional<std::string> SortOrder;
  int32_t Limit = 0;
  int32_t Offset = 0;

  bool operator==(const ListLeaderboardRecordsRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("owner_ids", &ListLeaderboardRecordsRequest::OwnerIds),
                      Field("leaderboard_id", &ListLeaderboardRecordsRequest::LeaderboardId),
                      Field("sort_order", &ListLeaderboardRecordsRequest::SortOrder),
                      Field("limit", &ListLeaderboardRecordsRequest::Limit),
                      Field("offset", &ListLeaderboardRecordsRequest::Offset)};
  }
};

// Request of `ListLeaderboardRecordsAroundOwnerAsync` and
// `ListLeaderboardPlayerDataRecordsAroundOwnerAsync`. It is never written as a JSON body:
// `LeaderboardId` and `OwnerId` go into the path, `Limit` into the query when it has a value.
struct ListLeaderboardRecordsAroundOwnerRequest {
  std::optional<std::string> LeaderboardId;
  std::optional<int32_t> Limit;
  std::optional<std::string> OwnerId;

  bool operator==(const ListLeaderboardRecordsAroundOwnerRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("leaderboard_id", &ListLeaderboardRecordsAroundOwnerRequest::LeaderboardId),
                      Field("limit", &ListLeaderboardRecordsAroundOwnerRequest::Limit),
                      Field("owner_id", &ListLeaderboardRecordsAroundOwnerRequest::OwnerId)};
  }
};

// One owner's score on one leaderboard, with the owner's rank. Element of `LeaderboardRecordList`;
// also the response of `WriteLeaderboardRecordAsync` (the record as written).
struct LeaderboardRecord {
  std::optional<std::string> LeaderboardId;
  std::optional<std::string> OwnerId;
  int32_t Score = 0;
  int32_t Rank = 0;

  bool operator==(const LeaderboardRecord&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("leaderboard_id", &LeaderboardRecord::LeaderboardId),
                      Field("owner_id", &LeaderboardRecord::OwnerId), Field("score", &LeaderboardRecord::Score),
                      Field("rank", &LeaderboardRecord::Rank)};
  }
};

// Response of `ListLeaderboardRecordsAsync` and `ListLeaderboardRecordsAroundOwnerAsync`: `Records`
// (the listed entries, in the order in which the game shows them), `OwnerRecords` (the entries of
// the owners named in the request) and the count `Total`.
struct LeaderboardRecordList {
  std::optional<std::vector<CairnHttp::LeaderboardRecord>> Records = std::vector<CairnHttp::LeaderboardRecord>{};
  std::optional<std::vector<CairnHttp::LeaderboardRecord>> OwnerRecords = std::vector<CairnHttp::LeaderboardRecord>{};
  int32_t Total = 0;

  bool operator==(const LeaderboardRecordList&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("records", &LeaderboardRecordList::Records),
                      Field("owner_records", &LeaderboardRecordList::OwnerRecords),
                      Field("total", &LeaderboardRecordList::Total)};
  }
};

// The badge of a player's profile: the best position reached and a counter. Nested in `PlayerData`.
struct Badge {
  int32_t BestPosition = 0;
  int32_t Counter = 0;

  bool operator==(const Badge&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("best_position", &Badge::BestPosition), Field("counter", &Badge::Counter)};
  }
};

// A player's public profile as the server keeps it: badge, user id, display name, avatar by address
// and by id, points, position in the ranking, country code and frame id. It is the entry of the
// player-data leaderboards and the profile of the profile operations; the game also builds it
// locally to describe a player. The fields are named `AvatarURL`, `AvatarID` and `FrameID`, with
// capital URL and ID.
struct PlayerData {
  std::optional<CairnHttp::Badge> Badge;
  std::optional<std::string> UserId;
  std::optional<std::string> DisplayName;
  std::optional<std::string> AvatarURL;
  std::optional<std::string> AvatarID;
  int32_t Points = 0;
  int32_t PositionInRanking = 0;
  std::optional<std::string> CountryCode;
  std::optional<std::string> FrameID;

  bool operator==(const PlayerData&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("badge", &PlayerData::Badge),
                      Field("user_id", &PlayerData::UserId),
                      Field("display_name", &PlayerData::DisplayName),
                      Field("avatar_url", &PlayerData::AvatarURL),
                      Field("avatar_id", &PlayerData::AvatarID),
                      Field("points", &PlayerData::Points),
                      Field("position_in_ranking", &PlayerData::PositionInRanking),
                      Field("country_code", &PlayerData::CountryCode),
                      Field("frame_id", &PlayerData::FrameID)};
  }
};

// One leaderboard entry given as the owner's public player data (`PlayerData`, which carries the
// points and the position in the ranking) with the leaderboard id. Element of
// `LeaderboardPlayerDataRecordList`.
struct LeaderboardPlayerDataRecord {
  std::optional<CairnHttp::PlayerData> PlayerData;
  std::optional<std::string> LeaderboardId;

  bool operator==(const LeaderboardPlayerDataRecord&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("player_data", &LeaderboardPlayerDataRecord::PlayerData),
                      Field("leaderboard_id", &LeaderboardPlayerDataRecord::LeaderboardId)};
  }
};

// Response of `ListLeaderboardPlayerDataRecordsAsync` and
// `ListLeaderboardPlayerDataRecordsAroundOwnerAsync`, with the same three parts as
// `LeaderboardRecordList`.
struct LeaderboardPlayerDataRecordList {
  std::optional<std::vector<CairnHttp::LeaderboardPlayerDataRecord>> Records =
      std::vector<CairnHttp::LeaderboardPlayerDataRecord>{};
  std::optional<std::vector<CairnHttp::LeaderboardPlayerDataRecord>> OwnerRecords =
      std::vector<CairnHttp::LeaderboardPlayerDataRecord>{};
  int32_t Total = 0;

  bool operator==(const LeaderboardPlayerDataRecordList&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("records", &LeaderboardPlayerDataRecordList::Records),
                      Field("owner_records", &LeaderboardPlayerDataRecordList::OwnerRecords),
                      Field("total", &LeaderboardPlayerDataRecordList::Total)};
  }
};

// Request body of `WriteLeaderboardRecordAsync`; the leaderboard id travels in the body.
struct WriteLeaderboardRecordRequest {
  std::optional<std::string> LeaderboardId;
  int32_t Score = 0;

  bool operator==(const WriteLeaderboardRecordRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("leaderboard_id", &WriteLeaderboardRecordRequest::LeaderboardId),
                      Field("score", &WriteLeaderboardRecordRequest::Score)};
  }
};

// Request of `DeleteLeaderboardRecordAsync`. It is never written as a JSON body: `LeaderboardId`
// goes into the path.
struct DeleteLeaderboardRecordRequest {
  std::optional<std::string> LeaderboardId;

  bool operator==(const DeleteLeaderboardRecordRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("leaderboard_id", &DeleteLeaderboardRecordRequest::LeaderboardId)};
  }
};

// Request body of `DebugCreateLeaderboardAsync`. Sort order and operator are sent as text here,
// while the created `Leaderboard` returns the sort order as a number and the operator as a
// `CairnHttp::Operator`.
struct CreateLeaderboard {
  std::optional<std::string> Id;
  std::optional<std::string> SortOrder;
  std::optional<std::string> Operator;
  std::optional<std::string> Title;

  bool operator==(const CreateLeaderboard&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("id", &CreateLeaderboard::Id), Field("sort_order", &CreateLeaderboard::SortOrder),
                      Field("operator", &CreateLeaderboard::Operator), Field("title", &CreateLeaderboard::Title)};
  }
};

// One leaderboard's definition. Response of `DebugCreateLeaderboardAsync`; element of
// `LeaderboardList`.
struct Leaderboard {
  std::optional<std::string> Id;
  int32_t SortOrder = 0;
  CairnHttp::Operator Operator = CairnHttp::Operator{};
  std::optional<std::string> Title;

  bool operator==(const Leaderboard&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("id", &Leaderboard::Id), Field("sort_order", &Leaderboard::SortOrder),
                      Field("operator", &Leaderboard::Operator), Field("title", &Leaderboard::Title)};
  }
};

// A page of leaderboards with the cursor of the next page; no operation sends or receives it.
struct LeaderboardList {
  std::optional<std::vector<CairnHttp::Leaderboard>> Leaderboards = std::vector<CairnHttp::Leaderboard>{};
  std::optional<std::string> Cursor;

  bool operator==(const LeaderboardList&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("leaderboards", &LeaderboardList::Leaderboards), Field("cursor", &LeaderboardList::Cursor)};
  }
};

// Request body of `LeaderboardDeleteOwnersOlderThanAsync`: the leaderboard, a time in Unix seconds,
// a limit, a confirmation flag and a password, all interpreted by the server. `Password` is
// supplied by the caller; the client holds no value for it.
struct LeaderboardCleanupRequest {
  std::optional<std::string> LeaderboardId;
  int64_t TimeUnix = 0;
  int32_t Limit = 0;
  bool Confirm = false;
  std::optional<std::string> Password;

  bool operator==(const LeaderboardCleanupRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{
        Field("leaderboard_id", &LeaderboardCleanupRequest::LeaderboardId),
        Field("time_unix", &LeaderboardCleanupRequest::TimeUnix), Field("limit", &LeaderboardCleanupRequest::Limit),
        Field("confirm", &LeaderboardCleanupRequest::Confirm), Field("password", &LeaderboardCleanupRequest::Password)};
  }
};

// Response of `LeaderboardDeleteOwnersOlderThanAsync`: a list of owner ids and the count
// `TotalExisting`.
struct LeaderboardCleanupResponse {
  std::optional<std::vector<std::string>> Owners = std::vector<std::string>{};
  int32_t TotalExisting = 0;

  bool operator==(const LeaderboardCleanupResponse&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("owners", &LeaderboardCleanupResponse::Owners),
                      Field("total_existing", &LeaderboardCleanupResponse::TotalExisting)};
  }
};

// The same selection as `LeaderboardCleanupRequest` without the confirmation and the password; no
// operation sends it.
struct LeaderboardLookupCleanupRequest {
  std::optional<std::string> LeaderboardId;
  int64_t TimeUnix = 0;
  int32_t Limit = 0;

  bool operator==(const LeaderboardLookupCleanupRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("leaderboard_id", &LeaderboardLookupCleanupRequest::LeaderboardId),
                      Field("time_unix", &LeaderboardLookupCleanupRequest::TimeUnix),
                      Field("limit", &LeaderboardLookupCleanupRequest::Limit)};
  }
};

// Request body of `GetPlayerProfileAsync`. It has no fields, so it is written as "{}"; it names no
// player, and the game uses it to read the player's own profile.
struct GetPlayerProfileReq {
  bool operator==(const GetPlayerProfileReq&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};

// Response of `GetPlayerProfileAsync`.
struct GetPlayerProfileResp {
  std::optional<CairnHttp::PlayerData> PlayerProfile;

  bool operator==(const GetPlayerProfileResp&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("player_profile", &GetPlayerProfileResp::PlayerProfile)}; }
};

// Request body of `GetPlayerProfilesAsync` and `GetPlayerProfilesWithFallbackAsync`: the user ids
// whose profiles are wanted. Like every text an id may be null, and is then sent as null.
struct GetPlayerProfilesReq {
  std::optional<std::vector<std::optional<std::string>>> UserIds = std::vector<std::optional<std::string>>{};

  bool operator==(const GetPlayerProfilesReq&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("user_ids", &GetPlayerProfilesReq::UserIds)}; }
};

// Response of `GetPlayerProfilesAsync` and `GetPlayerProfilesWithFallbackAsync`: the profiles as a
// map keyed by text.
struct GetPlayerProfilesResp {
  std::optional<Map<CairnHttp::PlayerData>> PlayerProfiles = Map<CairnHttp::PlayerData>{};

  bool operator==(const GetPlayerProfilesResp&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("player_profiles", &GetPlayerProfilesResp::PlayerProfiles)};
  }
};

// Request body of `UpdatePlayerProfileAsync`: the badge ids to show, display name, avatar id,
// avatar address, country code and frame id. The fields are named `AvatarID`, `AvatarURL` and
// `FrameId` (`FrameId` here, `FrameID` in `PlayerData`), and their order differs from `PlayerData`.
struct UpdatePlayerProfileReq {
  std::optional<std::vector<std::string>> BadgeIds = std::vector<std::string>{};
  std::optional<std::string> DisplayName;
  std::optional<std::string> AvatarID;
  std::optional<std::string> AvatarURL;
  std::optional<std::string> CountryCode;
  std::optional<std::string> FrameId;

  bool operator==(const UpdatePlayerProfileReq&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("badge_ids", &UpdatePlayerProfileReq::BadgeIds),
                      Field("display_name", &UpdatePlayerProfileReq::DisplayName),
                      Field("avatar_id", &UpdatePlayerProfileReq::AvatarID),
                      Field("avatar_url", &UpdatePlayerProfileReq::AvatarURL),
                      Field("country_code", &UpdatePlayerProfileReq::CountryCode),
                      Field("frame_id", &UpdatePlayerProfileReq::FrameId)};
  }
};

// Response of `UpdatePlayerProfileAsync`: the profile as stored and the outcome.
struct UpdatePlayerProfileResp {
  std::optional<CairnHttp::PlayerData> PlayerProfile;
  CairnHttp::UpdatePlayerProfileResult Result = CairnHttp::UpdatePlayerProfileResult{};

  bool operator==(const UpdatePlayerProfileResp&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("player_profile", &UpdatePlayerProfileResp::PlayerProfile),
                      Field("result", &UpdatePlayerProfileResp::Result)};
  }
};

}  // namespace CairnHttp

template <>
struct engine::json::EnumNames<CairnHttp::Operator> {
  static constexpr std::array<std::pair<CairnHttp::Operator, std::string_view>, 5> values{{
      {CairnHttp::Operator::NO_OVERRIDE, "NO_OVERRIDE"},
      {CairnHttp::Operator::BEST, "BEST"},
      {CairnHttp::Operator::SET, "SET"},
      {CairnHttp::Operator::INCREMENT, "INCREMENT"},
      {CairnHttp::Operator::DECREMENT, "DECREMENT"},
  }};
};

template <>
struct engine::json::EnumNames<CairnHttp::UpdatePlayerProfileResult> {
  static constexpr std::array<std::pair<CairnHttp::UpdatePlayerProfileResult, std::string_view>, 3> values{{
      {CairnHttp::UpdatePlayerProfileResult::SUCCESS, "SUCCESS"},
      {CairnHttp::UpdatePlayerProfileResult::INVALID_DISPLAY_NAME, "INVALID_DISPLAY_NAME"},
      {CairnHttp::UpdatePlayerProfileResult::INVALID_COUNTRY_CODE, "INVALID_COUNTRY_CODE"},
  }};
};
