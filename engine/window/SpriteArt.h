#pragma once
// The sprites' art: one SVG per sprite name under the art folder
// ("Icons/Items/GoldCoins" is "<art>/Icons/Items/GoldCoins.svg"), read once
// when the window opens and rasterised through SDL2_image at the size a
// sprite is drawn, mirrored as it is drawn, each size kept as a texture.
//
// A box drawn at one size in two frames running is steady and gets a raster
// of its own size, which the drawer copies unscaled (a software renderer
// copies pixels far faster than it scales them). Until then, and for a box
// whose size is tweened, sizes are snapped up to a ladder of about 6% steps,
// so that a tween rasterises a few sizes rather than one a frame. Each name
// keeps the sizes it was last drawn at, a few of them. An SVG sets its own
// fit: the default keeps its shape centred in the box,
// `preserveAspectRatio="none"` stretches it to the box.
//
// A name without art, or with a file SDL2_image cannot draw, gives no texture
// and one warning naming it; the drawer then draws the name's shape. A
// steady frame (the same names at the same sizes) allocates nothing.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class SpriteArt {
 public:
  // One rasterised size of a sprite.
  struct Raster {
    int width, height;
    SDL_RendererFlip flip;  // mirrored in its pixels
    SDL_Texture* texture;
    bool opaque;            // every pixel covered: drawn without blending where the tint is opaque
    uint64_t lastDrawn;     // the frame it was last asked for
  };

  // Reads every SVG under `folder`; a missing folder is logged and leaves no art.
  SpriteArt(SDL_Renderer* renderer, const std::filesystem::path& folder);
  ~SpriteArt();
  SpriteArt(const SpriteArt&) = delete;
  SpriteArt& operator=(const SpriteArt&) = delete;

  // The raster of `name` for a box of this many pixels, mirrored by `flip`,
  // or null when the name has no art or its art cannot be drawn. It stays
  // valid until the next call.
  const Raster* Texture(std::string_view name, float width, float height, SDL_RendererFlip flip = SDL_FLIP_NONE);
  // Whether `name` has art that draws (a file SDL2_image refused does not).
  bool Has(std::string_view name) const {
    auto it = art_.find(name);
    return it != art_.end() && !it->second.broken;
  }
  size_t Count() const { return art_.size(); }
  // Once a frame, after the drawing.
  void EndFrame() { ++frame_; }
  // How many rasters have been freed so far (each for another size of its art).
  uint64_t Freed() const { return freed_; }

  // Whether `raster` goes to a box of that size at its own size, centred on
  // it: it is no smaller, and at most a couple of pixels larger.
  static bool FitsUnscaled(const Raster& raster, float width, float height) {
    constexpr float kSlack = 2.5f;
    const auto fits = [](int side, float box) {
      return static_cast<float>(side) >= box - 0.5f && static_cast<float>(side) - box <= kSlack;
    };
    return fits(raster.width, width) && fits(raster.height, height);
  }
  // The size in pixels rasterised for a box side of `pixels` that is not steady.
  static int SnappedSize(float pixels);

 private:
  struct Asked {  // a box size that had no raster of its own
    int width = 0, height = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    uint64_t frame = 0;
  };
  struct Art {
    std::string svg;
    std::vector<Raster> rasters;  // at most kSizesKept, the least recently drawn replaced first
    std::array<Asked, 4> asked;
    bool broken = false;  // SDL2_image refused it once: never tried again
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  static constexpr size_t kSizesKept = 8;

  // Whether the box size was asked for in the frame before as well; it is noted for the next frame.
  bool Steady(Art& art, int width, int height, SDL_RendererFlip flip);
  const Raster* Rasterise(std::string_view name, Art& art, int width, int height, SDL_RendererFlip flip);
  void WarnOnce(std::string_view name, std::string_view why);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Art, NameHash, std::equal_to<>> art_;
  std::unordered_set<std::string, NameHash, std::equal_to<>> warned_;
  uint64_t frame_ = 1;
  uint64_t freed_ = 0;
};

}  // namespace engine
