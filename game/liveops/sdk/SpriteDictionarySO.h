#pragma once
// An image table of the live-ops screens: ids to sprites, with the entry
// "default" as the fall-back for an id it does not hold.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"

struct SpriteEntry {
  std::string sprite;  // the image's sprite name; empty: none
  std::string id;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("sprite", &SpriteEntry::sprite), engine::json::Field("id", &SpriteEntry::id)};
  }
};

struct SpriteDictionarySO {
  std::string name;  // the asset's, for the log
  std::vector<SpriteEntry> spriteEntries;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("name", &SpriteDictionarySO::name),
                      engine::json::Field("spriteEntries", &SpriteDictionarySO::spriteEntries)};
  }

  // The image of the first entry whose id equals `id` ignoring case, else the
  // "default" entry's (spelled so exactly), else none.
  std::optional<std::string> GetSpriteById(std::string_view id) const;
};
