// Gifts, invitations, channels, feature rounds and the event lists. Each keeps
// its state as small documents of the repository; nothing here is on the
// game's main road.
#include "game/server/records/SocialRecords.h"
#include "gameserver/api/Services.h"
#include "gameserver/api/Validation.h"
#include "gameserver/auth/Crypto.h"
#include "gameserver/http/ApiError.h"

namespace gameserver {
namespace {

// Reads a document's text back into its record type. Text that does not parse throws, so a damaged
// document fails the request instead of passing for a fresh, empty record.
template <class T>
T Stored(const std::string& text) {
  T record;
  if (!CairnHttp::ApiJson::Read(text, record)) throw std::runtime_error("a stored document does not read back");
  return record;
}

// Each player's gifts form a scope of their own, so a list or a take made with the caller's id
// cannot reach another player's gifts.
std::string GiftScope(const std::string& userId) { return "gifts:" + userId; }

// Builds the list afresh from the documents on every call. A gift has no claimed mark: it is
// pending for as long as its document exists.
CairnHttp::GiftsData PendingGifts(const Services& s, const std::string& userId) {
  CairnHttp::GiftsData data;
  for (const auto& [id, text] : s.repository.ListDocuments(GiftScope(userId))) data.Gifts->push_back(Stored<CairnHttp::Gift>(text));
  return data;
}

// Everyone's invite code is derived from the user id, so it needs no storing; its
// owner is found through the code's own document.
std::string InviteCodeOf(const Services& s, const std::string& userId) {
  // The same user gets the same code for as long as jwtSecret stays the same; a new secret gives
  // everyone a new code. The "invite|" prefix is part of the input, so changing it changes the
  // codes too.
  std::string code = crypto::HmacSha256Hex(s.settings.jwtSecret, "invite|" + userId).substr(0, 10);
  // Written on every call, which makes the code redeemable from the first time it is worked out; a
  // repeat stores the same pair again. Because of this write, call the function before
  // ModifyDocument, not inside its callback.
  s.repository.PutDocument("invite_codes", code, userId, userId);
  return code;
}

// Pure, because it runs inside ModifyDocument's transaction, where another
// repository call would wait for the very write lock that transaction holds.
CairnHttp::InvitationData Invitation(const std::string& inviteCode, const std::optional<std::string>& stored) {
  CairnHttp::InvitationData data = stored ? Stored<CairnHttp::InvitationData>(*stored) : CairnHttp::InvitationData{};
  // Only a player without a document is given the right to claim. A stored document keeps its own
  // flag, so a spent claim stays spent.
  if (!stored) data.CanClaimCode = true;
  // The derived code replaces whatever the document holds, so an old stored code is not handed
  // out.
  data.InviteCode = inviteCode;
  return data;
}

void RegisterGifts(HttpApi& api, const Services& s) {
  api.Route("POST", "/v2/gifts", Auth::Bearer, [&s](RequestContext& c) {
    ReadRequest<CairnHttp::GetPendingGiftsReq>(c.Body());
    return Answer(CairnHttp::GetPendingGiftsResp{PendingGifts(s, c.userId)});
  });
  // A gift is claimed exactly once, even by two claims racing each other.
  api.Route("POST", "/v2/gifts/claim", Auth::Bearer, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::ClaimGiftsReq>(c.Body());
    CairnHttp::ClaimGiftsResp answer;
    // Every listed id gets an entry with the result of its own take, so one id that is unknown or
    // already claimed does not stop the others.
    for (const auto& id : Listed(request.GiftIds))
      (*answer.ClaimedGifts)[id] = s.repository.TakeDocument(GiftScope(c.userId), id);
    // Listed after the takes, so the gifts just claimed are no longer among the pending ones.
    answer.Data = PendingGifts(s, c.userId);
    return Answer(answer);
  });
  api.Route("POST", "/v2/gifts/send/debug", Auth::Admin, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::SendGiftsDebugReq>(c.Body());
    const std::string& userId = Required(request.UserId, "user_id");
    // Checked before anything is stored, so no gifts pile up under an id without an account.
    if (!s.repository.FindAccount(userId)) throw ApiError(GrpcCode::NOT_FOUND, "no such user");
    CairnHttp::SendGiftsDebugResp answer;
    answer.UserId = userId;
    for (const auto& gift : Listed(request.NewGifts)) {
      // The caller chooses only the items and the message; the id, the creation time and the type
      // are set here.
      CairnHttp::Gift made{gift.Items, crypto::RandomHex(8), gift.Message, UnixNow(), 0, CairnHttp::GiftType::SUPPORT};
      // Answer writes the JSON text that Stored later reads back. This has to come before the move
      // below, which empties the record.
      s.repository.PutDocument(GiftScope(userId), *made.Id, Answer(made), userId);
      answer.Gifts->push_back(std::move(made));
    }
    return Answer(answer);
  });
}

// An invitation document holds both sides of a player: whether they may still use someone's code,
// and how many players have used theirs. Accepting a code changes the first in the accepter's
// document and the second in the inviter's.
void RegisterInvitations(HttpApi& api, const Services& s) {
  api.Route("POST", "/v2/invitations", Auth::Bearer, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::InvitationsSyncReq>(c.Body());
    auto stored = s.repository.GetDocument("invitations", c.userId);
    CairnHttp::InvitationData data = Invitation(InviteCodeOf(s, c.userId), stored);
    // What the client has acknowledged only ever moves forward, and never past what happened.
    data.HighestClaimedInvitedPlayer = std::clamp(request.HighestAckedInvitedPlayer, data.HighestClaimedInvitedPlayer,
                                                  std::max(data.HighestClaimedInvitedPlayer, data.InvitedPlayers));
    s.repository.PutDocument("invitations", c.userId, Answer(data), c.userId);
    return Answer(CairnHttp::InvitationsSyncResp{CairnHttp::InvitationsSyncData{data, !data.CanClaimCode}, true});
  });

  api.Route("POST", "/v2/invitations/accept", Auth::Bearer, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::InvitationsAcceptReq>(c.Body());
    // An unknown code is not an error: inviter stays empty and the answer reports no success. A
    // missing code is refused here, before any document changes.
    auto inviter = s.repository.GetDocument("invite_codes", Required(request.InviteCode, "invite_code"));
    bool success = false;
    const std::string myCode = InviteCodeOf(s, c.userId);
    // The flag is tested and cleared within one transaction, so of two accepts sent at once only
    // one can succeed. The document is written back even when the code is refused, which creates
    // it for a player who had none.
    std::string mine = s.repository.ModifyDocument("invitations", c.userId, [&](const std::optional<std::string>& stored) {
      CairnHttp::InvitationData data = Invitation(myCode, stored);
      // One code per player, never the player's own.
      if (inviter && *inviter != c.userId && data.CanClaimCode) {
        data.CanClaimCode = false;
        success = true;
      }
      return Answer(data);
    }, c.userId);
    // The inviter is credited only once the claim has been spent, so a refused accept never raises
    // a count. This second change waits until the first ModifyDocument has returned, because the
    // two cannot be nested.
    if (success) {
      const std::string theirCode = InviteCodeOf(s, *inviter);
      s.repository.ModifyDocument("invitations", *inviter, [&](const std::optional<std::string>& stored) {
        CairnHttp::InvitationData data = Invitation(theirCode, stored);
        // An inviter without a document starts from a fresh one, so being credited leaves their
        // own right to claim a code untouched.
        ++data.InvitedPlayers;
        return Answer(data);
      }, *inviter);
    }
    return Answer(CairnHttp::InvitationsAcceptResp{
        CairnHttp::InvitationsAcceptData{Stored<CairnHttp::InvitationData>(mine), success}, true});
  });

  api.Route("POST", "/v2/invitations/accept/debug", Auth::Admin, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::InvitationsAcceptDebugReq>(c.Body());
    // A negative number would lower the count of invited players; zero is allowed and adds
    // nothing.
    if (request.NumAccepts < 0) throw ApiError(GrpcCode::INVALID_ARGUMENT, "num_accepts must not be negative");
    const std::string code = InviteCodeOf(s, c.userId);
    s.repository.ModifyDocument("invitations", c.userId, [&](const std::optional<std::string>& stored) {
      CairnHttp::InvitationData data = Invitation(code, stored);
      // Raises the caller's own count as if that many players had used their code; no other
      // account changes, and the caller's own claim is not spent.
      data.InvitedPlayers += request.NumAccepts;
      return Answer(data);
    }, c.userId);
    return Answer(CairnHttp::InvitationsAcceptDebugResp{});
  });
}

// The line break keeps the two parts apart: "ab" with "c" and "a" with "bc" would otherwise share
// a key. Writing and deleting both build the key here, so a changed form would leave stored rounds
// that the delete routes no longer find.
std::string RoundKey(const std::string& feature, const std::string& round) { return feature + "\n" + round; }

// Returns every stored round, finished ones included; a round stays until one of the delete routes
// takes it.
std::vector<CairnHttp::FeatureRound> Rounds(const Services& s) {
  std::vector<CairnHttp::FeatureRound> rounds;
  for (const auto& [key, text] : s.repository.ListDocuments("feature_rounds")) rounds.push_back(Stored<CairnHttp::FeatureRound>(text));
  return rounds;
}

void RegisterFeatureRounds(HttpApi& api, const Services& s) {
  api.Route("PUT", "/v2/feature_rounds", Auth::Admin, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::FeatureRoundOptions>(c.Body());
    const std::string& feature = Required(request.FeatureId, "feature_id");
    if (!validation::IsShortText(feature) || request.DurationInSeconds <= 0)
      throw ApiError(GrpcCode::INVALID_ARGUMENT, "a round needs a feature id and a positive duration");
    // The start is relative to the server's clock: at time 1000, a start of 60 and a duration of
    // 300 give a round from 1060 to 1360.
    int64_t start = UnixNow() + request.StartInSecondsFromNow;
    CairnHttp::FeatureRound round{feature, crypto::RandomHex(8), start, start + request.DurationInSeconds, request.Data};
    // A round belongs to no player, so it is stored without the owner that gifts and invitations
    // name.
    s.repository.PutDocument("feature_rounds", RoundKey(feature, *round.RoundId), Answer(round), std::nullopt);
    CairnHttp::FeatureRoundsResp answer;
    answer.Rounds->push_back(round);
    return Answer(answer);
  });
  api.Route("GET", "/v2/feature_rounds", Auth::Bearer, [&s](RequestContext&) {
    CairnHttp::FeatureRoundsResp answer;
    answer.Rounds = Rounds(s);
    return Answer(answer);
  });
  api.Route("GET", "/v2/feature_rounds/not_finished", Auth::Bearer, [&s](RequestContext&) {
    CairnHttp::FeatureRoundsResp answer;
    // Read once, so all rounds are judged against the same moment.
    const int64_t now = UnixNow();
    // A round ending exactly now counts as finished, while one that has not started yet is still
    // listed. Rounds returns a fresh vector, so its elements may be moved out.
    for (auto& round : Rounds(s))
      if (round.EndEpoch > now) answer.Rounds->push_back(std::move(round));
    return Answer(answer);
  });
  // Deletes the rounds matching the given feature and round (either may be left out); answers what is left.
  api.Route("DELETE", "/v2/feature_rounds", Auth::Admin, [&s](RequestContext& c) {
    // A parameter left out matches everything, so a request with neither deletes every round.
    auto feature = c.Query("feature_id"), round = c.Query("round_id");
    // The loop runs over a copy of the list, so taking documents does not disturb it.
    for (const auto& r : Rounds(s))
      if ((!feature || r.FeatureId == feature) && (!round || r.RoundId == round))
        s.repository.TakeDocument("feature_rounds", RoundKey(r.FeatureId.value_or(""), r.RoundId.value_or("")));
    CairnHttp::FeatureRoundsResp answer;
    answer.Rounds = Rounds(s);
    return Answer(answer);
  });
  api.Route("DELETE", "/v2/feature_rounds/feature", Auth::Admin, [&s](RequestContext& c) {
    auto feature = c.Query("id");
    // Here the id is mandatory, so a forgotten parameter cannot widen the delete. A feature
    // without rounds still gets the empty answer.
    if (!feature) throw ApiError(GrpcCode::INVALID_ARGUMENT, "query \"id\" is required");
    for (const auto& r : Rounds(s))
      if (r.FeatureId == feature) s.repository.TakeDocument("feature_rounds", RoundKey(*feature, r.RoundId.value_or("")));
    return Answer(CairnHttp::Empty{});
  });
}

// Story, competitive and collect events are authored content this server does
// not carry yet: the lists are empty and a named event is not found.
void RegisterEvents(HttpApi& api) {
  api.Route("GET", R"(/v2/channel/([^/]*))", Auth::Bearer, [](RequestContext& c) {
    // The values are read and dropped, since the list is empty whatever they say.
    c.QueryInt("limit", 0, 100);
    c.QueryBool("forward");
    return Answer(CairnHttp::ChannelMessageList{});
  });
  api.Route("POST", "/v2/story_event/list", Auth::Bearer, [](RequestContext& c) {
    ReadRequest<CairnHttp::StoryEventListReq>(c.Body());
    return Answer(CairnHttp::StoryEventListResp{});
  });
  // The return type is spelled out because a body that only throws would be deduced as void.
  api.Route("POST", "/v2/story_event/sync", Auth::Bearer, [](RequestContext& c) -> std::string {
    ReadRequest<CairnHttp::StoryEventSyncReq>(c.Body());
    throw ApiError(GrpcCode::NOT_FOUND, "no such story event");
  });
  api.Route("POST", "/v2/story_event/vote", Auth::Bearer, [](RequestContext& c) -> std::string {
    ReadRequest<CairnHttp::StoryEventVoteReq>(c.Body());
    throw ApiError(GrpcCode::NOT_FOUND, "no such story event");
  });
  api.Route("POST", "/v2/collect/list", Auth::Bearer, [](RequestContext& c) {
    ReadRequest<CairnHttp::CollectListReq>(c.Body());
    return Answer(CairnHttp::CollectListResp{});
  });
  api.Route("POST", "/v2/competitive_events/min_version", Auth::Bearer, [](RequestContext& c) {
    ReadRequest<CairnHttp::GetCompetitiveEventsMinVersionReq>(c.Body());
    return Answer(CairnHttp::GetCompetitiveEventsMinVersionResp{});
  });
  // No minimum version is stored, so a reset has nothing to change.
  api.Route("POST", "/v2/competitive_events/min_version/reset", Auth::Admin, [](RequestContext& c) {
    ReadRequest<CairnHttp::Empty>(c.Body());
    return Answer(CairnHttp::Empty{});
  });
}

}  // namespace

// The handlers keep a reference to services, not a copy, so it must outlive the registered routes.
void RegisterLiveFeatureEndpoints(HttpApi& api, const Services& services) {
  RegisterGifts(api, services);
  RegisterInvitations(api, services);
  RegisterFeatureRounds(api, services);
  RegisterEvents(api);
}

}  // namespace gameserver
