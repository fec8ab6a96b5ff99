#pragma once
// Text in the window, through SDL2_ttf, with the rich-text tags UI texts use:
// <b>, <i>, <color=#RRGGBB[AA]> or a colour name, <size=N> (canvas units)
// or <size=N%> (of the size around it),
// <sprite=N> (the inline sprite of that index, drawn from its art in a
// square as tall as the line's glyphs, neither tinted nor coloured by the
// text: an icon keeps its own colours, as a price in red keeps its coin), and
// line breaks; other tags are left out of what is drawn. A text marked to
// wrap breaks its lines between words at the rectangle's width. A text too
// big for its rectangle shrinks until it fits (best fit), so a label never
// spills out of its button.
//
// Each run of text is drawn once in white into a texture kept while it is
// shown, and tinted when copied: a steady screen makes no texture and
// allocates nothing. A texture not shown for ten seconds is freed. What a
// text draws goes into the frame's draw list.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class DrawList;
class SpriteArt;

class TextDrawer {
 public:
  // The regular and bold faces, or null with the reason in `error`. Inline
  // sprites are drawn from `art`; without it (a drawer that only measures)
  // they keep their room and show nothing.
  static std::unique_ptr<TextDrawer> Open(SDL_Renderer* renderer, SpriteArt* art, std::string* error);
  ~TextDrawer();

  // Draws `text` inside `box` (window pixels, y down). `unitPixels` is the
  // window pixels per canvas unit, which sizes `fontSize` and <size> tags.
  void Draw(DrawList& out, std::string_view text, bool rich, bool wrap, float fontSize, float unitPixels,
            Text::Alignment alignment, const SDL_FRect& box, Color color);
  // The scale `text` is drawn at in a box of that size (window pixels): 1
  // when it fits at its own size, less when it shrinks to fit, 0 when
  // nothing of it is drawn. Layout checks read it.
  float Fit(std::string_view text, bool rich, bool wrap, float fontSize, float unitPixels, float boxWidth,
            float boxHeight);
  // Plain text centred in `box` at a size in pixels, when it fits: labels of shapes.
  void DrawLabel(DrawList& out, std::string_view text, float pixelSize, const SDL_FRect& box, Color color);
  // Frees what has not been shown for a while; once a frame.
  void EndFrame();

  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

 private:
  struct Run {
    std::string_view text;
    int32_t pixels = 0;
    bool bold = false;
    bool lineStart = false;  // the first run of a line
    Color color;
    const std::string* sprite = nullptr;  // an inline sprite's name, in place of text
    SDL_Texture* texture = nullptr;
    int32_t width = 0, height = 0;
  };
  struct Cached {
    SDL_Texture* texture = nullptr;
    int32_t width = 0, height = 0;
    uint64_t lastShown = 0;
  };
  // A texture is the one of its text at its pixel size and weight (`style`):
  // found by the whole of both, so two runs never share one by a hash's
  // collision, and looked up by a view of the run's text without a copy.
  struct TextureKey {
    std::string_view text;
    uint32_t style;
  };
  struct OwnedTextureKey {
    std::string text;
    uint32_t style;
  };
  struct TextureKeyHash {
    using is_transparent = void;
    size_t operator()(const TextureKey& key) const;
    size_t operator()(const OwnedTextureKey& key) const { return (*this)(TextureKey{key.text, key.style}); }
  };
  struct TextureKeyEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.style == b.style && std::string_view(a.text) == std::string_view(b.text);
    }
  };

  TextDrawer(SDL_Renderer* renderer, SpriteArt* art, std::string regular, std::string bold);
  TTF_Font* Font(int32_t pixels, bool bold);
  // The texture of the run's text at its size and weight, made on first use.
  void Render(Run& run);
  // Breaks the parsed runs into lines for a box of that size; the scale that
  // fits them in it (at most 1, 0 when there is nothing to draw), with their
  // height before it in `laidOutHeight_`.
  float LayOut(float boxWidth, float boxHeight);
  // Into runs of one style each; a wrapping text's runs are single words,
  // each with the spaces after it, where a line may break.
  void Parse(std::string_view text, bool rich, bool wrap, int32_t pixels, float unitPixels, Color color);
  void AddRun(std::string_view text, int32_t pixels, bool bold, Color color, bool wrap, bool& lineStart);
  // Draws the inline sprite of `run` at `x` on `bottom` (its line's bottom), scaled by `fit`.
  void DrawSprite(DrawList& out, const Run& run, float x, float bottom, float fit);

  SDL_Renderer* renderer_;
  SpriteArt* art_;
  std::string regularPath_, boldPath_;
  std::unordered_map<uint32_t, TTF_Font*> fonts_;  // by pixel size and weight
  std::unordered_map<OwnedTextureKey, Cached, TextureKeyHash, TextureKeyEqual> textures_;
  std::vector<Run> runs_;
  bool wrap_ = false;           // whether the parsed runs break at the box's width
  float laidOutHeight_ = 0;
  std::string scratch_;  // the run's text with its terminating zero, for SDL2_ttf
  uint64_t frame_ = 0;
};

}  // namespace engine
