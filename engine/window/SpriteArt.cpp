#include "engine/window/SpriteArt.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <system_error>

#include "engine/io/File.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kLargestSide = 2048;

// Whether no pixel of the surface shows.
bool Invisible(SDL_Surface& surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return true;
  bool invisible = true;
  for (int y = 0; y < rgba->h && invisible; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 0) {
        invisible = false;
        break;
      }
  }
  SDL_FreeSurface(rgba);
  return invisible;
}

}  // namespace

SpriteArt::SpriteArt(SDL_Renderer* renderer, const std::filesystem::path& folder) : renderer_(renderer) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::recursive_directory_iterator it(folder, error), end;
  if (error) {
    Log::Error("Sprite art: cannot read the folder " + folder.string() + ": " + error.message());
    return;
  }
  for (; it != end; it.increment(error)) {
    if (error) {
      Log::Error("Sprite art: cannot read the folder " + folder.string() + ": " + error.message());
      break;
    }
    if (!it->is_regular_file(error) || it->path().extension() != ".svg") continue;
    std::optional<std::string> svg = File::ReadAllText(it->path().string());
    if (!svg) {
      Log::Error("Sprite art: cannot read " + it->path().string());
      continue;
    }
    std::string name = it->path().lexically_relative(folder).replace_extension().generic_string();
    art_[std::move(name)].svg = std::move(*svg);
  }
}

SpriteArt::~SpriteArt() {
  for (auto& [name, art] : art_)
    for (const Raster& raster : art.rasters) SDL_DestroyTexture(raster.texture);
}

int SpriteArt::SnappedSize(float pixels) {
  int n = std::clamp(static_cast<int>(std::ceil(pixels)), 1, kLargestSide);
  if (n <= 32) return n;
  // Sixteen steps an octave: from 32 to 64 in steps of 2, 64 to 128 in steps of 4, ...
  int step = 1 << (std::bit_width(static_cast<unsigned>(n)) - 5);
  return std::min(kLargestSide, (n + step - 1) / step * step);
}

SDL_Texture* SpriteArt::Texture(std::string_view name, float width, float height) {
  auto it = art_.find(name);
  if (it == art_.end()) {
    WarnOnce(name, "has no art");
    return nullptr;
  }
  Art& art = it->second;
  if (art.broken) return nullptr;
  const int w = SnappedSize(width), h = SnappedSize(height);
  for (const Raster& raster : art.rasters)
    if (raster.width == w && raster.height == h) return raster.texture;
  return Rasterise(name, art, w, h);
}

SDL_Texture* SpriteArt::Rasterise(std::string_view name, Art& art, int width, int height) {
  // The file gives the drawing; the size asked for is set on its root element.
  std::string sized = art.svg;
  const size_t root = sized.find("<svg");
  if (root == std::string::npos) {
    art.broken = true;
    WarnOnce(name, "is not an SVG");
    return nullptr;
  }
  sized.insert(root + 4, " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"");
  SDL_RWops* source = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
  SDL_RWclose(source);
  // The SVG reader skips what it does not understand, so a malformed file
  // comes out as nothing at all: that is refused as well.
  const bool checkable = width >= 8 && height >= 8;  // a thin line may well miss every pixel of a tiny size
  const char* why = !surface ? IMG_GetError() : checkable && Invisible(*surface) ? "draws nothing" : nullptr;
  SDL_Texture* texture = why ? nullptr : SDL_CreateTextureFromSurface(renderer_, surface);
  if (!why && !texture) why = SDL_GetError();
  if (surface) SDL_FreeSurface(surface);
  if (!texture) {
    art.broken = true;
    WarnOnce(name, std::string("cannot be drawn (") + why + ")");
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (art.rasters.size() < kSizesKept) {
    art.rasters.push_back({width, height, texture});
  } else {
    Raster& oldest = art.rasters[art.next];
    SDL_DestroyTexture(oldest.texture);
    oldest = {width, height, texture};
    art.next = (art.next + 1) % kSizesKept;
  }
  return texture;
}

void SpriteArt::WarnOnce(std::string_view name, std::string_view why) {
  if (warned_.find(name) != warned_.end()) return;
  warned_.emplace(name);
  Log::Warning("The sprite " + std::string(name) + " " + std::string(why) + ": drawn as its shape");
}

}  // namespace engine
