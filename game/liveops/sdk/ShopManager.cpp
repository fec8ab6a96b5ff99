/*
 * Loads the shop catalogue through DocumentChain and answers look-ups by store product id. Init
 * awaits the document, then stores the response, source, text and shop; GetProductByIapId searches
 * the flat list that GameShop::Read built. That list starts empty, so a look-up before Init has
 * finished finds nothing.
 */
#include "game/liveops/sdk/ShopManager.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "game/liveops/analytics/ConfigStatus.h"
#include "game/sdk/OrvanePimentra.h"

// _settings is declared before _cache, so it is already bound when its catalogue text is handed to
// the cache.
ShopManager::ShopManager()
    : _settings(OrvaneLiveSettings::Load()), _cache(kCacheFileName, _settings.ShopConfig.shopConfig) {}

engine::Task<void> ShopManager::Init() {
  auto [response, chosen] = co_await DocumentChain::LoadAsync<::GameShop>(
      _urlHandler.GetURL(), _cache, _settings.ShopConfig.shopConfig, ::GameShop::Read, "shop catalogue");
  _configResponse = std::move(response);
  _source = chosen.source;
  if (chosen.document) {
    RemoteConfig = std::move(chosen.text);
    _gameShop = std::move(*chosen.document);
    engine::Log::Info("ShopManager: Loaded game shop with " + std::to_string(_gameShop.sections.size()) + " sections.");
  } else {
    const std::string message = "OrvaneLive: No cache or default data found for the shop";
    engine::Log::Error(message);
    OrvanePimentra::LogException(std::runtime_error(message));
  }
  AnalyticsTracker::TrackShopConfigStatus(_configResponse, _gameShop.id);
}

const Product* ShopManager::GetProductByIapId(std::string_view iapId) const {
  for (const Product& product : _gameShop.ShopProducts)
    if (product.price && product.price->GetProductIAPId() == iapId) return &product;
  engine::Log::Info("The following product was not found: '" + std::string(iapId) + "'");
  return nullptr;
}
