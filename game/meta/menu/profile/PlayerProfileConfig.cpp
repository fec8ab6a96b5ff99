/*
 * Turns the authored JSON text into lists of avatars, frames and badges plus an optional flag
 * table, then answers lookups on them. Ids are not stored: a lookup walks a list and rebuilds each
 * item's id from its type and its link until one matches. That makes the type stamped on the items
 * after parsing part of every id. Text that cannot be parsed ends in an empty catalogue, so
 * callers get null or nullopt from lookups rather than an exception.
 */
#include "game/meta/menu/profile/PlayerProfileConfig.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include <cctype>

namespace {

// Enumerator names are ASCII.
std::string Lower(std::string_view name) {
  std::string lower(name);
  // tolower is undefined for negative values other than EOF, and plain char may be signed, hence
  // the cast through unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The result points into the given vector, so it lasts only as long as that vector is neither
// changed nor destroyed. With duplicate ids the earlier item wins.
const PlayerProfileItemSO* FindIn(const std::vector<PlayerProfileItemSO>& items, std::string_view id) {
  for (const PlayerProfileItemSO& item : items)
    if (item.GetId() == id) return &item;
  return nullptr;
}

}  // namespace

// Only the link that belongs to Type counts: a Frame with FrameId Gold gives "frame_gold" whatever
// its LinkedGear holds.
std::string PlayerProfileItemSO::GetId() const {
  switch (Type) {
    case PlayerProfileItemType::Avatar: return AVATAR_ID_PREFIX + Lower(engine::json::EnumToString(LinkedGear));
    case PlayerProfileItemType::Frame: return FRAME_ID_PREFIX + Lower(engine::json::EnumToString(FrameId));
    case PlayerProfileItemType::Badge: return BADGE_ID_PREFIX + Lower(engine::json::EnumToString(BadgeId));
  }
  return std::to_string(static_cast<int32_t>(Type));
}

std::optional<std::string> CountryFlagsSO::GetCountryFlag(std::string_view isoCode) const {
  if (isoCode.empty()) {
    // A NONE entry without a sprite is passed over and the search goes on, and finding nothing
    // here is not logged.
    for (const CountryFlagEntry& entry : CountryFlags)
      if (entry.countryCode == "NONE" && !entry.flagSprite.empty()) return entry.flagSprite;
    return std::nullopt;
  }
  for (const CountryFlagEntry& entry : CountryFlags) {
    if (!engine::json::NamesEqual(entry.countryCode, isoCode, true)) continue;
    if (!entry.flagSprite.empty()) return entry.flagSprite;
    // The first entry with a matching code decides. If it has no sprite, a later duplicate is not
    // tried and the warning below follows.
    break;
  }
  engine::Log::Warning("No flag sprite found for ISO code: " + std::string(isoCode));
  return std::nullopt;
}

std::optional<std::string> CountryFlagsSO::GetCountryFlag(CountryCode code) const {
  // Returns before the table is read, so a sprite authored for NONE is reachable only through the
  // text overload with an empty code.
  if (code == CountryCode::NONE) return std::nullopt;
  const std::string_view name = CountryCodeName(code);
  for (const CountryFlagEntry& entry : CountryFlags) {
    if (entry.countryCode != name) continue;
    if (!entry.flagSprite.empty()) return entry.flagSprite;
    break;
  }
  engine::Log::Warning("No flag sprite found for country code: " + std::string(name));
  return std::nullopt;
}

// The three prefixes differ, so an id can match in one list at most once the types are stamped;
// the order of the calls does not change the result.
const PlayerProfileItemSO* PlayerProfileConfigSO::GetItemById(std::string_view id) const {
  if (const PlayerProfileItemSO* avatar = GetAvatarById(id)) return avatar;
  if (const PlayerProfileItemSO* frame = GetFrameById(id)) return frame;
  return GetBadgeById(id);
}
const PlayerProfileItemSO* PlayerProfileConfigSO::GetAvatarById(std::string_view id) const { return FindIn(Avatars, id); }
const PlayerProfileItemSO* PlayerProfileConfigSO::GetFrameById(std::string_view id) const { return FindIn(Frames, id); }
const PlayerProfileItemSO* PlayerProfileConfigSO::GetBadgeById(std::string_view id) const { return FindIn(Badges, id); }

// Returns copies. Code that keeps item pointers must take them from the catalogue's own lists,
// because pointers into this result die with it.
std::vector<PlayerProfileItemSO> PlayerProfileConfigSO::GetItemsByType(PlayerProfileItemType type) const {
  switch (type) {
    case PlayerProfileItemType::Avatar: return Avatars;
    case PlayerProfileItemType::Frame: return Frames;
    case PlayerProfileItemType::Badge: return Badges;
  }
  return {};
}

std::optional<std::string> PlayerProfileConfigSO::GetCountryFlag(std::string_view isoCode) const {
  if (!countryFlags) {
    engine::Log::Error("CountryFlagsDatabase is not assigned in PlayerProfileConfig!");
    return std::nullopt;
  }
  return countryFlags->GetCountryFlag(isoCode);
}

std::optional<std::string> PlayerProfileConfigSO::GetCountryFlag(CountryCode code) const {
  if (!countryFlags) {
    engine::Log::Error("CountryFlagsDatabase is not assigned in PlayerProfileConfig!");
    return std::nullopt;
  }
  return countryFlags->GetCountryFlag(code);
}

PlayerProfileConfigSO PlayerProfileConfigSO::LoadAsset() {
  std::optional<std::string> text = engine::Resources::ReadText(kResourcePath);
  if (!text) {
    engine::Log::Error(std::string("The profile item catalogue is missing: ") + kResourcePath);
    return {};
  }
  return FromText(*text);
}

PlayerProfileConfigSO PlayerProfileConfigSO::FromText(std::string_view text) {
  PlayerProfileConfigSO config;
  engine::json::ReadOptions options;
  options.log = true;
  options.context = "Profile item catalogue";
  std::string error;
  std::optional<engine::json::Json> parsed = engine::json::Parse(text, &error);
  // Valid JSON whose root is not an object, such as a list, is refused as well.
  if (!parsed || !parsed->is_object()) {
    engine::Log::Error("The profile item catalogue is malformed; it is empty: " + error);
    return config;
  }
  (void)engine::json::Populate(*parsed, config, options);
  // Type is not among the item's JSON fields, so after Populate each item still has the default
  // Avatar. Without this loop a Gold frame with no linked gear would get the id "avatar_undefined"
  // and GetFrameById("frame_gold") would find nothing. The pairs hold pointers so that the stamp
  // lands in config and not in a copy.
  for (auto [items, type] : {std::pair{&config.Avatars, PlayerProfileItemType::Avatar},
                             std::pair{&config.Frames, PlayerProfileItemType::Frame},
                             std::pair{&config.Badges, PlayerProfileItemType::Badge}})
    for (PlayerProfileItemSO& item : *items) item.Type = type;
  return config;
}
