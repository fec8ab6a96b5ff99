#pragma once
// A campaign groups features of one kind under shared conditions and a shared
// rest: when any of its features starts its cool-down after a purchase, the
// whole campaign rests as long. It also keeps, in a cache file of its own, the
// records of the chained offers the player has started buying, so such an
// offer goes on being offered as it was started even when the downloaded
// document changes; the file outlives the process and the document.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/event/Event.h"
#include "engine/time/DateTime.h"
#include "game/liveops/features/Conditionnal.h"
#include "game/liveops/features/PurchaseConditions.h"
#include "game/liveops/sdk/CacheSystem.h"
#include "game/liveops/sdk/OffersConfig.h"

class IFeature;

using FeatureRecords = std::vector<std::shared_ptr<ServerFeature>>;

// The content of a campaign's cache file.
class CampaignCache {
 public:
  std::vector<std::string> featuresId;
  int32_t cooldownDuration = 0;  // hours
  engine::DateTime cooldownStartDate;  // the smallest date-time: none
  FeatureRecords features;

  const FeatureRecords& GetFeatures() const { return features; }
  // Kept once per record object; its id is listed with it.
  void Add(const std::shared_ptr<ServerFeature>& record);
  // Only that very record object (and its id).
  void Remove(const ServerFeature* record);
  // False when a cached record stands in for it: its id is cached, or a
  // cached record is of its type.
  bool IsValid(const ServerFeature& record) const;
  void SetCooldown(int32_t hours, engine::DateTime start);
  int32_t GetCooldownDuration() const { return cooldownDuration; }
  engine::DateTime GetCooldownStartDate() const { return cooldownStartDate; }

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("featuresId", &CampaignCache::featuresId),
                      Field("cooldownDuration", &CampaignCache::cooldownDuration),
                      Field("cooldownStartDate", &CampaignCache::cooldownStartDate),
                      Field("features", &CampaignCache::features)};
  }
};

// A campaign's cache file and what it holds.
class CampaignProgression {
 public:
  explicit CampaignProgression(std::string_view campaignName);

  // "orvanelive_campaigns_cache_" + the name + ".json" for a name of letters,
  // digits, "_" and "-" (64 at most); any other name is replaced by the
  // hexadecimal SHA-256 of it, so no name leaves the data folder.
  static std::string CacheFileName(std::string_view campaignName);

  // Reads the file; a file that does not read is logged and an empty cache used.
  void LoadCache();
  // Deletes the file and starts empty.
  void ResetCache();
  // Drops from `records` those of `campaignName` a cached record stands in for.
  void RemoveInvalidServerFeature(const std::string& campaignName, FeatureRecords& records) const;
  // Appends every cached record to `records`.
  void AddDefaultServerFeatures(FeatureRecords& records) const;
  // Drops the cached records whose time window has ended: nothing else would
  // ever take them out if the chain is never completed.
  void DropEndedFeatures(engine::DateTime now);
  // A chained offer's first step bought caches its record; its completion uncaches it.
  [[nodiscard]] engine::Subscription ListenFeature(IFeature& feature);
  void SetCooldown(int32_t hours, engine::DateTime start);

  const CampaignCache& GetCachedData() const { return _data; }
  int32_t GetCachedCooldownDuration() const { return _data.cooldownDuration; }
  engine::DateTime GetCachedCooldownStartDate() const { return _data.cooldownStartDate; }
  const std::string& FilePath() const { return _cache.FilePath(); }

 private:
  void WriteCache();

  CacheSystem _cache;
  CampaignCache _data;
};

class Campaign : public Conditionnal {
 public:
  Campaign(std::string id, std::string name);
  Campaign(const Campaign&) = delete;
  Campaign& operator=(const Campaign&) = delete;

  // The campaign built from a document's record, its conditions linked to its id.
  static std::unique_ptr<Campaign> FromRecord(const ServerCampaign& record);

  // Its conditions, ignoring the given kinds, then its rest; the rest's text
  // (empty when not resting) becomes errorMessage.
  bool CanUse(ConditionFlags ignoreFlag = ConditionFlags::None) override;
  // Linked to the campaign's id and hearing every accepted feature's statuses.
  bool AddCondition(std::shared_ptr<Offers::ICondition> condition) override;
  void RemoveCondition(const Offers::ICondition* condition) override;
  // Run before any feature is built: the records a cached chained offer stands
  // in for leave `records`, and the cached records join it.
  void SyncServerFeaturesWithProgression(FeatureRecords& records);
  // Accepts a feature of the campaign's kind that it lists in offersId
  // (the first feature offered fixes the kind); refusals are warned.
  bool SetupFeature(IFeature& feature);
  // Deletes the cache file and ends the rest at once.
  void Reset();
  const CampaignCache& GetCachedData() const { return _progression.GetCachedData(); }
  const std::vector<IFeature*>& AcceptedFeatures() const { return _features; }

  const std::string id;
  const std::string name;
  std::vector<std::string> offersId;
  // Every status of every accepted feature.
  engine::Event<const std::string&, IFeature*> activeFeatureStatusChanged;

 private:
  void OnCooldownStarted(int32_t hours, engine::DateTime start);

  std::vector<IFeature*> _features;
  CampaignProgression _progression;
  CooldownTracker _cooldown;
  const std::type_info* _featureKind = nullptr;
  std::vector<engine::Subscription> _featureSubscriptions;
  std::map<const Offers::ICondition*, engine::Subscription> _conditionSubscriptions;
};
