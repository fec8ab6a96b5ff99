/*
 * Keeps one shared table of inline sprite strings by index, replaced whole by SetInlineSprites and
 * emptied on reset.
 */
#include "engine/ui/Text.h"

#include "engine/loop/Player.h"

namespace engine {
namespace {

std::map<int32_t, std::string>& InlineSprites() {
  static std::map<int32_t, std::string> sprites;
  static const bool hooked = (AddResetHook([] { sprites.clear(); }), true);
  (void)hooked;
  return sprites;
}

}  // namespace

void Text::SetInlineSprites(std::map<int32_t, std::string> sprites) { InlineSprites() = std::move(sprites); }

const std::string* Text::InlineSprite(int32_t index) {
  const auto& sprites = InlineSprites();
  auto it = sprites.find(index);
  // The pointer leads into the shared table, so it must not be kept across a replacement or reset.
  return it == sprites.end() ? nullptr : &it->second;
}

}  // namespace engine
