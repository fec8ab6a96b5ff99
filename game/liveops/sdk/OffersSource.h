#pragma once
// The offers document of this start, for the feature client: downloaded,
// else the cached one, else the build default, else an empty one (each
// failure logged). Only a downloaded document that reads replaces the cache.
#include <string>

#include "engine/async/Task.h"
#include "game/liveops/sdk/CacheSystem.h"
#include "game/liveops/sdk/ConfigLoader.h"
#include "game/liveops/sdk/DocumentChain.h"
#include "game/liveops/sdk/OffersConfig.h"
#include "game/liveops/sdk/OrvaneLiveSettings.h"
#include "game/liveops/sdk/UrlHandlers.h"

class OffersSource {
 public:
  static constexpr const char* kCacheFileName = "orvanelive_local_offers_cache.json";

  // Writes the build default to the cache file when there is none yet.
  OffersSource();

  engine::Task<void> LoadAsync();

  // Empty (no items, offers or campaigns) until a document is read, and when none reads.
  const FeaturesConfig& Config() const { return _config; }
  const std::string& payload() const { return _payload; }  // the text in use
  const Live::ConfigResponse& ConfigResponse() const { return _configResponse; }
  DocumentSource Source() const { return _source; }
  OfferUrlHandler& UrlHandler() { return _urlHandler; }

 private:
  const OrvaneLiveSettings& _settings;
  CacheSystem _cache;
  OfferUrlHandler _urlHandler;
  FeaturesConfig _config;
  std::string _payload;
  Live::ConfigResponse _configResponse{-1, ""};
  DocumentSource _source = DocumentSource::None;
};
