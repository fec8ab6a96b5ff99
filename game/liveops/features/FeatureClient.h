#pragma once
// The live features of the offers document of this start: downloaded (else
// the cached or build-default document), built, checked, and kept in an
// active list and an invalid list; trigger events go to the active ones.
//
// The client owns every feature and campaign it built; the lists hold them by
// pointer and a feature only ever moves from the active list to the invalid
// one. While it lives it is the catalogue of non-consumable content.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/event/Event.h"
#include "game/liveops/commerce/NonConsumablesHelper.h"
#include "game/liveops/features/Campaign.h"
#include "game/liveops/features/Feature.h"
#include "game/liveops/sdk/OffersSource.h"

class FeatureClient : public INonConsumableCatalogue {
 public:
  FeatureClient();
  ~FeatureClient() override;
  FeatureClient(const FeatureClient&) = delete;
  FeatureClient& operator=(const FeatureClient&) = delete;

  // Downloads the offers document (falling back as OffersSource does), then processes it.
  engine::Task<void> Initialize();
  // Builds the campaigns, then the features of `config`; `payload` is the
  // text it was read from. A campaign or record that cannot be built is logged
  // and left out; the rest go on.
  void Process(FeaturesConfig config, std::string payload);

  // Lowered, announced through eventFired, then tried on every active feature
  // whose campaign (if registered) can be used now: a resting campaign
  // silences all its features.
  void Trigger(std::string_view trigger);
  // Validates every active feature again, from the last to the first.
  void RefreshValidity();
  void ValidateFeature(IFeature& feature);
  // Applies only customFeatureValidation.
  void ValidateFeatures();
  // Every campaign back to its first state: cache file, rest and conditions.
  void ResetCampaigns();
  std::vector<Campaign*> GetCampaigns() const;
  // None when no campaign of that name is registered.
  Campaign* GetCampaign(std::string_view name) const;

  const std::vector<IFeature*>& GetActiveFeatures() const { return _active; }
  const std::vector<IFeature*>& GetInvalidFeatures() const { return _invalid; }
  bool ShouldDisplayBadge(IFeature& feature) const;

  const Offers::Item* GetItemById(std::string_view id) const;
  const Offers::Item* GetItemByName(std::string_view name) const override;
  // None when the product (or item) maps to nothing.
  const std::vector<std::string>* GetNonConsumableSkusByItemName(std::string_view itemName) const;
  const std::vector<std::string>* GetNonConsumableItemNamesBySku(std::string_view productId) const override;
  bool IsItemNonConsumable(const Offers::Item* item) const override;
  const IFeature* GetActiveFeature(std::string_view id) const override;

  OfferUrlHandler& UrlHandler() { return _source.UrlHandler(); }
  const Live::ConfigResponse& ConfigResponse() const { return _source.ConfigResponse(); }
  const std::string& payload() const { return _payload; }
  // Distinct for every processed document in the process: features of two
  // documents are told apart even when the second reuses the first's addresses.
  uint64_t Generation() const { return _generation; }

  engine::Event<const Live::ConfigResponse&> requestCompleted;
  engine::Event<const std::string&> eventFired;  // the lowered trigger
  // False keeps a feature out of the active list.
  std::function<bool(IFeature&)> customFeatureValidation;

 private:
  void InitializeCampaign(const ServerCampaign& record, FeatureRecords& records);
  void InitializeFeature(std::unique_ptr<IFeature> feature, const std::vector<Offers::Item>& items);
  void Invalidate(IFeature& feature);
  // The feature's campaign is unnamed, unregistered or usable now.
  bool CampaignAllows(const IFeature& feature) const;

  OffersSource _source;
  FeaturesConfig _config;
  std::string _payload;
  uint64_t _generation = 0;
  std::vector<std::unique_ptr<IFeature>> _features;  // every feature built, in configuration order
  // After the features: a campaign goes first and lets go of the features it hears.
  std::map<std::string, std::unique_ptr<Campaign>, std::less<>> _campaigns;
  std::vector<IFeature*> _active;
  std::vector<IFeature*> _invalid;
  std::map<std::string, std::vector<std::string>, std::less<>> _skuToItems;
  std::map<std::string, std::vector<std::string>, std::less<>> _itemToSkus;
};
