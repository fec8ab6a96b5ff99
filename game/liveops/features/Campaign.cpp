/*
 * Runs a campaign's rules on top of a cache file that remembers its cool-down and the chained
 * offers in progress. Before features are built, the downloaded records are merged with the cached
 * ones. Each feature accepted afterwards is subscribed to: its statuses are passed on to the
 * campaign's conditions, a chained offer's progress updates the cached records, and a started
 * cool-down updates both the tracker and the file. Changes to the cached data are written at once,
 * so a new Campaign of the same name resumes from them.
 */
#include "game/liveops/features/Campaign.h"

#include <algorithm>

#include "engine/core/TypeName.h"
#include "engine/log/Log.h"
#include "engine/text/Sha256.h"
#include "game/liveops/features/Feature.h"
#include "game/liveops/features/FeatureStatus.h"
#include "game/liveops/sdk/TimeProvider.h"

namespace json = engine::json;

void CampaignCache::Add(const std::shared_ptr<ServerFeature>& record) {
  // Duplicates are judged by object, not by id: two records with the same id are both kept, and
  // the id is then listed twice.
  if (!record || std::find(features.begin(), features.end(), record) != features.end()) return;
  features.push_back(record);
  featuresId.push_back(record->id);
}

void CampaignCache::Remove(const ServerFeature* record) {
  auto found = std::find_if(features.begin(), features.end(), [&](const auto& held) { return held.get() == record; });
  if (found == features.end()) return;
  // The id is looked up through `found`, so this comes before the record is erased. Only one
  // occurrence of the id goes, which leaves the other in place when two held records share it.
  auto id = std::find(featuresId.begin(), featuresId.end(), (*found)->id);
  if (id != featuresId.end()) featuresId.erase(id);
  features.erase(found);
}

bool CampaignCache::IsValid(const ServerFeature& record) const {
  // The id list is checked on its own, so a listed id counts even when no held record carries it.
  if (std::find(featuresId.begin(), featuresId.end(), record.id) != featuresId.end()) return false;
  return std::none_of(features.begin(), features.end(), [&](const auto& held) { return held->type == record.type; });
}

void CampaignCache::SetCooldown(int32_t hours, engine::DateTime start) {
  cooldownDuration = hours;
  cooldownStartDate = start;
}

namespace {

// Works on bytes, so an accented letter in UTF-8 fails the test, as does an empty name. A name of
// 64 bytes passes and one of 65 does not.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace

std::string CampaignProgression::CacheFileName(std::string_view campaignName) {
  // "spring_sale-2" keeps its name in the file name, while "spring/sale" is hashed. A change to
  // this rule would leave existing cache files unfound under their old names.
  const std::string key = IsPlainName(campaignName) ? std::string(campaignName) : engine::Sha256Hex(campaignName);
  return "orvanelive_campaigns_cache_" + key + ".json";
}

CampaignProgression::CampaignProgression(std::string_view campaignName) : _cache(CacheFileName(campaignName)) {
  LoadCache();
}

void CampaignProgression::LoadCache() {
  _data = {};
  const std::string text = _cache.ReadCache();
  if (text.empty()) return;
  json::ReadOptions options;
  options.caseInsensitive = true;
  // Read into a separate object and moved into _data only on success, so a failed read leaves the
  // empty cache set above and not a half-filled one.
  CampaignCache read;
  json::TextReader reader(text);
  json::ReadResult result = json::Populate(reader, read, options);
  if (!result.ok()) {
    engine::Log::Error("OrvaneLive: the campaign cache " + _cache.FilePath() + " does not read (" +
                       result.errors.front() + "); the campaign starts empty.");
    return;
  }
  // The other methods use the held records without a null check, so null entries are removed here.
  std::erase(read.features, nullptr);
  _data = std::move(read);
}

void CampaignProgression::ResetCache() {
  _cache.DeleteCache();
  LoadCache();
}

void CampaignProgression::RemoveInvalidServerFeature(const std::string& campaignName, FeatureRecords& records) const {
  // Goes from the last index to the first, so an erase shifts only records already visited: three
  // records are visited as 2, 1, 0. An empty list ends at the first test, before the unsigned
  // index can wrap. Null records are left in place.
  for (size_t i = records.size(); i-- > 0;)
    if (records[i] && records[i]->campaign == campaignName && !_data.IsValid(*records[i]))
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
}

void CampaignProgression::AddDefaultServerFeatures(FeatureRecords& records) const {
  records.insert(records.end(), _data.features.begin(), _data.features.end());
}

void CampaignProgression::DropEndedFeatures(engine::DateTime now) {
  std::vector<const ServerFeature*> ended;
  for (const auto& record : _data.features) {
    const auto& conditions = record->offerConditions;
    // The smallest date-time means no end. An end equal to `now` already counts as ended.
    if (conditions && conditions->endDate != engine::DateTime::MinValue() && conditions->endDate <= now)
      ended.push_back(record.get());
  }
  if (ended.empty()) return;
  // Removal waits until the scan is over because Remove changes the list being scanned. The id is
  // logged first, since Remove may release the last owner of the record.
  for (const ServerFeature* record : ended) {
    engine::Log::Info("OrvaneLive: the chained offer " + record->id + " in progress has ended; its campaign drops it.");
    _data.Remove(record);
  }
  WriteCache();
}

engine::Subscription CampaignProgression::ListenFeature(IFeature& feature) {
  auto* chain = dynamic_cast<NPO*>(&feature);
  // Any other kind of feature gets an inactive subscription, which SetupFeature does not keep.
  if (!chain) return {};
  // The handler holds plain pointers to this object and to the feature, so the subscription must
  // not outlive the progression. Campaign declares its subscriptions after _progression, so they
  // are destroyed first.
  return feature.statusChanged.Subscribe([this, chain](const std::string& status, IFeature*) {
    if (status == FeatureSetStatus::SubFeaturePurchaseSuccess) {
      // Sent again for a later step of the same chain, this adds nothing: Add ignores a record
      // object it already holds.
      _data.Add(chain->serverNPO);
      WriteCache();
    } else if (status == NPOStatus::NPOCompleted) {
      _data.Remove(chain->serverNPO.get());
      WriteCache();
    }
  });
}

void CampaignProgression::SetCooldown(int32_t hours, engine::DateTime start) {
  _data.SetCooldown(hours, start);
  WriteCache();
}

namespace {

// The cache writes its date-times with a fraction of a second only when there
// is one ("2026-03-05T10:00:00Z"). The writer gives every date-time in the
// round-trip form, so each text that is exactly that form is one of them.
void ShortenDates(json::Json& value) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const std::optional<engine::DateTime> date = engine::DateTime::ParseIso(text);
    // A date written in any other form differs from its own round-trip text and is left as it
    // stands.
    if (date && date->ToRoundTripString() == text) value = date->ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFFK");
  } else if (value.is_structured()) {
    for (json::Json& member : value) ShortenDates(member);
  }
}

}  // namespace

void CampaignProgression::WriteCache() {
  json::WriteOptions options;
  options.omitNulls = true;
  // Goes through a JSON tree, not straight to text, so the dates can be changed before the text is
  // made.
  json::Json tree = json::ToJson(_data, options);
  ShortenDates(tree);
  _cache.UpdateCacheIfNeeded(json::CompactText(tree));
}

// The members are built in declaration order: the name before the progression that picks its file
// by it, and the progression before the cool-down that reads its hours. `this->name` is needed
// because the parameter of that name has been moved from.
Campaign::Campaign(std::string id, std::string name)
    : id(std::move(id)),
      name(std::move(name)),
      _progression(this->name),
      _cooldown(_progression.GetCachedCooldownDuration()) {
  const engine::DateTime start = _progression.GetCachedCooldownStartDate();
  // Without a cached start the tracker is given none, so the smallest date-time is not taken for a
  // real one.
  if (start != engine::DateTime::MinValue()) _cooldown.SetCooldownStartDate(start);
}

std::unique_ptr<Campaign> Campaign::FromRecord(const ServerCampaign& record) {
  auto campaign = std::make_unique<Campaign>(record.id, record.name);
  campaign->offersId = record.offerIds;
  if (record.campaignConditions) campaign->ToConditions(*record.campaignConditions, EntityType::Campaign);
  return campaign;
}

bool Campaign::CanUse(ConditionFlags ignoreFlag) {
  // A failing condition returns before the rest is checked, so its own message is not replaced.
  // `ignoreFlag` applies to the conditions only and never lifts the rest.
  if (!Conditionnal::CanUse(ignoreFlag)) return false;
  return !_cooldown.IsInCooldown(TimeProvider::Now(), errorMessage);
}

bool Campaign::AddCondition(std::shared_ptr<Offers::ICondition> condition) {
  // Taken before the move, which empties `condition`; it also serves as the key of the
  // subscription.
  Offers::ICondition* added = condition.get();
  if (!Conditionnal::AddCondition(std::move(condition))) return false;
  added->LinkToId(id);
  _conditionSubscriptions[added] = activeFeatureStatusChanged.Subscribe(
      [added](const std::string& status, IFeature* feature) { added->OnStatusChanged(status, feature); });
  return true;
}

void Campaign::RemoveCondition(const Offers::ICondition* condition) {
  // The subscription goes first, because its handler holds a plain pointer to the condition that
  // the base class is about to let go.
  _conditionSubscriptions.erase(condition);
  Conditionnal::RemoveCondition(condition);
}

void Campaign::SyncServerFeaturesWithProgression(FeatureRecords& records) {
  // The order matters. Ended records go first, so they neither displace a downloaded record nor
  // join the list. The cached records are appended last, because RemoveInvalidServerFeature would
  // take them out again for having a cached id.
  _progression.DropEndedFeatures(TimeProvider::Now());
  _progression.RemoveInvalidServerFeature(name, records);
  _progression.AddDefaultServerFeatures(records);
}

bool Campaign::SetupFeature(IFeature& feature) {
  const std::type_info& kind = typeid(feature);
  // The kind is the exact dynamic type, so a derived class counts as another kind. It is fixed
  // even if this first feature is then refused for not being in offersId.
  if (!_featureKind) _featureKind = &kind;
  if (*_featureKind != kind) {
    engine::Log::Warning("All features in a campaign should be of the same type. For campaign " + name +
                         " it should be " + engine::UnqualifiedTypeName(*_featureKind));
    engine::Log::Warning("Trying to add a feature " + engine::UnqualifiedTypeName(kind) +
                         " incompatible with campaign " + name);
    return false;
  }
  if (std::find(offersId.begin(), offersId.end(), feature.id) == offersId.end()) {
    engine::Log::Warning("Trying to add feature " + feature.id + " to a campaign that does not have this feature");
    return false;
  }
  // The campaign does not own the feature, and its handlers capture `this`, so the campaign must
  // stay at one address while they are subscribed.
  _features.push_back(&feature);
  _featureSubscriptions.push_back(feature.statusChanged.Subscribe(
      [this](const std::string& status, IFeature* heard) { activeFeatureStatusChanged.Invoke(status, heard); }));
  if (auto listening = _progression.ListenFeature(feature); listening.Active())
    _featureSubscriptions.push_back(std::move(listening));
  if (auto* purchase = feature.GetCondition<PurchaseConditions>())
    _featureSubscriptions.push_back(purchase->cooldownStarted.Subscribe(
        [this](int32_t hours, engine::DateTime start) { OnCooldownStarted(hours, start); }));
  return true;
}

void Campaign::OnCooldownStarted(int32_t hours, engine::DateTime start) {
  _cooldown.SetCooldownDurationInHours(hours);
  _cooldown.SetCooldownStartDate(start);
  // The tracker serves this run; the file lets the constructor resume the same rest in the next
  // one.
  _progression.SetCooldown(hours, start);
}

void Campaign::Reset() {
  // Comes first so that the duration read below is that of the emptied cache, 0 hours. Accepted
  // features stay subscribed, so a later purchase can fill the cache again.
  _progression.ResetCache();
  _cooldown.SetCooldownDurationInHours(_progression.GetCachedCooldownDuration());
  _cooldown.SetCooldownStartDate(std::nullopt);
}
