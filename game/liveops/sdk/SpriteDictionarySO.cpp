/*
 * Finds the sprite name for an id in up to two passes over the entries: the id asked for, then the
 * fall-back entry. An empty table is logged as an error and ends the search at once, while an id
 * without a sprite is only a debug message.
 */
#include "game/liveops/sdk/SpriteDictionarySO.h"

#include <algorithm>

#include "engine/text/Parse.h"
#include "game/core/platform/OrvaneLog.h"

namespace {

constexpr const char* kTag = "ORVANELIVE_SPRITES";

void Debug(const std::string& message) { OrvaneLog::LogDebug(OrvaneLog::Module::NONE, kTag, message); }

}  // namespace

std::optional<std::string> SpriteDictionarySO::GetSpriteById(std::string_view id) const {
  if (spriteEntries.empty()) {
    OrvaneLog::LogError(OrvaneLog::Module::NONE, kTag,
                        "No images found in the dictionary " + name + ". Please add some images.");
    return std::nullopt;
  }
  const std::string text(id);
  for (const SpriteEntry& entry : spriteEntries) {
    if (!engine::Strings::EqualsIgnoreCase(entry.id, id)) continue;
    if (!entry.sprite.empty()) return entry.sprite;
    Debug("Img id: " + text + " found in dictionary but the sprite is null. Using default sprite.");
    // The first match decides: a later entry with the same id is not tried, even though this one
    // has no sprite.
    break;
  }
  Debug(text.empty() ? "The id: " + text + " is empty. Using default sprite."
                     : "Img id: " + text + " not found in the dictionary. Using default sprite.");
  // Case counts here, unlike in the loop above: an entry "Default" answers a request for "default"
  // but does not serve as the fall-back.
  auto fallBack = std::find_if(spriteEntries.begin(), spriteEntries.end(),
                               [](const SpriteEntry& entry) { return entry.id == "default"; });
  if (fallBack != spriteEntries.end() && !fallBack->sprite.empty()) return fallBack->sprite;
  Debug("Img id: " + text + " not found in the dictionary. Default sprite not found.");
  return std::nullopt;
}
