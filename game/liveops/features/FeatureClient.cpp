#include "game/liveops/features/FeatureClient.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "game/liveops/features/FeatureFactory.h"
#include "game/sdk/SessionContext.h"

namespace {

template <class Map>
const std::vector<std::string>* Find(const Map& map, std::string_view key) {
  auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

engine::Task<void> FeatureClient::Initialize() {
  co_await _source.LoadAsync();
  // No document read at all: the source has said so, and there is nothing to build.
  if (_source.payload().empty()) co_return;
  Process(_source.Config(), _source.payload());
  requestCompleted.Invoke(_source.ConfigResponse());
  OrvanePimentra::AddOANSessionContextParameter("offer_cohort_id", _config.config.CohortIds);
  OrvanePimentra::AddOANSessionContextParameter("offer_ab_test_id", _config.config.AbTestIds);
}

void FeatureClient::Process(FeaturesConfig config, std::string payload) {
  static uint64_t processed = 0;
  _generation = ++processed;
  _config = std::move(config);
  _payload = std::move(payload);
  for (const auto& record : _config.offers) {
    if (!record) continue;
    std::unique_ptr<IFeature> feature;
    try {
      feature = FeatureFactory::ToFeature(record);
    } catch (const std::exception& e) {
      engine::Log::Error("OrvaneLive: the feature " + record->id + " cannot be built and is left out: " + e.what());
      continue;
    }
    InitializeFeature(std::move(feature), _config.items);
  }
  _skuToItems.clear();
  _itemToSkus.clear();
  for (const auto& [product, itemNames] : _config.nonConsumableProductToItems.android) {
    _skuToItems.emplace(product, itemNames);
    for (const auto& itemName : itemNames) _itemToSkus[itemName].push_back(product);
  }
}

void FeatureClient::InitializeFeature(std::unique_ptr<IFeature> owned, const std::vector<Offers::Item>& items) {
  if (!owned) return;
  IFeature& feature = *owned;
  _features.push_back(std::move(owned));
  if (!items.empty()) feature.SetupItems(items);
  if (!feature.IsDataValid()) {
    Invalidate(feature);
    return;
  }
  _active.push_back(&feature);
  if (feature.campaign.empty()) return;
  // No campaign is registered by this client: a feature that names one cannot be gated by it.
  engine::Log::Warning("OrvaneLive: Campaign " + feature.campaign + " not found for feature " + feature.name);
  Invalidate(feature);
}

void FeatureClient::Invalidate(IFeature& feature) {
  feature.InvalidateFeature();
  std::erase(_active, &feature);
  if (std::find(_invalid.begin(), _invalid.end(), &feature) == _invalid.end()) _invalid.push_back(&feature);
}

void FeatureClient::Trigger(std::string_view trigger) {
  if (_active.empty()) return;
  const std::string lowered = LowerTrigger(trigger);
  eventFired.Invoke(lowered);
  // A copy: a feature's handlers may invalidate features while it is tried.
  const std::vector<IFeature*> active = _active;
  for (IFeature* feature : active)
    if (std::find(_active.begin(), _active.end(), feature) != _active.end()) feature->TryTrigger(lowered, false);
}

void FeatureClient::RefreshValidity() {
  for (size_t i = _active.size(); i-- > 0;)
    if (i < _active.size()) ValidateFeature(*_active[i]);
}

void FeatureClient::ValidateFeature(IFeature& feature) {
  if (customFeatureValidation && !customFeatureValidation(feature)) {
    Invalidate(feature);
    return;
  }
  for (const ItemToQuantity& entry : feature.GetAllFeatureItems()) {
    if (GetItemById(entry.itemId)) continue;
    engine::Log::Error("OrvaneLive: Item " + entry.itemId + " not found in the config");
    Invalidate(feature);
    return;
  }
}

void FeatureClient::ValidateFeatures() {
  if (!customFeatureValidation) return;
  for (size_t i = _active.size(); i-- > 0;)
    if (i < _active.size() && !customFeatureValidation(*_active[i])) Invalidate(*_active[i]);
}

bool FeatureClient::ShouldDisplayBadge(IFeature& feature) const { return feature.ShouldDisplayBadges(); }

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
  return item && _itemToSkus.contains(item->name);
}
