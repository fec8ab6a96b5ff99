/*
 * Reads the image tables of the offer screens from a JSON resource and looks pictures up in them.
 * Load keeps one shared configuration, filled on first use and dropped by an engine reset. The
 * three getters share one lookup, which differs only in the table and the message logged when that
 * table is not set.
 */
#include "game/liveops/sample/UIOffersConfigSO.h"

#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/loop/Player.h"
#include "game/core/platform/OrvaneLog.h"

namespace {

constexpr const char* kTag = "ORVANELIVE_UI_OFFERS_CONFIG";

// The tables are read into this holder and moved to the configuration only after the whole text
// has read without errors, so a failed read leaves no half-filled tables behind.
struct ImageTables {
  std::optional<SpriteDictionarySO> items;
  std::optional<SpriteDictionarySO> popups;
  std::optional<SpriteDictionarySO> badges;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("items", &ImageTables::items), Field("popups", &ImageTables::popups),
                      Field("badges", &ImageTables::badges)};
  }
};

UIOffersConfigSO Read() {
  UIOffersConfigSO config;
  const std::optional<std::string> text = engine::Resources::ReadText(UIOffersConfigSO::kResourcePath);
  if (!text) return config;  // logged by Resources
  ImageTables tables;
  const engine::json::ReadResult result = engine::json::PopulateFromText(*text, tables, {});
  if (!result.ok()) {
    OrvaneLog::LogError(OrvaneLog::Module::NONE, kTag,
                        std::string(UIOffersConfigSO::kResourcePath) + " does not read (" + result.errors.front() +
                            "); the offer screens show no pictures.");
    return config;
  }
  config.items = std::move(tables.items);
  config.popups = std::move(tables.popups);
  config.badges = std::move(tables.badges);
  return config;
}

std::optional<UIOffersConfigSO>& Loaded() {
  static std::optional<UIOffersConfigSO> loaded;
  return loaded;
}

// Registers the reset hook during static initialisation, before any Load. A reset destroys the
// configuration, along with the badge templates set on it, so a reference from Load must not be
// kept across one.
[[maybe_unused]] const bool hooked = [] {
  engine::AddResetHook([] { Loaded().reset(); });
  return true;
}();

// Logs only when the whole table is absent; an id the table cannot resolve is passed back without
// a message here.
std::optional<std::string> Lookup(const std::optional<SpriteDictionarySO>& table, std::string_view id,
                                  const char* missing) {
  if (!table) {
    OrvaneLog::LogError(OrvaneLog::Module::NONE, kTag, missing);
    return std::nullopt;
  }
  return table->GetSpriteById(id);
}

}  // namespace

UIOffersConfigSO& UIOffersConfigSO::Load() {
  // A failed read is stored too, as a configuration without tables, so the file is not tried again
  // until a reset.
  if (!Loaded()) Loaded() = Read();
  return *Loaded();
}

std::optional<std::string> UIOffersConfigSO::GetItemImageById(std::string_view id) const {
  return Lookup(items, id, "No Scriptable object found for item images. Please add it to the OffersConfigSO config.");
}

std::optional<std::string> UIOffersConfigSO::GetPopupImageById(std::string_view id) const {
  return Lookup(popups, id, "No Scriptable object found for popup images. Please add it to the OffersConfigSO config.");
}

std::optional<std::string> UIOffersConfigSO::GetBadgeIconById(std::string_view id) const {
  return Lookup(badges, id, "No Scriptable object found for badge icons. Please add it to the OffersConfigSO config.");
}
