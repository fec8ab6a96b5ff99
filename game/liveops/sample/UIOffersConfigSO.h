#pragma once
// The sample screens' configuration: the image tables of items, popups and
// badges, read once from "LiveOps/UIOffersConfig.json", and the templates of
// the badge screen, which whoever places the badges sets.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Templates.h"
#include "game/liveops/sdk/SpriteDictionarySO.h"

struct UIOffersConfigSO {
  static constexpr const char* kResourcePath = "LiveOps/UIOffersConfig.json";

  std::optional<SpriteDictionarySO> items;
  std::optional<SpriteDictionarySO> popups;
  std::optional<SpriteDictionarySO> badges;
  engine::Prefab OrvaneLiveCanvas;
  engine::Prefab OfferBadgesManager;
  std::vector<engine::Prefab> OfferBadges;

  // The process's configuration, read at the first call (a file that is
  // missing or does not read leaves the tables unset, logged); cleared by an
  // engine reset.
  static UIOffersConfigSO& Load();

  // An image of the matching table; none when the table is not set (logged)
  // or holds neither the id nor a default.
  std::optional<std::string> GetItemImageById(std::string_view id) const;
  std::optional<std::string> GetPopupImageById(std::string_view id) const;
  std::optional<std::string> GetBadgeIconById(std::string_view id) const;
};
