// Storage objects: each owned by one account, written in version-checked batches.
#include <algorithm>

#include "gameserver/api/Services.h"
#include "gameserver/api/Validation.h"
#include "gameserver/http/ApiError.h"

namespace gameserver {
namespace {

std::string Name(const std::optional<std::string>& text, const char* member) {
  if (!validation::IsShortText(Required(text, member)))
    throw ApiError(GrpcCode::INVALID_ARGUMENT, std::string("invalid ") + member);
  return *text;
}

// About what one object's names, version and time add to its value in the answer.
constexpr size_t kObjectFraming = 256;

bool IsPublic(const Settings& settings, const std::string& collection, const std::string& key) {
  return std::any_of(settings.publicObjects.begin(), settings.publicObjects.end(),
                     [&](const PublicObject& p) { return p.collection == collection && p.key == key; });
}

}  // namespace

void RegisterStorageEndpoints(HttpApi& api, const Services& s) {
  api.Route("POST", "/v2/storage", Auth::BearerReading, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::ReadStorageObjectsRequest>(c.Body());
    const auto& listed = Listed(request.ObjectIds);
    std::vector<ObjectId> ids;
    ids.reserve(listed.size());
    for (const auto& e : listed) {
      ObjectId id{e.UserId.value_or(""), Name(e.Collection, "collection"), Name(e.Key, "key")};
      if (id.owner.empty()) id.owner = c.userId;
      // Another player's objects are private unless the config names them public: left out, like absent ones.
      if (id.owner == c.userId || IsPublic(s.settings, id.collection, id.key)) ids.push_back(std::move(id));
    }
    // Characters are bytes or more: what passes this check may still make an
    // answer too large once encoded, which the request boundary refuses.
    const auto most = static_cast<int64_t>(s.settings.maxAnswerBytes);
    // A small read takes one statement. A larger one first learns its size,
    // and takes room before its values leave the database: while it is built,
    // for the values read and the answer's text beside them; then (the server
    // sees to it) for the answer alone until its reader has taken it.
    int64_t size = 0;
    auto read = s.repository.ReadObjects(ids, std::min<int64_t>(kSmallAnswerBytes, most), &size);
    if (!read && size <= most) {
      c.ReserveAnswer(2 * (static_cast<size_t>(size) + ids.size() * kObjectFraming));
      read = s.repository.ReadObjects(ids, most);
    }
    if (!read) throw AnswerTooLarge();
    std::vector<StoredObject>& found = *read;
    CairnHttp::StorageObjects answer;
    answer.Objects->reserve(found.size());
    for (auto& o : found)
      answer.Objects->push_back({std::move(o.collection), std::move(o.key), std::move(o.owner), std::move(o.value),
                                 std::move(o.version), FormatTime(o.updateTimeMicros)});
    return Answer(answer);
  });

  api.Route("PUT", "/v2/storage", Auth::BearerReading, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::WriteStorageObjectsRequest>(c.Body());
    std::vector<ObjectWrite> writes;
    for (const auto& e : Listed(request.Objects))
      writes.push_back({Name(e.Collection, "collection"), Name(e.Key, "key"), Required(e.Value, "value"), e.Version});
    auto acks = s.repository.WriteObjects(c.userId, writes);
    if (!acks) throw ApiError(GrpcCode::INVALID_ARGUMENT, "storage version mismatch: nothing of the batch was written");
    CairnHttp::StorageObjectAcks answer;
    for (const auto& a : *acks) answer.Acks->push_back({a.collection, a.key, a.version, c.userId});
    return Answer(answer);
  });

  api.Route("PUT", "/v2/storage/delete", Auth::BearerReading, [&s](RequestContext& c) {
    auto request = ReadRequest<CairnHttp::DeleteStorageObjectsRequest>(c.Body());
    std::vector<ObjectId> ids;
    for (const auto& e : Listed(request.ObjectIds)) ids.push_back({c.userId, Name(e.Collection, "collection"), Name(e.Key, "key")});
    s.repository.DeleteObjects(c.userId, ids);
    return Answer(CairnHttp::Empty{});
  });
}

}  // namespace gameserver
