/*
 * LoadAsync hands the URL, the cache and the build default to DocumentChain, stores what it chose,
 * then reports the download response and the offer ids to analytics, whichever document is in use.
 */
#include "game/liveops/sdk/OffersSource.h"

#include "engine/log/Log.h"
#include "game/liveops/analytics/ConfigStatus.h"

OffersSource::OffersSource()
    : _settings(OrvaneLiveSettings::Load()), _cache(kCacheFileName, _settings.OffersConfig.offersConfig) {}

engine::Task<void> OffersSource::LoadAsync() {
  auto [response, chosen] = co_await DocumentChain::LoadAsync<FeaturesConfig>(
      _urlHandler.GetURL(), _cache, _settings.OffersConfig.offersConfig, FeaturesConfig::Read, "offers document");
  _configResponse = std::move(response);
  _source = chosen.source;
  if (chosen.document) {
    _payload = std::move(chosen.text);
    _config = std::move(*chosen.document);
  } else {
    engine::Log::Error("OrvaneLive: No cache or default data found");
    // Clears what an earlier load left, so config and text stay in step.
    _config = FeaturesConfig();
    _payload.clear();
  }
  std::string offerList;
  for (const auto& offer : _config.offers) offerList += (offerList.empty() ? "" : ",") + offer->id;
  AnalyticsTracker::TrackOfferConfigStatus(_configResponse, offerList);
}
