/*
 * Turns UI text into textured copies in a draw list, or only measures it. Draw and Fit share one
 * path: Parse cuts the text into styled runs, LayOut gives each run its size, marks line starts
 * and returns a shrink factor, and Draw then places the runs line by line. DrawLabel skips that
 * path and renders a single run. The run list is reused by the next call and its runs are views
 * into the caller's text, so it means nothing once that text is gone. Rendered textures outlive
 * the call in a cache that EndFrame prunes by frame count.
 */
#include "engine/window/TextDrawer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/window/DrawList.h"
#include "engine/window/SpriteArt.h"

namespace engine {
namespace {

// Font clamps to this range before opening a face, while DrawLabel draws nothing below the
// minimum.
constexpr int32_t kMinPixels = 4, kMaxPixels = 256;
constexpr uint64_t kKeepFrames = 600;  // ten seconds at 60 frames per second
// The text's own style takes the first slot, so seven nested color or size tags take effect and an
// eighth is ignored.
constexpr int kMaxNesting = 8;


// The value of one hex digit, or -1 for any other character, which ParseColor treats as a
// malformed colour.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB", "#RRGGBBAA" or one of the names rich text knows; false when neither.
bool ParseColor(std::string_view value, Color& out) {
  if (!value.empty() && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
  // The length decides the form before the names are tried, so a name of seven or nine letters
  // added to the table below would never be found.
  if (value.size() == 7 || value.size() == 9) {
    if (value[0] != '#') return false;
    // Alpha starts opaque and stays so when only six digits are given.
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Steps over digit pairs, with i + 1 skipping the '#'. In "#FF8000", i = 0 reads FF as 255, i
    // = 2 reads 80 as 128 and i = 4 reads 00; nine characters allow one more step, for alpha.
    for (size_t i = 0; i + 1 < value.size(); i += 2) {
      int hi = Hex(value[i + 1]), lo = Hex(value[i + 2]);
      // Returns before out is written, so the caller's colour survives a bad digit.
      if (hi < 0 || lo < 0) return false;
      bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    return true;
  }
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {{"white", {1, 1, 1}},      {"black", {0, 0, 0}},       {"red", {1, 0, 0}},
                                     {"green", {0, 0.5f, 0}},   {"blue", {0, 0, 1}},        {"yellow", {1, 0.92f, 0.016f}},
                                     {"orange", {1, 0.65f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}}, {"lime", {0, 1, 0}}};
  // The match is exact and case-sensitive: "red" is found, "Red" is not.
  for (const Named& named : kNames)
    if (value == named.name) {
      out = named.color;
      return true;
    }
  return false;
}

SDL_Color White() { return {255, 255, 255, 255}; }

// A colour as the texture's tint.
SDL_Color Tint(Color c) {
  // The casts drop the fraction, so a channel of 0.5 becomes 127.
  return {static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255), static_cast<Uint8>(c.b * 255),
          static_cast<Uint8>(std::clamp(c.a, 0.0f, 1.0f) * 255)};
}

}  // namespace

std::unique_ptr<TextDrawer> TextDrawer::Open(SDL_Renderer* renderer, SpriteArt* art, std::string* error) {
  for (const char* path : {kRegularFont, kBoldFont})
    if (!std::filesystem::exists(path)) {
      *error = std::string("the font ") + path + " is missing (scripts/setup installs fonts-dejavu-core)";
      return nullptr;
    }
  // No drawer exists yet when this fails, so TTF_Quit is not called; from the next step on, the
  // drawer's destructor pairs with this start.
  if (TTF_Init() != 0) {
    *error = std::string("SDL2_ttf does not start: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<TextDrawer> drawer(new TextDrawer(renderer, art, kRegularFont, kBoldFont));
  // Opening both faces at one size proves the files are readable before anything is drawn; the two
  // fonts stay in the cache.
  if (!drawer->Font(16, false) || !drawer->Font(16, true)) {
    *error = std::string("the fonts cannot be read: ") + TTF_GetError();
    return nullptr;
  }
  return drawer;
}

TextDrawer::TextDrawer(SDL_Renderer* renderer, SpriteArt* art, std::string regular, std::string bold)
    : renderer_(renderer), art_(art), regularPath_(std::move(regular)), boldPath_(std::move(bold)) {
  // Room set aside up front, so that ordinary screens seldom make these containers grow.
  textures_.reserve(1024);
  runs_.reserve(64);
  scratch_.reserve(256);
}

TextDrawer::~TextDrawer() {
  // Textures belong to the renderer, so the drawer has to be destroyed while the renderer still
  // exists. Fonts are closed before TTF_Quit, which ends the library they rely on.
  for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* TextDrawer::Font(int32_t pixels, bool bold) {
  pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
  // The weight sits in the lowest bit: 16 pixels gives 32 for regular and 33 for bold. Clamping
  // comes first, so requests for 256 and 300 share one font.
  uint32_t key = static_cast<uint32_t>(pixels) * 2 + (bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixels);
  if (!font) Log::Error(std::string("Window: cannot open a font: ") + TTF_GetError());
  // A failed open is stored as null too, so it is logged once per size and weight instead of on
  // each frame.
  fonts_.emplace(key, font);
  return font;
}

// FNV-1a over the style's bytes, then the text's.
size_t TextDrawer::TextureKeyHash::operator()(const TextureKey& key) const {
  uint64_t h = 1469598103934665603ull;
  for (int shift = 0; shift < 32; shift += 8) h = (h ^ ((key.style >> shift) & 0xFF)) * 1099511628211ull;
  for (char c : key.text) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  return static_cast<size_t>(h);
}

void TextDrawer::Render(Run& run) {
  // The style uses the run's size before Font clamps it. The key only views the text; an owned
  // copy is made below when the texture is new.
  const TextureKey key{run.text, static_cast<uint32_t>(run.pixels) * 2 + (run.bold ? 1 : 0)};
  auto it = textures_.find(key);
  if (it == textures_.end()) {
    Cached made;
    if (TTF_Font* font = Font(run.pixels, run.bold)) {
      scratch_.assign(run.text);
      if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, scratch_.c_str(), White())) {
        made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        made.width = surface->w;
        made.height = surface->h;
        SDL_FreeSurface(surface);
      }
    }
    // Stored even when rendering failed, with a null texture, so the failure is not retried each
    // frame while the entry lasts. Draw and DrawLabel skip a run without a texture.
    it = textures_.emplace(OwnedTextureKey{std::string(key.text), key.style}, made).first;
  }
  // Measuring through Fit counts as showing here, which keeps the texture from being pruned.
  it->second.lastShown = frame_;
  run.texture = it->second.texture;
  run.width = it->second.width;
  run.height = it->second.height;
}

void TextDrawer::AddRun(std::string_view text, int32_t pixels, bool bold, Color color, bool wrap, bool& lineStart) {
  // Line breaks split a run; each line starts with a run, even an empty one, so empty lines keep their height.
  for (;;) {
    size_t brk = text.find('\n');
    std::string_view piece = text.substr(0, brk);
    while (wrap && !piece.empty()) {
      // Finds the start of the next word, past all the spaces that follow this one: "ab  cd e"
      // gives "ab  ", "cd " and "e". With no further word the search yields npos, and the rest is
      // added below as the last run.
      size_t word = piece.find_first_not_of(' ', piece.find(' '));
      if (word == std::string_view::npos) break;
      runs_.push_back({piece.substr(0, word), pixels, bold, lineStart, color});
      lineStart = false;
      piece.remove_prefix(word);
    }
    // An empty piece is kept only at a line's start. "a\n\nb" gives "a", an empty run and "b",
    // each starting a line.
    if (!piece.empty() || lineStart) {
      runs_.push_back({piece, pixels, bold, lineStart, color});
      lineStart = false;
    }
    if (brk == std::string_view::npos) return;
    text.remove_prefix(brk + 1);
    // The flag is the caller's, so a break at the end of one piece carries over to the next piece
    // between tags.
    lineStart = true;
  }
}

void TextDrawer::Parse(std::string_view text, bool rich, bool wrap, int32_t pixels, float unitPixels, Color color) {
  runs_.clear();
  wrap_ = wrap;
  bool lineStart = true;
  if (!rich) {
    AddRun(text, pixels, false, color, wrap, lineStart);
    return;
  }
  // Slot 0 holds the text's own style and is never popped, since the closing tags stop at depth 0.
  Color colors[kMaxNesting] = {color};
  int32_t sizes[kMaxNesting] = {pixels};
  // Bold is a count rather than a flag: after two opening tags, one closing tag leaves the text
  // bold.
  int colorDepth = 0, sizeDepth = 0, bold = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t open = text.find('<', at);
    size_t close = open == std::string_view::npos ? open : text.find('>', open);
    // A '<' with no '>' after it is not a tag, so the rest of the text is drawn as written, that
    // character included.
    if (close == std::string_view::npos) {
      AddRun(text.substr(at), sizes[sizeDepth], bold > 0, colors[colorDepth], wrap, lineStart);
      return;
    }
    if (open > at)
      AddRun(text.substr(at, open - at), sizes[sizeDepth], bold > 0, colors[colorDepth], wrap, lineStart);
    std::string_view tag = text.substr(open + 1, close - open - 1);
    at = close + 1;
    if (tag == "b") ++bold;
    else if (tag == "/b") bold = std::max(0, bold - 1);
    else if (tag.starts_with("color=")) {
      Color parsed = colors[colorDepth];
      if (ParseColor(tag.substr(6), parsed) && colorDepth + 1 < kMaxNesting) {
        // The text's own alpha fades tagged parts as well. It multiplies by the base colour and
        // not the enclosing tag's, so nested tags do not fade twice.
        parsed.a *= color.a;
        colors[++colorDepth] = parsed;
      }
    } else if (tag == "/color") colorDepth = std::max(0, colorDepth - 1);
    else if (tag.starts_with("size=")) {
      std::string_view value = tag.substr(5);
      const bool percent = value.ends_with('%');
      if (percent) value.remove_suffix(1);
      float size = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
      // The whole value must be a positive number: "12px" stops short of the end and leaves the
      // size as it was.
      if (error == std::errc() && end == value.data() + value.size() && size > 0 && sizeDepth + 1 < kMaxNesting) {
        // A percentage is of the enclosing size, already in pixels: 50% inside 30 gives 15. A
        // plain number is in canvas units: 20 at 1.5 pixels per unit gives 30.
        const float pixels = percent ? static_cast<float>(sizes[sizeDepth]) * size / 100 : size * unitPixels;
        sizes[++sizeDepth] = static_cast<int32_t>(std::lround(pixels));
      }
    } else if (tag == "/size") sizeDepth = std::max(0, sizeDepth - 1);
    else if (tag.starts_with("sprite=")) {
      std::string_view value = tag.substr(7);
      int32_t index = -1;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
      if (error == std::errc() && end == value.data() + value.size())
        if (const std::string* sprite = Text::InlineSprite(index)) {
          // The run's text stays empty and its sprite pointer is set, which is how LayOut and Draw
          // tell it from a blank line.
          runs_.push_back({{}, sizes[sizeDepth], false, lineStart, colors[colorDepth], sprite});
          lineStart = false;
        }
    }
    // Other tags (italics, offsets) are not drawn.
  }
}

float TextDrawer::LayOut(float boxWidth, float boxHeight) {
  // Lines: their widths and heights, from the runs' textures; a wrapping
  // text starts a new line at the word that would pass the right edge.
  float maxWidth = 0, totalHeight = 0, lineWidth = 0, lineHeight = 0;
  for (Run& run : runs_) {
    if (run.sprite) {
      // A square as tall as the font's glyphs reach, above and below the line.
      TTF_Font* font = Font(run.pixels, false);
      run.width = run.height = font ? TTF_FontHeight(font) : std::clamp(run.pixels, kMinPixels, kMaxPixels);
    } else if (!run.text.empty()) {
      Render(run);
    } else if (TTF_Font* font = Font(run.pixels, run.bold)) {
      // An empty run has no texture to measure, so the font's line spacing gives the blank line
      // its height; its width stays 0.
      run.height = TTF_FontLineSkip(font);
    }
    // In a box 100 wide, words of 60, 30 and 40 break before the third, as 90 fits and 130 does
    // not. Requiring a width above 0 keeps an overlong word from leaving an empty line before it.
    if (wrap_ && lineWidth > 0 && lineWidth + static_cast<float>(run.width) > boxWidth) run.lineStart = true;
    // Closes the previous line. For the first run that line is still empty and adds nothing; the
    // last line is closed after the loop.
    if (run.lineStart) {
      maxWidth = std::max(maxWidth, lineWidth);
      totalHeight += lineHeight;
      lineWidth = lineHeight = 0;
    }
    lineWidth += static_cast<float>(run.width);
    lineHeight = std::max(lineHeight, static_cast<float>(run.height));
  }
  maxWidth = std::max(maxWidth, lineWidth);
  totalHeight += lineHeight;
  // Kept at full size; Draw multiplies it by the fit.
  laidOutHeight_ = totalHeight;
  if (maxWidth <= 0 || totalHeight <= 0) return 0;
  // The smallest ratio wins: 200 by 50 in a box of 100 by 40 gives 0.5. Lines are not broken again
  // at the reduced size.
  return std::min({1.0f, boxWidth / maxWidth, boxHeight / totalHeight});
}

float TextDrawer::Fit(std::string_view text, bool rich, bool wrap, float fontSize, float unitPixels, float boxWidth,
                      float boxHeight) {
  if (text.empty() || boxWidth <= 0 || boxHeight <= 0) return 0;
  Parse(text, rich, wrap, static_cast<int32_t>(std::lround(fontSize * unitPixels)), unitPixels, Color::white());
  return LayOut(boxWidth, boxHeight);
}

void TextDrawer::Draw(DrawList& out, std::string_view text, bool rich, bool wrap, float fontSize, float unitPixels,
                      Text::Alignment alignment, const SDL_FRect& box, Color color) {
  if (text.empty() || box.w <= 0 || box.h <= 0 || color.a <= 0) return;
  Parse(text, rich, wrap, static_cast<int32_t>(std::lround(fontSize * unitPixels)), unitPixels, color);
  const float fit = LayOut(box.w, box.h);
  if (fit <= 0) return;
  const float totalHeight = laidOutHeight_;

  // The alignment value is read as a three by three grid, row by row: 5 is column 2, row 1, which
  // is right and middle. Half the column or row then scales the free space, giving 0, one half or
  // all of it.
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float y = box.y + (box.h - totalHeight * fit) * static_cast<float>(row) / 2;
  for (size_t first = 0; first < runs_.size();) {
    size_t end = first + 1;
    float width = static_cast<float>(runs_[first].width), height = static_cast<float>(runs_[first].height);
    // Gathers the line up to the next line start, including those LayOut set when wrapping, so
    // LayOut must run first.
    for (; end < runs_.size() && !runs_[end].lineStart; ++end) {
      width += static_cast<float>(runs_[end].width);
      height = std::max(height, static_cast<float>(runs_[end].height));
    }
    float x = box.x + (box.w - width * fit) * static_cast<float>(column) / 2;
    for (size_t i = first; i < end; ++i) {
      const Run& run = runs_[i];
      if (run.texture) {
        // Runs of one line share its baseline, roughly: their bottoms line up.
        SDL_FRect to{x, y + (height - static_cast<float>(run.height)) * fit, static_cast<float>(run.width) * fit,
                     static_cast<float>(run.height) * fit};
        out.Copy(run.texture, {0, 0, run.width, run.height}, to, Tint(run.color), SDL_BLENDMODE_BLEND, 0);
      } else if (run.sprite) {
        DrawSprite(out, run, x, y + height * fit, fit);
      }
      x += static_cast<float>(run.width) * fit;
    }
    y += height * fit;
    first = end;
  }
}

void TextDrawer::DrawSprite(DrawList& out, const Run& run, float x, float bottom, float fit) {
  if (!art_) return;
  const float side = static_cast<float>(run.width) * fit;
  // Asks for the art at its final size on screen, after the fit. The copy below takes the raster's
  // own dimensions as its source, so they need not equal the side.
  const SpriteArt::Raster* raster = art_->Texture(*run.sprite, side, side);
  if (!raster) return;
  // The icon keeps its own colours: only the text's alpha fades it.
  const SDL_Color tint = Tint({1, 1, 1, run.color.a});
  out.Copy(raster->texture, {0, 0, raster->width, raster->height}, {x, bottom - side, side, side}, tint,
           SDL_BLENDMODE_BLEND, 0);
}

void TextDrawer::DrawLabel(DrawList& out, std::string_view text, float pixelSize, const SDL_FRect& box, Color color) {
  // The size is cut to whole pixels, so 12.9 draws at 12.
  Run run{text, static_cast<int32_t>(pixelSize), false, true, color};
  if (text.empty() || run.pixels < kMinPixels) return;
  Render(run);
  // A label that is too large is left out, not shrunk as in Draw. Its size is known only after
  // rendering, so its texture is cached either way.
  if (!run.texture || static_cast<float>(run.width) > box.w || static_cast<float>(run.height) > box.h) return;
  SDL_FRect to{box.x + (box.w - static_cast<float>(run.width)) / 2, box.y + (box.h - static_cast<float>(run.height)) / 2,
               static_cast<float>(run.width), static_cast<float>(run.height)};
  out.Copy(run.texture, {0, 0, run.width, run.height}, to, Tint(color), SDL_BLENDMODE_BLEND, 0);
}

void TextDrawer::EndFrame() {
  ++frame_;
  // The cache is walked only on each 256th frame, so a texture can outlast the limit. One last
  // shown at frame 100 survives the pass at 512 and goes at 768, the first pass beyond 700.
  if (frame_ % 256 != 0) return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.lastShown + kKeepFrames < frame_) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
