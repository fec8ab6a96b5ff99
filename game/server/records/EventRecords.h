#pragma once
// Records of channel messages, feature rounds, story events, competitive events,
// collect events and achievements.
//
// Plain data with fixed JSON member names (ApiJson gives the wire rules). A text,
// list, map or nested record that is none is left out of a written body; the
// empty record holds empty lists and maps. Unix times are 64-bit seconds.
#include "game/server/records/ApiRecord.h"

namespace CairnHttp {

// Enumeration of the state of a collect event.
enum class CollectStatus : int32_t {
  ANTICIPATION = 0,
  RUNNING_WITHOUT_PLAYER = 1,
  RUNNING_WITH_PLAYER = 2,
  FINISHED = 3,
};

// Body of the competitive-events minimum version reset; written "{}".
struct ResetCompetitiveEventsMinVersionReq {
  bool operator==(const ResetCompetitiveEventsMinVersionReq&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};

// Answer of the competitive-events minimum version reset.
struct ResetCompetitiveEventsMinVersionResp {
  bool operator==(const ResetCompetitiveEventsMinVersionResp&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};


// Request of `ListChannelMessagesAsync`. It is never written as a JSON body: `ChannelId` goes into
// the path as {channel_id}; `Limit` and `Forward` go into the query each when it has a value,
// `Cursor` when it is not null.
struct ListChannelMessagesRequest {
  std::optional<std::string> ChannelId;
  std::optional<int32_t> Limit;
  std::optional<bool> Forward;
  std::optional<std::string> Cursor;

  bool operator==(const ListChannelMessagesRequest&) const = default;
  static constexpr auto Fields() {
    return std::tuple{
        Field("channel_id", &ListChannelMessagesRequest::ChannelId), Field("limit", &ListChannelMessagesRequest::Limit),
        Field("forward", &ListChannelMessagesRequest::Forward), Field("cursor", &ListChannelMessagesRequest::Cursor)};
  }
};

// One message of a chat channel: channel and message ids, an optional code, the sender, the content
// as text, creation and update times as date-time texts, an optional persistence flag, a room name,
// a group id and two user ids. Element of `ChannelMessageList`.
struct ChannelMessage {
  std::optional<std::string> ChannelId;
  std::optional<std::string> MessageId;
  std::optional<int32_t> Code;
  std::optional<std::string> SenderId;
  std::optional<std::string> Content;
  std::optional<std::string> CreateTime;
  std::optional<std::string> UpdateTime;
  std::optional<bool> Persistent;
  std::optional<std::string> RoomName;
  std::optional<std::string> GroupId;
  std::optional<std::string> UserIdOne;
  std::optional<std::string> UserIdTwo;

  bool operator==(const ChannelMessage&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("channel_id", &ChannelMessage::ChannelId),
                      Field("message_id", &ChannelMessage::MessageId),
                      Field("code", &ChannelMessage::Code),
                      Field("sender_id", &ChannelMessage::SenderId),
                      Field("content", &ChannelMessage::Content),
                      Field("create_time", &ChannelMessage::CreateTime),
                      Field("update_time", &ChannelMessage::UpdateTime),
                      Field("persistent", &ChannelMessage::Persistent),
                      Field("room_name", &ChannelMessage::RoomName),
                      Field("group_id", &ChannelMessage::GroupId),
                      Field("user_id_one", &ChannelMessage::UserIdOne),
                      Field("user_id_two", &ChannelMessage::UserIdTwo)};
  }
};

// Response of `ListChannelMessagesAsync`: the messages and the next, previous and cacheable
// cursors.
struct ChannelMessageList {
  std::optional<std::vector<CairnHttp::ChannelMessage>> Messages = std::vector<CairnHttp::ChannelMessage>{};
  std::optional<std::string> NextCursor;
  std::optional<std::string> PrevCursor;
  std::optional<std::string> CacheableCursor;

  bool operator==(const ChannelMessageList&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("messages", &ChannelMessageList::Messages),
                      Field("next_cursor", &ChannelMessageList::NextCursor),
                      Field("prev_cursor", &ChannelMessageList::PrevCursor),
                      Field("cacheable_cursor", &ChannelMessageList::CacheableCursor)};
  }
};

// Body of `ScheduleFeatureRoundAsync`: the feature, the start as seconds from now, the duration in
// seconds, and the round's data as text.
struct FeatureRoundOptions {
  std::optional<std::string> FeatureId;
  int32_t StartInSecondsFromNow = 0;
  int32_t DurationInSeconds = 0;
  std::optional<std::string> Data;

  bool operator==(const FeatureRoundOptions&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("feature_id", &FeatureRoundOptions::FeatureId),
                      Field("start_in_seconds_from_now", &FeatureRoundOptions::StartInSecondsFromNow),
                      Field("duration_in_seconds", &FeatureRoundOptions::DurationInSeconds),
                      Field("data", &FeatureRoundOptions::Data)};
  }
};

// One scheduled round of a feature: feature id, round id, start and end as Unix seconds, and the
// round's data as text. Element of `FeatureRoundsResp`.
struct FeatureRound {
  std::optional<std::string> FeatureId;
  std::optional<std::string> RoundId;
  int64_t StartEpoch = 0;
  int64_t EndEpoch = 0;
  std::optional<std::string> RoundData;

  bool operator==(const FeatureRound&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("feature_id", &FeatureRound::FeatureId), Field("round_id", &FeatureRound::RoundId),
                      Field("start_epoch", &FeatureRound::StartEpoch), Field("end_epoch", &FeatureRound::EndEpoch),
                      Field("round_data", &FeatureRound::RoundData)};
  }
};

// Response of `ScheduleFeatureRoundAsync`, `DeleteFeatureRoundAsync`,
// `GetNotFinishedFeatureRoundsAsync` and `GetScheduledFeatureRoundsAsync`: a list of rounds.
struct FeatureRoundsResp {
  std::optional<std::vector<CairnHttp::FeatureRound>> Rounds = std::vector<CairnHttp::FeatureRound>{};

  bool operator==(const FeatureRoundsResp&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("rounds", &FeatureRoundsResp::Rounds)}; }
};

// Request of `DeleteFeatureRoundAsync`. It is never written as a JSON body: `FeatureId` and
// `RoundId` go into the query, each when it is not null.
struct FeatureRoundDeleteReq {
  std::optional<std::string> FeatureId;
  std::optional<std::string> RoundId;

  bool operator==(const FeatureRoundDeleteReq&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("feature_id", &FeatureRoundDeleteReq::FeatureId),
                      Field("round_id", &FeatureRoundDeleteReq::RoundId)};
  }
};

// Request of `DeleteFeatureRoundsAsync`. It is never written as a JSON body: `Id` goes into the
// query as "id" when it is not null.
struct FeatureId {
  std::optional<std::string> Id;

  bool operator==(const FeatureId&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("id", &FeatureId::Id)}; }
};

// Body of `GetCompetitiveEventsMinVersionAsync`; it has no fields.
struct GetCompetitiveEventsMinVersionReq {
  bool operator==(const GetCompetitiveEventsMinVersionReq&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};

// Response of `GetCompetitiveEventsMinVersionAsync`: the lowest application version for which the
// feature is enabled and the lowest version that may join, both as version texts.
struct GetCompetitiveEventsMinVersionResp {
  std::optional<std::string> MinVersionFeatureEnabled;
  std::optional<std::string> MinVersionToJoin;

  bool operator==(const GetCompetitiveEventsMinVersionResp&) const = default;
  static constexpr auto Fields() {
    return std::tuple{
        Field("min_version_feature_enabled", &GetCompetitiveEventsMinVersionResp::MinVersionFeatureEnabled),
        Field("min_version_to_join", &GetCompetitiveEventsMinVersionResp::MinVersionToJoin)};
  }
};

// Body of `StoryEventListAsync`; it has no fields.
struct StoryEventListReq {
  bool operator==(const StoryEventListReq&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};

// A start and an end, each as a signed number of seconds (a delta). Nested in `StoryEventEpisode`
// and `CollectEvent`.
struct TimingData {
  int32_t StartDeltaSeconds = 0;
  int32_t EndDeltaSeconds = 0;

  bool operator==(const TimingData&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("start_delta_seconds", &TimingData::StartDeltaSeconds),
                      Field("end_delta_seconds", &TimingData::EndDeltaSeconds)};
  }
};

// One episode of a story event: the timing of its vote, the results (a map from text to 32-bit
// integer), its number, the total number of votes, and the option the player voted for. Element of
// `StoryEvent`.
struct StoryEventEpisode {
  std::optional<CairnHttp::TimingData> VoteTimingData;
  std::optional<Map<int32_t>> Results = Map<int32_t>{};
  int32_t Number = 0;
  int32_t TotalVotes = 0;
  int32_t VotedOption = 0;

  bool operator==(const StoryEventEpisode&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("vote_timing_data", &StoryEventEpisode::VoteTimingData),
                      Field("results", &StoryEventEpisode::Results), Field("number", &StoryEventEpisode::Number),
                      Field("total_votes", &StoryEventEpisode::TotalVotes),
                      Field("voted_option", &StoryEventEpisode::VotedOption)};
  }
};

// One story event: its episodes and its id. Element of `StoryEventListResp`; nested in
// `StoryEventSyncResp` and `StoryEventVoteResp`.
struct StoryEvent {
  std::optional<std::vector<CairnHttp::StoryEventEpisode>> Episodes = std::vector<CairnHttp::StoryEventEpisode>{};
  std::optional<std::string> Id;

  bool operator==(const StoryEvent&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("episodes", &StoryEvent::Episodes), Field("id", &StoryEvent::Id)};
  }
};

// Response of `StoryEventListAsync`: the story events.
struct StoryEventListResp {
  std::optional<std::vector<CairnHttp::StoryEvent>> StoryEvents = std::vector<CairnHttp::StoryEvent>{};

  bool operator==(const StoryEventListResp&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("story_events", &StoryEventListResp::StoryEvents)}; }
};

// Body of `StoryEventSyncAsync`: the story event's id.
struct StoryEventSyncReq {
  std::optional<std::string> Id;

  bool operator==(const StoryEventSyncReq&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("id", &StoryEventSyncReq::Id)}; }
};

// Response of `StoryEventSyncAsync`: the story event and whether a story is active.
struct StoryEventSyncResp {
  std::optional<CairnHttp::StoryEvent> StoryEvent;
  bool StoryActive = false;

  bool operator==(const StoryEventSyncResp&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("story_event", &StoryEventSyncResp::StoryEvent),
                      Field("story_active", &StoryEventSyncResp::StoryActive)};
  }
};

// Body of `StoryEventVoteAsync`: the story event's id, the episode number and the option chosen.
struct StoryEventVoteReq {
  std::optional<std::string> Id;
  int32_t EpisodeNumber = 0;
  int32_t Option = 0;

  bool operator==(const StoryEventVoteReq&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("id", &StoryEventVoteReq::Id), Field("episode_number", &StoryEventVoteReq::EpisodeNumber),
                      Field("option", &StoryEventVoteReq::Option)};
  }
};

// Response of `StoryEventVoteAsync`: the story event after the vote and whether the vote succeeded.
struct StoryEventVoteResp {
  std::optional<CairnHttp::StoryEvent> StoryEvent;
  bool Success = false;

  bool operator==(const StoryEventVoteResp&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("story_event", &StoryEventVoteResp::StoryEvent),
                      Field("success", &StoryEventVoteResp::Success)};
  }
};

// Body of `CollectListAsync`; it has no fields.
struct CollectListReq {
  bool operator==(const CollectListReq&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};

// How a collect event is presented and run: title, challenge, reward and resource names, the
// event's configuration as text, the reward type, icon, background and two gradient names, the
// lowest diorama index, and a forced number of small challenges. Nested in `CollectEvent`.
struct CollectConfiguration {
  std::optional<std::string> Title;
  std::optional<std::string> ChallengeName;
  std::optional<std::string> RewardName;
  std::optional<std::string> ResourceName;
  std::optional<std::string> EventConfig;
  std::optional<std::string> RewardType;
  std::optional<std::string> Icon;
  std::optional<std::string> Background;
  std::optional<std::string> Gradient1;
  std::optional<std::string> Gradient2;
  int32_t MinDioramaIndex = 0;
  int32_t ForcedSmallChallengesAmount = 0;

  bool operator==(const CollectConfiguration&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("title", &CollectConfiguration::Title),
                      Field("challenge_name", &CollectConfiguration::ChallengeName),
                      Field("reward_name", &CollectConfiguration::RewardName),
                      Field("resource_name", &CollectConfiguration::ResourceName),
                      Field("event_config", &CollectConfiguration::EventConfig),
                      Field("reward_type", &CollectConfiguration::RewardType),
                      Field("icon", &CollectConfiguration::Icon),
                      Field("background", &CollectConfiguration::Background),
                      Field("gradient1", &CollectConfiguration::Gradient1),
                      Field("gradient2", &CollectConfiguration::Gradient2),
                      Field("min_diorama_index", &CollectConfiguration::MinDioramaIndex),
                      Field("forced_small_challenges_amount", &CollectConfiguration::ForcedSmallChallengesAmount)};
  }
};

// One collect event: its timing, its configuration, its id and its status. Element of
// `CollectListResp`.
struct CollectEvent {
  std::optional<CairnHttp::TimingData> TimingData;
  std::optional<CairnHttp::CollectConfiguration> Configuration;
  std::optional<std::string> Id;
  CairnHttp::CollectStatus EventStatus = CairnHttp::CollectStatus{};

  bool operator==(const CollectEvent&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("timing_data", &CollectEvent::TimingData),
                      Field("configuration", &CollectEvent::Configuration), Field("id", &CollectEvent::Id),
                      Field("event_status", &CollectEvent::EventStatus)};
  }
};

// Response of `CollectListAsync`: the collect events.
struct CollectListResp {
  std::optional<std::vector<CairnHttp::CollectEvent>> Events = std::vector<CairnHttp::CollectEvent>{};

  bool operator==(const CollectListResp&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("events", &CollectListResp::Events)}; }
};

// One achievement: its id and its unlock time in Unix seconds. Element of `ZarnAchievementSection`.
struct ZarnAchievement {
  int32_t Id = 0;
  int64_t UnlockEpochSecs = 0;

  bool operator==(const ZarnAchievement&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("id", &ZarnAchievement::Id), Field("unlock_epoch_secs", &ZarnAchievement::UnlockEpochSecs)};
  }
};

// One section: its achievements and a section type number. Element of `ZarnAchievementsData`.
struct ZarnAchievementSection {
  std::optional<std::vector<CairnHttp::ZarnAchievement>> Achievements = std::vector<CairnHttp::ZarnAchievement>{};
  int32_t SectionType = 0;

  bool operator==(const ZarnAchievementSection&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("achievements", &ZarnAchievementSection::Achievements),
                      Field("section_type", &ZarnAchievementSection::SectionType)};
  }
};

// A list of achievement sections.
struct ZarnAchievementsData {
  std::optional<std::vector<CairnHttp::ZarnAchievementSection>> Sections =
      std::vector<CairnHttp::ZarnAchievementSection>{};

  bool operator==(const ZarnAchievementsData&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("sections", &ZarnAchievementsData::Sections)}; }
};

}  // namespace CairnHttp

template <>
struct engine::json::EnumNames<CairnHttp::CollectStatus> {
  static constexpr std::array<std::pair<CairnHttp::CollectStatus, std::string_view>, 4> values{{
      {CairnHttp::CollectStatus::ANTICIPATION, "ANTICIPATION"},
      {CairnHttp::CollectStatus::RUNNING_WITHOUT_PLAYER, "RUNNING_WITHOUT_PLAYER"},
      {CairnHttp::CollectStatus::RUNNING_WITH_PLAYER, "RUNNING_WITH_PLAYER"},
      {CairnHttp::CollectStatus::FINISHED, "FINISHED"},
  }};
};
