#pragma once
// The sprites' art: one SVG per sprite name under the art folder
// ("Icons/Items/GoldCoins" is "<art>/Icons/Items/GoldCoins.svg"), read once
// when the window opens and rasterised through SDL2_image at the size a
// sprite is drawn, once per size, each size kept as a texture.
//
// Sizes are snapped up to a ladder of about 6% steps, so a sprite whose size
// is tweened rasterises a few sizes rather than one a frame; each name keeps
// its last few sizes. An SVG sets its own fit: the default keeps its shape
// centred in the box, `preserveAspectRatio="none"` stretches it to the box.
//
// A name without art, or with a file SDL2_image cannot draw, gives no texture
// and one warning naming it; the drawer then draws the name's shape. A
// steady frame (the same names at the same sizes) allocates nothing.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class SpriteArt {
 public:
  // Reads every SVG under `folder`; a missing folder is logged and leaves no art.
  SpriteArt(SDL_Renderer* renderer, const std::filesystem::path& folder);
  ~SpriteArt();
  SpriteArt(const SpriteArt&) = delete;
  SpriteArt& operator=(const SpriteArt&) = delete;

  // The texture of `name` drawn for a box of this many pixels, or null when
  // the name has no art or its art cannot be drawn.
  SDL_Texture* Texture(std::string_view name, float width, float height);
  // Whether `name` has art that draws (a file SDL2_image refused does not).
  bool Has(std::string_view name) const {
    auto it = art_.find(name);
    return it != art_.end() && !it->second.broken;
  }
  size_t Count() const { return art_.size(); }

  // The size in pixels rasterised for a box side of `pixels`.
  static int SnappedSize(float pixels);

 private:
  struct Raster {
    int width, height;
    SDL_Texture* texture;
  };
  struct Art {
    std::string svg;
    std::vector<Raster> rasters;  // at most kSizesKept, the oldest replaced first
    size_t next = 0;
    bool broken = false;  // SDL2_image refused it once: never tried again
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  static constexpr size_t kSizesKept = 6;

  SDL_Texture* Rasterise(std::string_view name, Art& art, int width, int height);
  void WarnOnce(std::string_view name, std::string_view why);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Art, NameHash, std::equal_to<>> art_;
  std::unordered_set<std::string, NameHash, std::equal_to<>> warned_;
};

}  // namespace engine
