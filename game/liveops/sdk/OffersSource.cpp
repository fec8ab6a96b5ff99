#include "game/liveops/sdk/OffersSource.h"

#include "engine/log/Log.h"

OffersSource::OffersSource()
    : _settings(OrvaneLiveSettings::Load()), _cache(kCacheFileName, _settings.OffersConfig.offersConfig) {}

engine::Task<void> OffersSource::LoadAsync() {
  auto [response, chosen] = co_await DocumentChain::LoadAsync<FeaturesConfig>(
      _urlHandler.GetURL(), _cache, _settings.OffersConfig.offersConfig, FeaturesConfig::Read, "offers document");
  _configResponse = std::move(response);
  _source = chosen.source;
  if (!chosen.document) {
    engine::Log::Error("OrvaneLive: No cache or default data found");
    _config = FeaturesConfig();
    _payload.clear();
    co_return;
  }
  _payload = std::move(chosen.text);
  _config = std::move(*chosen.document);
}
