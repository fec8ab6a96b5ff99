#pragma once
// The profile items a player can show (avatars, frames, badges) and the
// country flags, as authored in "Features/PlayerProfileConfig.json". An
// item's id is computed from what it is linked to: "avatar_gearcaveman",
// "frame_gold", "badge_firstwin"; an unset link gives "..._undefined".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ItemNames.h"
#include "game/data/profile/CountryCode.h"

enum class FrameIds : int32_t { UNDEFINED = -1, Default = 0, Bronze = 1, Silver = 2, Gold = 3, Diamond = 4, Legendary = 5 };
enum class BadgeIds : int32_t { UNDEFINED = -1, FirstWin = 0, TenWins = 1, TwentyWins = 2 };

template <>
struct engine::json::EnumNames<FrameIds> {
  static constexpr std::array<std::pair<FrameIds, std::string_view>, 7> values{{
      {FrameIds::UNDEFINED, "UNDEFINED"},
      {FrameIds::Default, "Default"},
      {FrameIds::Bronze, "Bronze"},
      {FrameIds::Silver, "Silver"},
      {FrameIds::Gold, "Gold"},
      {FrameIds::Diamond, "Diamond"},
      {FrameIds::Legendary, "Legendary"},
  }};
};

template <>
struct engine::json::EnumNames<BadgeIds> {
  static constexpr std::array<std::pair<BadgeIds, std::string_view>, 4> values{{
      {BadgeIds::UNDEFINED, "UNDEFINED"},
      {BadgeIds::FirstWin, "FirstWin"},
      {BadgeIds::TenWins, "TenWins"},
      {BadgeIds::TwentyWins, "TwentyWins"},
  }};
};

struct PlayerProfileItemSO {
  static constexpr const char* AVATAR_ID_PREFIX = "avatar_";
  static constexpr const char* FRAME_ID_PREFIX = "frame_";
  static constexpr const char* BADGE_ID_PREFIX = "badge_";

  // Set by the collection the item is listed in.
  PlayerProfileItemType Type = PlayerProfileItemType::Avatar;
  std::string Icon;
  ItemNames LinkedGear = ItemNames::UNDEFINED;
  FrameIds FrameId = FrameIds::UNDEFINED;
  BadgeIds BadgeId = BadgeIds::UNDEFINED;
  bool UnlockedByDefault = false;

  std::string GetId() const;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Icon", &PlayerProfileItemSO::Icon), Field("LinkedGear", &PlayerProfileItemSO::LinkedGear),
                      Field("FrameId", &PlayerProfileItemSO::FrameId), Field("BadgeId", &PlayerProfileItemSO::BadgeId),
                      Field("UnlockedByDefault", &PlayerProfileItemSO::UnlockedByDefault)};
  }
};

struct CountryFlagEntry {
  // A `CountryCode` name.
  std::string countryCode;
  std::string flagSprite;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("countryCode", &CountryFlagEntry::countryCode),
                      Field("flagSprite", &CountryFlagEntry::flagSprite)};
  }
};

struct CountryFlagsSO {
  std::vector<CountryFlagEntry> CountryFlags;

  // Empty or missing: the flag authored for NONE, if any. Otherwise the entry
  // named like the code ignoring case; none (logged) when it has no image.
  std::optional<std::string> GetCountryFlag(std::string_view isoCode) const;
  // NONE has no flag.
  std::optional<std::string> GetCountryFlag(CountryCode code) const;

  static constexpr auto Fields() { return std::tuple{engine::json::Field("CountryFlags", &CountryFlagsSO::CountryFlags)}; }
};

struct PlayerProfileConfigSO {
  static constexpr const char* kResourcePath = "Features/PlayerProfileConfig.json";

  std::vector<PlayerProfileItemSO> Avatars;
  std::vector<PlayerProfileItemSO> Frames;
  std::vector<PlayerProfileItemSO> Badges;
  std::optional<CountryFlagsSO> countryFlags;

  // The first match in collection order, or null.
  const PlayerProfileItemSO* GetItemById(std::string_view id) const;
  const PlayerProfileItemSO* GetAvatarById(std::string_view id) const;
  const PlayerProfileItemSO* GetFrameById(std::string_view id) const;
  const PlayerProfileItemSO* GetBadgeById(std::string_view id) const;
  std::vector<PlayerProfileItemSO> GetItemsByType(PlayerProfileItemType type) const;
  std::optional<std::string> GetCountryFlag(std::string_view isoCode) const;
  std::optional<std::string> GetCountryFlag(CountryCode code) const;

  // The authored catalogue; empty (logged) when missing or malformed.
  static PlayerProfileConfigSO LoadAsset();
  static PlayerProfileConfigSO FromText(std::string_view text);

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Avatars", &PlayerProfileConfigSO::Avatars), Field("Frames", &PlayerProfileConfigSO::Frames),
                      Field("Badges", &PlayerProfileConfigSO::Badges),
                      Field("countryFlags", &PlayerProfileConfigSO::countryFlags)};
  }
};
