/*
 * Turns the settings asset into OrvaneLiveSettings once and hands out the same object until an
 * engine reset. Read fills a SettingsAsset first, then copies the switches and replaces the two
 * resource paths by the text of the documents they name.
 */
#include "game/liveops/sdk/OrvaneLiveSettings.h"

#include <optional>

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"

namespace {

// The asset as written: the two documents by resource path.
struct SettingsAsset {
  bool isOfferEnabled = false;
  bool isShopEnabled = false;
  std::string OffersConfig;
  std::string ShopConfig;
  DrawMode drawMode = DrawMode::Replacement;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("isOfferEnabled", &SettingsAsset::isOfferEnabled),
                      Field("isShopEnabled", &SettingsAsset::isShopEnabled),
                      Field("OffersConfig", &SettingsAsset::OffersConfig),
                      Field("ShopConfig", &SettingsAsset::ShopConfig),
                      Field("drawMode", &SettingsAsset::drawMode)};
  }
};

std::string DocumentText(const std::string& path) {
  if (path.empty()) return {};
  return engine::Resources::ReadText(path).value_or("");  // a missing file is logged by Resources
}

OrvaneLiveSettings Read() {
  OrvaneLiveSettings settings;
  const std::optional<std::string> text = engine::Resources::ReadText(OrvaneLiveSettings::kResourcePath);
  if (!text) return settings;
  SettingsAsset asset;
  engine::json::ReadOptions options;
  // A misspelled member, say "isShopEnable", refuses the asset instead of quietly leaving the shop
  // off.
  options.rejectUnknown = true;
  const engine::json::ReadResult result = engine::json::PopulateFromText(*text, asset, options);
  if (!result.ok()) {
    engine::Log::Error(std::string("OrvaneLive settings ") + OrvaneLiveSettings::kResourcePath +
                       " do not read (" + result.errors.front() + "); live-ops stays off.");
    // settings still holds its defaults here, since whatever was read went only into asset.
    return settings;
  }
  settings.isOfferEnabled = asset.isOfferEnabled;
  settings.isShopEnabled = asset.isShopEnabled;
  // An empty path or a missing file gives empty text and leaves the switches as read.
  settings.OffersConfig.offersConfig = DocumentText(asset.OffersConfig);
  settings.ShopConfig.shopConfig = DocumentText(asset.ShopConfig);
  settings.drawMode = asset.drawMode;
  return settings;
}

std::optional<OrvaneLiveSettings>& Loaded() {
  static std::optional<OrvaneLiveSettings> loaded;
  return loaded;
}

[[maybe_unused]] const bool hooked = [] {
  // References from Load() end with this reset and must be fetched again.
  engine::AddResetHook([] { Loaded().reset(); });
  return true;
}();

}  // namespace

const OrvaneLiveSettings& OrvaneLiveSettings::Load() {
  // A failed read is kept as well, so it is not retried before a reset.
  if (!Loaded()) Loaded() = Read();
  return *Loaded();
}
