#pragma once
// The live-ops client's built-in settings ("LiveOps/OrvaneLiveSettings.json"):
// which clients start, how wheels draw, and the build-default offers document
// and shop catalogue, each a resource path of its own.
#include <string>

#include "game/liveops/sdk/OffersConfig.h"
#include "game/liveops/sdk/ShopCatalogue.h"
#include "game/liveops/sdk/UrlHandlers.h"

enum class DrawMode { Replacement = 0, NoReplacement = 1 };

template <>
struct engine::json::EnumNames<DrawMode> {
  static constexpr std::array<std::pair<DrawMode, std::string_view>, 2> values{{
      {DrawMode::Replacement, "Replacement"},
      {DrawMode::NoReplacement, "NoReplacement"},
  }};
};

struct OrvaneLiveSettings {
  static constexpr const char* kResourcePath = "LiveOps/OrvaneLiveSettings.json";
  static constexpr const char* version = OrvaneLive::kVersion;

  bool isOfferEnabled = false;
  bool isShopEnabled = false;
  OffersConfigSO OffersConfig;
  ShopConfigSO ShopConfig;
  DrawMode drawMode = DrawMode::Replacement;

  // Read once per process (again after an engine reset). A missing or broken
  // asset is logged and leaves both clients off with no build default.
  static const OrvaneLiveSettings& Load();
};
