#pragma once
// Records of gifts and invitations.
//
// Plain data with fixed JSON member names (ApiJson gives the wire rules). A text,
// list, map or nested record that is none is left out of a written body; the
// empty record holds empty lists and maps. Unix times are 64-bit seconds.
#include "game/server/records/ApiRecord.h"

namespace CairnHttp {

// Enumeration of the kind of a gift.
enum class GiftType : int32_t {
  SUPPORT = 0,
  WEB_STORE = 1,
};


// Body of `GetPendingGiftsAsync`; it has no fields.
struct GetPendingGiftsReq {
  bool operator==(const GetPendingGiftsReq&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};

// One gift: its items (a map from text to 32-bit integer), its id, a message, the times it was sent
// and claimed in Unix seconds, and its kind. Element of `GiftsData` and `SendGiftsDebugResp`.
struct Gift {
  std::optional<Map<int32_t>> Items = Map<int32_t>{};
  std::optional<std::string> Id;
  std::optional<std::string> Message;
  int64_t SentAtUnixSecs = 0;
  int64_t ClaimedAtUnixSecs = 0;
  CairnHttp::GiftType Type = CairnHttp::GiftType{};

  bool operator==(const Gift&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("items", &Gift::Items),
                      Field("id", &Gift::Id),
                      Field("message", &Gift::Message),
                      Field("sent_at_unix_secs", &Gift::SentAtUnixSecs),
                      Field("claimed_at_unix_secs", &Gift::ClaimedAtUnixSecs),
                      Field("type", &Gift::Type)};
  }
};

// A list of gifts. Nested in `GetPendingGiftsResp` and `ClaimGiftsResp`.
struct GiftsData {
  std::optional<std::vector<CairnHttp::Gift>> Gifts = std::vector<CairnHttp::Gift>{};

  bool operator==(const GiftsData&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("gifts", &GiftsData::Gifts)}; }
};

// Response of `GetPendingGiftsAsync`: the player's pending gifts.
struct GetPendingGiftsResp {
  std::optional<CairnHttp::GiftsData> Data;

  bool operator==(const GetPendingGiftsResp&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("data", &GetPendingGiftsResp::Data)}; }
};

// Body of `ClaimGiftsAsync`: the ids of the gifts to claim.
struct ClaimGiftsReq {
  std::optional<std::vector<std::string>> GiftIds = std::vector<std::string>{};

  bool operator==(const ClaimGiftsReq&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("gift_ids", &ClaimGiftsReq::GiftIds)}; }
};

// Response of `ClaimGiftsAsync`: the gifts after the claim and a map from text to boolean.
struct ClaimGiftsResp {
  std::optional<CairnHttp::GiftsData> Data;
  std::optional<Map<bool>> ClaimedGifts = Map<bool>{};

  bool operator==(const ClaimGiftsResp&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("data", &ClaimGiftsResp::Data), Field("claimed_gifts", &ClaimGiftsResp::ClaimedGifts)};
  }
};

// One gift to create: items (a map from text to 32-bit integer) and a message. Element of
// `SendGiftsDebugReq`.
struct NewGift {
  std::optional<Map<int32_t>> Items = Map<int32_t>{};
  std::optional<std::string> Message;

  bool operator==(const NewGift&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("items", &NewGift::Items), Field("message", &NewGift::Message)};
  }
};

// Body of `SendGiftsDebugAsync`: the gifts to create and the user who receives them.
struct SendGiftsDebugReq {
  std::optional<std::vector<CairnHttp::NewGift>> NewGifts = std::vector<CairnHttp::NewGift>{};
  std::optional<std::string> UserId;

  bool operator==(const SendGiftsDebugReq&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("new_gifts", &SendGiftsDebugReq::NewGifts), Field("user_id", &SendGiftsDebugReq::UserId)};
  }
};

// Response of `SendGiftsDebugAsync`: the gifts created and the receiving user.
struct SendGiftsDebugResp {
  std::optional<std::vector<CairnHttp::Gift>> Gifts = std::vector<CairnHttp::Gift>{};
  std::optional<std::string> UserId;

  bool operator==(const SendGiftsDebugResp&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("gifts", &SendGiftsDebugResp::Gifts), Field("user_id", &SendGiftsDebugResp::UserId)};
  }
};

// Body of `InvitationsSyncAsync`: whether the client has acknowledged the join reward, and the
// highest number of invited players it has acknowledged.
struct InvitationsSyncReq {
  bool AckedJoinReward = false;
  int32_t HighestAckedInvitedPlayer = 0;

  bool operator==(const InvitationsSyncReq&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("acked_join_reward", &InvitationsSyncReq::AckedJoinReward),
                      Field("highest_acked_invited_player", &InvitationsSyncReq::HighestAckedInvitedPlayer)};
  }
};

// One reward of the invitation programme: items as a map from text to 32-bit integer. Value of the
// `Rewards` map of `InvitationData`.
struct InvitationRewardItem {
  std::optional<Map<int32_t>> Items = Map<int32_t>{};

  bool operator==(const InvitationRewardItem&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("items", &InvitationRewardItem::Items)}; }
};

// A player's invitation state: the rewards (a map whose keys are 32-bit integers), the player's own
// invitation code, whether the player may still claim a code, the number of players invited, and
// the highest invited-player count whose reward was claimed. Nested in `InvitationsSyncData` and
// `InvitationsAcceptData`.
struct InvitationData {
  std::optional<std::map<int32_t, CairnHttp::InvitationRewardItem>> Rewards =
      std::map<int32_t, CairnHttp::InvitationRewardItem>{};
  std::optional<std::string> InviteCode;
  bool CanClaimCode = false;
  int32_t InvitedPlayers = 0;
  int32_t HighestClaimedInvitedPlayer = 0;

  bool operator==(const InvitationData&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("rewards", &InvitationData::Rewards), Field("invite_code", &InvitationData::InviteCode),
                      Field("can_claim_code", &InvitationData::CanClaimCode),
                      Field("invited_players", &InvitationData::InvitedPlayers),
                      Field("highest_claimed_invited_player", &InvitationData::HighestClaimedInvitedPlayer)};
  }
};

// The invitation state and whether the join reward was claimed. Nested in `InvitationsSyncResp`.
struct InvitationsSyncData {
  std::optional<CairnHttp::InvitationData> Data;
  bool ClaimedJoinReward = false;

  bool operator==(const InvitationsSyncData&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("data", &InvitationsSyncData::Data),
                      Field("claimed_join_reward", &InvitationsSyncData::ClaimedJoinReward)};
  }
};

// Response of `InvitationsSyncAsync`: the invitation state and whether invitations are enabled.
struct InvitationsSyncResp {
  std::optional<CairnHttp::InvitationsSyncData> Data;
  bool Enabled = false;

  bool operator==(const InvitationsSyncResp&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("data", &InvitationsSyncResp::Data), Field("enabled", &InvitationsSyncResp::Enabled)};
  }
};

// Body of `InvitationsAcceptAsync`: the invitation code entered by the player.
struct InvitationsAcceptReq {
  std::optional<std::string> InviteCode;

  bool operator==(const InvitationsAcceptReq&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("invite_code", &InvitationsAcceptReq::InviteCode)}; }
};

// The invitation state after accepting and whether the code was accepted. Nested in
// `InvitationsAcceptResp`.
struct InvitationsAcceptData {
  std::optional<CairnHttp::InvitationData> Data;
  bool Success = false;

  bool operator==(const InvitationsAcceptData&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("data", &InvitationsAcceptData::Data), Field("success", &InvitationsAcceptData::Success)};
  }
};

// Response of `InvitationsAcceptAsync`: the outcome and whether invitations are enabled.
struct InvitationsAcceptResp {
  std::optional<CairnHttp::InvitationsAcceptData> Data;
  bool Enabled = false;

  bool operator==(const InvitationsAcceptResp&) const = default;
  static constexpr auto Fields() {
    return std::tuple{Field("data", &InvitationsAcceptResp::Data), Field("enabled", &InvitationsAcceptResp::Enabled)};
  }
};

// Body of `InvitationsAcceptDebugAsync`: a number of acceptances.
struct InvitationsAcceptDebugReq {
  int32_t NumAccepts = 0;

  bool operator==(const InvitationsAcceptDebugReq&) const = default;
  static constexpr auto Fields() { return std::tuple{Field("num_accepts", &InvitationsAcceptDebugReq::NumAccepts)}; }
};

// Response of `InvitationsAcceptDebugAsync`; it has no fields.
struct InvitationsAcceptDebugResp {
  bool operator==(const InvitationsAcceptDebugResp&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};

}  // namespace CairnHttp

template <>
struct engine::json::EnumNames<CairnHttp::GiftType> {
  static constexpr std::array<std::pair<CairnHttp::GiftType, std::string_view>, 2> values{{
      {CairnHttp::GiftType::SUPPORT, "SUPPORT"},
      {CairnHttp::GiftType::WEB_STORE, "WEB_STORE"},
  }};
};
