// Storage objects: each owned by one account, written in version-checked batches.
#include <algorithm>

#include "gameserver/api/Services.h"
#include "gameserver/api/Validation.h"
#include "gameserver/http/ApiError.h"
#include "gameserver/http/JsonBody.h"

namespace gameserver {
namespace {

constexpr size_t kMaxObjectsPerCall = 100;

std::string Name(const JsonBody& body, const char* member) {
  std::string text = body.RequiredText(member);
  if (!validation::IsShortText(text)) throw ApiError(GrpcCode::InvalidArgument, std::string("invalid ") + member);
  return text;
}

bool IsPublic(const Settings& settings, const std::string& collection, const std::string& key) {
  return std::any_of(settings.publicObjects.begin(), settings.publicObjects.end(),
                     [&](const PublicObject& p) { return p.collection == collection && p.key == key; });
}

template <class List>
void CheckCount(const List& list) {
  if (list.size() > kMaxObjectsPerCall)
    throw ApiError(GrpcCode::InvalidArgument, "at most " + std::to_string(kMaxObjectsPerCall) + " objects per call");
}

}  // namespace

void RegisterStorageEndpoints(HttpApi& api, const Services& s) {
  api.Route("POST", "/v2/storage", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"object_ids"});
    auto entries = body.Objects("object_ids", {"collection", "key", "user_id"});
    CheckCount(entries);
    std::vector<ObjectId> ids;
    for (const auto& e : entries) {
      ObjectId id{e.Text("user_id").value_or(c.userId), Name(e, "collection"), Name(e, "key")};
      if (id.owner.empty()) id.owner = c.userId;
      // Another player's objects are private unless the config names them public: left out, like absent ones.
      if (id.owner == c.userId || IsPublic(s.settings, id.collection, id.key)) ids.push_back(std::move(id));
    }
    Json objects = Json::array();
    for (const auto& o : s.repository.ReadObjects(ids))
      objects.push_back(Json{{"collection", o.collection}, {"key", o.key}, {"user_id", o.owner}, {"value", o.value},
                             {"version", o.version}, {"update_time", FormatTime(o.updateTimeMicros)}});
    return Json{{"objects", objects}};
  });

  api.Route("PUT", "/v2/storage", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"objects"});
    auto entries = body.Objects("objects", {"collection", "key", "value", "version"});
    CheckCount(entries);
    std::vector<ObjectWrite> writes;
    for (const auto& e : entries)
      writes.push_back({Name(e, "collection"), Name(e, "key"), e.RequiredText("value"), e.Text("version")});
    auto acks = s.repository.WriteObjects(c.userId, writes);
    if (!acks) throw ApiError(GrpcCode::InvalidArgument, "storage version mismatch: nothing of the batch was written");
    Json out = Json::array();
    for (const auto& a : *acks)
      out.push_back(Json{{"collection", a.collection}, {"key", a.key}, {"version", a.version}, {"user_id", c.userId}});
    return Json{{"acks", out}};
  });

  api.Route("PUT", "/v2/storage/delete", Auth::Bearer, [&s](RequestContext& c) {
    JsonBody body(c.Body(), {"object_ids"});
    auto entries = body.Objects("object_ids", {"collection", "key"});
    CheckCount(entries);
    std::vector<ObjectId> ids;
    for (const auto& e : entries) ids.push_back({c.userId, Name(e, "collection"), Name(e, "key")});
    s.repository.DeleteObjects(c.userId, ids);
    return Json::object();
  });
}

}  // namespace gameserver
