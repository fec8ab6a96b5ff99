#pragma once
// The shop catalogue of this start: loaded once when the live-ops client
// starts (download, else cache, else the build default, else empty), its
// products flattened into one list and found by store product id.
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/event/Event.h"
#include "game/liveops/sdk/CacheSystem.h"
#include "game/liveops/sdk/ConfigLoader.h"
#include "game/liveops/sdk/DocumentChain.h"
#include "game/liveops/sdk/OrvaneLiveSettings.h"
#include "game/liveops/sdk/ShopCatalogue.h"
#include "game/liveops/sdk/UrlHandlers.h"

class ShopManager {
 public:
  static constexpr const char* kCacheFileName = "orvanelive_local_shop_cache.json";

  // Writes the build default to the cache file when there is none yet.
  ShopManager();

  // Never fails: a catalogue that cannot be found or read leaves the shop empty (logged).
  engine::Task<void> Init();

  // The first product whose store id on this platform is `iapId`; null (logged) when none.
  const Product* GetProductByIapId(std::string_view iapId) const;

  ShopUrlHandler& UrlHandler() { return _urlHandler; }
  const Live::ConfigResponse& ConfigResponse() const { return _configResponse; }
  const ::GameShop& GameShop() const { return _gameShop; }
  ::GameShop& GameShop() { return _gameShop; }
  DocumentSource Source() const { return _source; }

  std::string RemoteConfig;  // the catalogue text in use
  engine::Event<const Live::ConfigResponse&> requestCompleted;  // nothing raises it yet

 private:
  const OrvaneLiveSettings& _settings;
  ::GameShop _gameShop;
  Live::ConfigResponse _configResponse{-1, ""};
  CacheSystem _cache;
  ShopUrlHandler _urlHandler;
  DocumentSource _source = DocumentSource::None;
};
