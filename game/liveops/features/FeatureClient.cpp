/*
 * Turns the loaded configuration into campaigns and features, and offers each trigger to the
 * features still active. Process builds the campaigns first, then the features, then the lookups
 * between products and items. The client owns every feature it takes in; the active and invalid
 * lists only point to them, and Invalidate moves a feature from one to the other without
 * destroying it. Since announcing a status can run handlers that invalidate more features, the
 * loops over the active list allow for it shrinking under them.
 */
#include "game/liveops/features/FeatureClient.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "game/liveops/features/FeatureFactory.h"
#include "game/sdk/SessionContext.h"

namespace {

// The pointer leads into the map, so it holds only until that map is cleared or refilled.
template <class Map>
const std::vector<std::string>* Find(const Map& map, std::string_view key) {
  auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

FeatureClient::FeatureClient() { NonConsumablesHelper::LinkCatalogue(this); }

FeatureClient::~FeatureClient() { NonConsumablesHelper::UnlinkCatalogue(this); }

engine::Task<void> FeatureClient::Initialize() {
  co_await _source.LoadAsync();
  // No document read at all: the source has said so, and there is nothing to build.
  if (_source.payload().empty()) co_return;
  Process(_source.Config(), _source.payload());
  // A downloaded text that does not read (an error page) completes no request:
  // the cached document stands in for it, unannounced.
  const bool unreadDownload = !_source.ConfigResponse().json.empty() && _source.Source() != DocumentSource::Download;
  if (!unreadDownload) requestCompleted.Invoke(_source.ConfigResponse());
  OrvanePimentra::AddOANSessionContextParameter("offer_cohort_id", _config.config.CohortIds);
  OrvanePimentra::AddOANSessionContextParameter("offer_ab_test_id", _config.config.AbTestIds);
}

void FeatureClient::Process(FeaturesConfig config, std::string payload) {
  // Shared by all clients in the process, so two runs never get the same generation, even on
  // different clients.
  static uint64_t processed = 0;
  _generation = ++processed;
  _config = std::move(config);
  _payload = std::move(payload);
  // The campaigns work on a copy of the list, so entries they add or remove leave the list in
  // _config as it was.
  FeatureRecords records = _config.offers;
  // Campaigns come before features, because InitializeFeature looks up a feature's campaign by
  // name and invalidates the feature when there is none.
  for (const ServerCampaign& campaign : _config.campaigns) InitializeCampaign(campaign, records);
  for (const auto& record : records) {
    if (!record) continue;
    std::unique_ptr<IFeature> feature;
    try {
      feature = FeatureFactory::ToFeature(record);
    } catch (const std::exception& e) {
      engine::Log::Error("OrvaneLive: the feature " + record->id + " cannot be built and is left out: " + e.what());
      // One record that cannot be built costs only itself; the rest are still built.
      continue;
    }
    InitializeFeature(std::move(feature), _config.items);
  }
  _skuToItems.clear();
  _itemToSkus.clear();
  for (const auto& [product, itemNames] : _config.nonConsumableProductToItems.android) {
    _skuToItems.emplace(product, itemNames);
    // The reverse lookup: a product that lists items a and b is added under both names. The keys
    // are item names, not ids.
    for (const auto& itemName : itemNames) _itemToSkus[itemName].push_back(product);
  }
}

void FeatureClient::InitializeCampaign(const ServerCampaign& record, FeatureRecords& records) {
  std::unique_ptr<Campaign> campaign;
  try {
    campaign = Campaign::FromRecord(record);
    campaign->SyncServerFeaturesWithProgression(records);
  } catch (const std::exception& e) {
    engine::Log::Error("OrvaneLive: the campaign " + record.name + " cannot be built and is left out: " + e.what());
    return;
  }
  if (record.name.empty()) {
    engine::Log::Error("OrvaneLive: Campaign name is null or empty");
    return;
  }
  // A later campaign of the same name replaces the earlier one. No feature of this run is set up
  // yet, so none has joined the one that is lost.
  _campaigns[record.name] = std::move(campaign);
}

void FeatureClient::InitializeFeature(std::unique_ptr<IFeature> owned, const std::vector<Offers::Item>& items) {
  if (!owned) return;
  IFeature& feature = *owned;
  // Stored before any check, so that even an invalid feature keeps an owner and the pointers in
  // the lists stay good.
  _features.push_back(std::move(owned));
  // Items are filled in before the data is judged, so IsDataValid sees the completed rewards.
  if (!items.empty()) feature.SetupItems(items);
  if (!feature.IsDataValid()) {
    Invalidate(feature);
    return;
  }
  // Active before its campaign is asked; a campaign that is unknown or refuses it leads to
  // Invalidate below, which takes it out again.
  _active.push_back(&feature);
  if (feature.campaign.empty()) return;
  if (Campaign* campaign = GetCampaign(feature.campaign)) {
    if (campaign->SetupFeature(feature)) {
      feature.campaignId = campaign->id;
      return;
    }
  } else {
    engine::Log::Warning("OrvaneLive: Campaign " + feature.campaign + " not found for feature " + feature.name);
  }
  Invalidate(feature);
}

bool FeatureClient::CampaignAllows(const IFeature& feature) const {
  if (feature.campaign.empty()) return true;
  Campaign* campaign = GetCampaign(feature.campaign);
  // A campaign that is not found does not block the feature here.
  return !campaign || campaign->CanUse();
}

// The feature is still in the active list while "InvalidData" is announced. Calling this twice is
// harmless to the lists, as the second call finds nothing to erase and adds no duplicate.
void FeatureClient::Invalidate(IFeature& feature) {
  feature.InvalidateFeature();
  std::erase(_active, &feature);
  if (std::find(_invalid.begin(), _invalid.end(), &feature) == _invalid.end()) _invalid.push_back(&feature);
}

void FeatureClient::Trigger(std::string_view trigger) {
  if (_active.empty()) return;
  const std::string lowered = LowerTrigger(trigger);
  // Fired even when no feature has this trigger, but not when no feature is active. It comes
  // before the copy, so what its handlers invalidate is already left out.
  eventFired.Invoke(lowered);
  // A copy: a feature's handlers may invalidate features while it is tried.
  const std::vector<IFeature*> active = _active;
  for (IFeature* feature : active)
    if (std::find(_active.begin(), _active.end(), feature) != _active.end() && CampaignAllows(*feature))
      feature->TryTrigger(lowered, false);
}

void FeatureClient::RefreshValidity() {
  // Going backwards, erasing the current entry shifts only entries already visited. If handlers
  // remove more, say from three entries down to one while i is 2, the inner check skips i = 1 and
  // goes on at 0.
  for (size_t i = _active.size(); i-- > 0;)
    if (i < _active.size()) ValidateFeature(*_active[i]);
}

// Stops at the first ground for refusal: the custom check, then an item absent from the
// configuration, then non-consumable items already owned.
void FeatureClient::ValidateFeature(IFeature& feature) {
  if (customFeatureValidation && !customFeatureValidation(feature)) {
    Invalidate(feature);
    return;
  }
  std::vector<ItemToQuantity> nonConsumables;
  for (const ItemToQuantity& entry : feature.GetAllFeatureItems()) {
    const Offers::Item* item = GetItemById(entry.itemId);
    if (!item) {
      engine::Log::Error("OrvaneLive: Item " + entry.itemId + " not found in the config");
      Invalidate(feature);
      return;
    }
    if (IsItemNonConsumable(item)) nonConsumables.push_back(entry);
  }
  // A feature without non-consumable items passes without the purchases being asked.
  if (nonConsumables.empty() || !NonConsumablesHelper::HasItemPurchased(&nonConsumables)) return;
  engine::Log::Error("OrvaneLive feature " + feature.name + " : Non consumable Items are already owned");
  Invalidate(feature);
}

// Applies only the custom check, without the item and ownership checks of RefreshValidity.
void FeatureClient::ValidateFeatures() {
  if (!customFeatureValidation) return;
  for (size_t i = _active.size(); i-- > 0;)
    if (i < _active.size() && !customFeatureValidation(*_active[i])) Invalidate(*_active[i]);
}

bool FeatureClient::ShouldDisplayBadge(IFeature& feature) const {
  return CampaignAllows(feature) && feature.ShouldDisplayBadges();
}

void FeatureClient::ResetCampaigns() {
  for (const auto& [name, campaign] : _campaigns) {
    campaign->Reset();
    for (const auto& condition : campaign->conditions) condition->Reset();
  }
}

std::vector<Campaign*> FeatureClient::GetCampaigns() const {
  std::vector<Campaign*> campaigns;
  for (const auto& [name, campaign] : _campaigns) campaigns.push_back(campaign.get());
  return campaigns;
}

Campaign* FeatureClient::GetCampaign(std::string_view name) const {
  auto found = _campaigns.find(name);
  return found == _campaigns.end() ? nullptr : found->second.get();
}

// Gives the first match, as a pointer into _config that holds only until Process replaces the
// configuration.
const Offers::Item* FeatureClient::GetItemById(std::string_view id) const {
  auto found = std::find_if(_config.items.begin(), _config.items.end(), [&](const Offers::Item& i) { return i.id == id; });
  return found == _config.items.end() ? nullptr : &*found;
}

const Offers::Item* FeatureClient::GetItemByName(std::string_view name) const {
  auto found =
      std::find_if(_config.items.begin(), _config.items.end(), [&](const Offers::Item& i) { return i.name == name; });
  return found == _config.items.end() ? nullptr : &*found;
}

const std::vector<std::string>* FeatureClient::GetNonConsumableSkusByItemName(std::string_view itemName) const {
  return Find(_itemToSkus, itemName);
}

const std::vector<std::string>* FeatureClient::GetNonConsumableItemNamesBySku(std::string_view productId) const {
  return Find(_skuToItems, productId);
}

bool FeatureClient::IsItemNonConsumable(const Offers::Item* item) const {
  // An item counts as non-consumable when some product lists its name; a null item does not.
  return item && _itemToSkus.contains(item->name);
}

// An invalidated feature is not found here, although the client still owns it.
const IFeature* FeatureClient::GetActiveFeature(std::string_view id) const {
  auto found = std::find_if(_active.begin(), _active.end(), [&](const IFeature* f) { return f->id == id; });
  return found == _active.end() ? nullptr : *found;
}
