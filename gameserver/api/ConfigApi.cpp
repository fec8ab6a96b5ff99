// Remote configuration, update check rules, reward items and push notifications.
#include "game/server/records/ConfigRecords.h"
#include "gameserver/api/Services.h"
#include "gameserver/api/Validation.h"
#include "gameserver/http/ApiError.h"

namespace gameserver {
namespace {

// Serves both as the document's key and as the id in the answer.
constexpr const char* kDefaultConfig = "default";

// The id given here is that of the configuration actually found, which in the fallback route need
// not be the one asked for.
std::string ConfigAnswer(const std::string& id, const std::string& json) {
  return Answer(CairnHttp::GetOrvaneCalibrexConfigResp{id, json});
}

// "1.10.2" as numbers, so that 1.10 comes after 1.9; a part that is not a number counts 0.
std::vector<long> VersionParts(const std::string& text) {
  // "1.10.2" becomes {1, 10, 2}. Vectors compare part by part from the left, so {1, 9} comes
  // before {1, 10}, where plain text would order them the other way.
  std::vector<long> parts;
  size_t start = 0;
  // Less-or-equal, so that an empty text still yields one part, 0, and the result is never empty.
  while (start <= text.size()) {
    size_t dot = text.find('.', start);
    std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    char* end = nullptr;
    long v = std::strtol(part.c_str(), &end, 10);
    // The whole part has to be a number: in "10b" the parse stops at the b, so the part counts 0
    // and not 10.
    parts.push_back(end && *end == '\0' && !part.empty() ? v : 0);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  while (parts.size() > 1 && parts.back() == 0) parts.pop_back();
  // Trailing zeros are gone by now, so "1.0.0" and "1" are both {1} and compare equal; left in,
  // the longer one would count as later. One part is kept, so "0.0" is {0}.
  return parts;
}

// Platform and range identify a rule, and the action does not, so a removal need not name it. An
// absent bound and an empty one give the same key, but the texts are taken as written: "1.0" and
// "1.0.0" are two keys.
std::string RuleKey(const CairnHttp::UpdateCheckRuleRequest& r) {
  return std::string(engine::json::EnumToString(r.Platform)) + "\n" + r.VersionStart.value_or("") + "\n" +
         r.VersionEnd.value_or("");
}

void RegisterRemoteConfig(HttpApi& api, const Services& s) {
  api.Route("POST", "/v2/orvanecalibrexconfig/get", Auth::Bearer, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::GetOrvaneCalibrexConfigReq>(c.Body());
    const std::string& id = Required(request.ConfigId, "config_id");
    auto stored = s.repository.GetDocument("remote_config", id);
    if (!stored) throw ApiError(GrpcCode::NOT_FOUND, "no such configuration");
    return ConfigAnswer(id, *stored);
  });
  // Falls back to the configuration named "default" when the asked one does not exist.
  api.Route("POST", "/v2/orvanecalibrexconfig/get/fallback", Auth::Bearer, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::GetOrvaneCalibrexConfigReq>(c.Body());
    const std::string& id = Required(request.ConfigId, "config_id");
    if (auto stored = s.repository.GetDocument("remote_config", id)) return ConfigAnswer(id, *stored);
    // Answered under the name "default", which lets the client see that it did not get the
    // configuration it asked for.
    if (auto fallback = s.repository.GetDocument("remote_config", kDefaultConfig)) return ConfigAnswer(kDefaultConfig, *fallback);
    throw ApiError(GrpcCode::NOT_FOUND, "no such configuration and no default");
  });
  api.Route("POST", "/v2/orvanecalibrexconfig", Auth::Admin, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::SetOrvaneCalibrexConfigReq>(c.Body());
    const std::string& id = Required(request.ConfigId, "config_id");
    const std::string& json = Required(request.ConfigJson, "config_json");
    // Parsed only to prove that it is JSON; what gets stored and later answered is the text
    // exactly as sent.
    if (!validation::IsShortText(id) || !engine::json::Parse(json))
      throw ApiError(GrpcCode::INVALID_ARGUMENT, "a configuration needs an id and a JSON text");
    s.repository.PutDocument("remote_config", id, json, std::nullopt);
    return Answer(CairnHttp::SetOrvaneCalibrexConfigResp{id, json});
  });
}

void RegisterUpdateCheck(HttpApi& api, const Services& s) {
  // The strictest action of the rules whose version range holds the client's version.
  api.Route("POST", "/v2/updatecheck", Auth::Bearer, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::UpdateCheckRequest>(c.Body());
    auto version = VersionParts(Required(request.CurrentVersion, "current_version"));
    CairnHttp::UpdateCheckResponse answer;
    // The starting point for the search below: with no matching rule the answer stays NONE.
    answer.Action = CairnHttp::UpdateCheckAction::NONE;
    for (const auto& [key, text] : s.repository.ListDocuments("update_rules")) {
      CairnHttp::UpdateCheckRuleRequest rule;
      // A stored rule that cannot be read is skipped, so one bad document does not stop the check
      // for every client.
      if (!CairnHttp::ApiJson::Read(text, rule) || rule.Platform != request.Platform) continue;
      // Both bounds are inclusive and an absent or empty one is open. With a range of 1.9 to 1.10,
      // version 1.10.0 is inside, as {1, 10} equals the end, while 1.10.1 is outside.
      bool afterStart = !rule.VersionStart || rule.VersionStart->empty() || VersionParts(*rule.VersionStart) <= version;
      bool beforeEnd = !rule.VersionEnd || rule.VersionEnd->empty() || version <= VersionParts(*rule.VersionEnd);
      // A smaller enum value counts as stricter, so the order of the values in UpdateCheckAction
      // matters: an action placed after NONE would never be answered.
      if (afterStart && beforeEnd && rule.Action < answer.Action) answer.Action = rule.Action;
    }
    // The address depends on the platform alone and is sent along even when the action is NONE. A
    // platform without a configured address leaves the field unset.
    auto url = s.settings.updateUrls.find(std::string(engine::json::EnumToString(request.Platform)));
    if (url != s.settings.updateUrls.end()) answer.UpdateUrl = url->second;
    return Answer(answer);
  });
  api.Route("POST", "/v2/updatecheck/add_rule", Auth::Admin, [&s](RequestContext& c) {
    auto rule = ReadRequest<CairnHttp::UpdateCheckRuleRequest>(c.Body());
    // Stored as the same JSON an answer would carry, which the update check reads back.
    s.repository.PutDocument("update_rules", RuleKey(rule), Answer(rule), std::nullopt);
    return Answer(CairnHttp::BoolValue{true});
  });
  api.Route("POST", "/v2/updatecheck/remove_rule", Auth::Admin, [&s](RequestContext& c) {
    auto rule = ReadRequest<CairnHttp::UpdateCheckRuleRequest>(c.Body());
    // True when there was a rule with this key to remove, false when there was not.
    return Answer(CairnHttp::BoolValue{s.repository.TakeDocument("update_rules", RuleKey(rule))});
  });
  api.Route("DELETE", "/v2/updatecheck", Auth::Admin, [&s](RequestContext&) {
    s.repository.DeleteDocuments("update_rules", std::nullopt);
    return Answer(CairnHttp::BoolValue{true});
  });
}

std::vector<CairnHttp::RewardItem> RewardItems(const Services& s) {
  std::vector<CairnHttp::RewardItem> items;
  for (const auto& [id, text] : s.repository.ListDocuments("reward_items")) {
    CairnHttp::RewardItem item;
    // Items that cannot be read are left out of the list, and the rest are still answered.
    if (CairnHttp::ApiJson::Read(text, item)) items.push_back(std::move(item));
  }
  return items;
}

void RegisterDebugItems(HttpApi& api, const Services& s) {
  api.Route("POST", "/v2/reward_items/add/debug", Auth::Admin, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::AddRewardItemsDebugReq>(c.Body());
    for (const auto& item : Listed(request.RewardItems))
      s.repository.PutDocument("reward_items", Required(item.Identifier, "identifier"), Answer(item), std::nullopt);
    // Answers the whole stored list after the change, not just the items that were sent.
    return Answer(CairnHttp::AddRewardItemsDebugResp{RewardItems(s)});
  });
  api.Route("POST", "/v2/reward_items/delete/debug", Auth::Admin, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::DeleteRewardItemsDebugReq>(c.Body());
    // The result is ignored, so an identifier that is not stored is no error.
    for (const auto& id : Listed(request.Identifiers)) s.repository.TakeDocument("reward_items", id);
    return Answer(CairnHttp::DeleteRewardItemsDebugResp{RewardItems(s)});
  });
  // This server reaches no push service; saying so beats pretending it sent something.
  for (const char* path : {"/v2/one_signal/send_string", "/v2/one_signal/send_template"})
    api.Route("POST", path, Auth::Admin, [](RequestContext&) -> std::string {
      // The return type is spelled out above because a body that only throws would make the lambda
      // return void, which is no answer for a route.
      throw ApiError(GrpcCode::UNIMPLEMENTED, "push notifications are not configured on this server");
    });
}

}  // namespace

void RegisterConfigEndpoints(HttpApi& api, const Services& services) {
  RegisterRemoteConfig(api, services);
  RegisterUpdateCheck(api, services);
  RegisterDebugItems(api, services);
}

}  // namespace gameserver
