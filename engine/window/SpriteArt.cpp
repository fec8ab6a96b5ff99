/*
 * Turns the SVG files under a folder into textures sized for the boxes they are drawn in. The
 * constructor reads the files' text, and nothing is rasterised until a Texture call finds no
 * raster that will do. Texture then chooses between the exact size and a snapped one according to
 * what Steady remembers of the frame before, and Rasterise builds the texture and stores it with
 * its name's art. The choice rests on the frame counter, so EndFrame has to be called once per
 * frame or no size would ever count as steady.
 */
#include "engine/window/SpriteArt.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <utility>
#include <cmath>
#include <system_error>

#include "engine/io/File.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Upper bound for either side of a raster. Side also rounds up and never goes below 1: 100.2 gives
// 101, and 0 gives 1.
constexpr int kLargestSide = 2048;

// The whole pixels that cover a box side.
int Side(float pixels) { return std::clamp(static_cast<int>(std::ceil(pixels)), 1, kLargestSide); }

enum class Coverage { None, Partial, Full };

// How much of the surface its pixels cover.
Coverage CoverageOf(SDL_Surface& surface) {
  SDL_Surface* rgba = surface.format->format == SDL_PIXELFORMAT_RGBA32
                          ? &surface
                          : SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
  // A failed conversion counts as no coverage, so Rasterise rejects the art unless a side is under
  // 8 pixels.
  if (!rgba) return Coverage::None;
  bool any = false, all = true;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      // RGBA32 means the byte order R, G, B, A on either endianness, so alpha is the fourth byte
      // of each pixel.
      any = any || row[x * 4 + 3] != 0;
      all = all && row[x * 4 + 3] == 255;
    }
  }
  if (rgba != &surface) SDL_FreeSurface(rgba);
  return all ? Coverage::Full : any ? Coverage::Partial : Coverage::None;
}

// Mirrors the surface's pixels in place (32 bits each).
void Mirror(SDL_Surface& surface, SDL_RendererFlip flip) {
  auto* pixels = static_cast<Uint8*>(surface.pixels);
  const auto pitch = static_cast<ptrdiff_t>(surface.pitch);
  if (flip & SDL_FLIP_HORIZONTAL)
    for (int y = 0; y < surface.h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(pixels + y * pitch);
      std::reverse(row, row + surface.w);
    }
  // Rows swap in pairs from the outside in; with an odd height the middle row stays where it is.
  if (flip & SDL_FLIP_VERTICAL)
    for (int top = 0, bottom = surface.h - 1; top < bottom; ++top, --bottom)
      std::swap_ranges(pixels + top * pitch, pixels + top * pitch + surface.w * 4, pixels + bottom * pitch);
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
    // The generic form has forward slashes on every platform, so names match whatever the system's
    // own separator is.
    std::string name = it->path().lexically_relative(folder).replace_extension().generic_string();
    art_[std::move(name)].svg = std::move(*svg);
  }
}

SpriteArt::~SpriteArt() {
  // The renderer must still exist here, since SDL frees a renderer's textures along with it.
  for (auto& [name, art] : art_)
    for (const Raster& raster : art.rasters) SDL_DestroyTexture(raster.texture);
}

int SpriteArt::SnappedSize(float pixels) {
  const int n = Side(pixels);
  if (n <= 32) return n;
  // Sixteen steps an octave: from 32 to 64 in steps of 2, 64 to 128 in steps of 4, ...
  int step = 1 << (std::bit_width(static_cast<unsigned>(n)) - 5);
  // Rounds up to a multiple of the step: 101 has bit width 7, so the step is 4 and the result 104.
  return std::min(kLargestSide, (n + step - 1) / step * step);
}

const SpriteArt::Raster* SpriteArt::Texture(std::string_view name, float width, float height,
                                            SDL_RendererFlip flip) {
  auto it = art_.find(name);
  if (it == art_.end()) {
    WarnOnce(name, "has no art");
    return nullptr;
  }
  Art& art = it->second;
  if (art.broken) return nullptr;
  const int ladderWidth = SnappedSize(width), ladderHeight = SnappedSize(height);
  Raster* ladder = nullptr;
  for (Raster& raster : art.rasters) {
    if (raster.flip != flip) continue;
    if (FitsUnscaled(raster, width, height)) {
      raster.lastDrawn = frame_;
      return &raster;
    }
    if (raster.width == ladderWidth && raster.height == ladderHeight) ladder = &raster;
  }
  // Steady has to run even when a ladder raster was found, because it also records the request. A
  // new 101 by 101 box gets the 104 raster in its first frame and its own 101 raster in the next.
  if (Steady(art, Side(width), Side(height), flip)) return Rasterise(name, art, Side(width), Side(height), flip);
  if (!ladder) return Rasterise(name, art, ladderWidth, ladderHeight, flip);
  ladder->lastDrawn = frame_;
  return ladder;
}

bool SpriteArt::Steady(Art& art, int width, int height, SDL_RendererFlip flip) {
  Asked* oldest = &art.asked.front();
  for (Asked& asked : art.asked) {
    if (asked.width == width && asked.height == height && asked.flip == flip) {
      // A second request within the same frame doesn't count as steady, as the noted frame then
      // equals frame_. Unused slots never match, because their sides are 0 and a requested side is
      // at least 1.
      if (asked.frame + 1 == frame_) return true;
      asked.frame = frame_;
      return false;
    }
    if (asked.frame < oldest->frame) oldest = &asked;
  }
  *oldest = {width, height, flip, frame_};
  return false;
}

const SpriteArt::Raster* SpriteArt::Rasterise(std::string_view name, Art& art, int width, int height,
                                              SDL_RendererFlip flip) {
  // The file gives the drawing; the size asked for is set on its root element.
  std::string sized = art.svg;
  const size_t root = sized.find("<svg");
  if (root == std::string::npos) {
    art.broken = true;
    WarnOnce(name, "is not an SVG");
    return nullptr;
  }
  sized.insert(root + 4, " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"");
  // SDL reads the string in place, so `sized` must outlive the stream. The loader leaves the
  // stream open, hence the explicit close.
  SDL_RWops* source = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
  SDL_RWclose(source);
  // The SVG reader skips what it does not understand, so a malformed file
  // comes out as nothing at all: that is refused as well.
  const Coverage coverage = surface ? CoverageOf(*surface) : Coverage::None;
  const bool checkable = width >= 8 && height >= 8;  // a thin line may well miss every pixel of a tiny size
  // From here a null `why` means success so far; the texture step below may still set it.
  const char* why = !surface ? IMG_GetError() : checkable && coverage == Coverage::None ? "draws nothing" : nullptr;
  if (!why && surface->format->BytesPerPixel == 4) Mirror(*surface, flip);
  SDL_Texture* texture = why ? nullptr : SDL_CreateTextureFromSurface(renderer_, surface);
  if (!why && !texture) why = SDL_GetError();
  if (surface) SDL_FreeSurface(surface);
  if (!texture) {
    // One failure at any size retires the whole name: Texture checks this flag before it looks at
    // the rasters already made.
    art.broken = true;
    WarnOnce(name, std::string("cannot be drawn (") + why + ")");
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const Raster made{width, height, flip, texture, coverage == Coverage::Full, frame_};
  // Growing the vector can move its elements, and replacing one overwrites it in place, which is
  // why a returned pointer holds only until the next call.
  if (art.rasters.size() < kSizesKept) {
    art.rasters.push_back(made);
    return &art.rasters.back();
  }
  Raster& oldest = *std::min_element(art.rasters.begin(), art.rasters.end(),
                                     [](const Raster& a, const Raster& b) { return a.lastDrawn < b.lastDrawn; });
  SDL_DestroyTexture(oldest.texture);
  // Lets a holder of texture pointers from earlier frames notice that one of them may no longer be
  // valid.
  ++freed_;
  oldest = made;
  return &oldest;
}

void SpriteArt::WarnOnce(std::string_view name, std::string_view why) {
  // Keyed by name alone, so a later failure for another reason stays silent.
  if (warned_.find(name) != warned_.end()) return;
  warned_.emplace(name);
  Log::Warning("The sprite " + std::string(name) + " " + std::string(why) + ": drawn as its shape");
}

}  // namespace engine
