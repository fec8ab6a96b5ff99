#pragma once
// What the window draws in a frame, in the renderer's own terms: runs of
// rectangles of one colour, copies of textures, batches of triangles, each
// within its clip. Set beside the list drawn before it, a list tells where
// the two would give other pixels: nowhere (the output holds this frame
// already), a region (only that is drawn again), or the whole output (an
// element came or went).
//
// A region is drawn over the background with every command that touches it,
// each clipped to it, which gives the pixels a whole drawing gives for
// rectangles and for copies at the texture's own size. A scaled or turned
// copy or a triangle may sample its pixels a little differently when cut, so
// a region that touches one grows to hold all of it.
//
// The list keeps its storage from frame to frame: a steady frame allocates
// nothing. A texture is known by its address: whoever destroys one redraws
// the whole output next, as a new texture may come at the same address.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class DrawList {
 public:
  enum class Difference { None, Region, Whole };

  DrawList();

  void Clear();
  // Where what follows is drawn; null: anywhere.
  void SetClip(const SDL_Rect* clip);
  // A rectangle, in a run with the one before when colour, blending and clip are the same.
  void Rect(const SDL_FRect& box, SDL_Color color, SDL_BlendMode blend);
  // A blended quad as two triangles, batched with the quads right before it.
  void Quad(const SDL_FPoint (&corners)[4], SDL_Color color);
  // `part` of the texture onto `to`, tinted, turned `turn` degrees clockwise about its middle.
  void Copy(SDL_Texture* texture, const SDL_Rect& part, const SDL_FRect& to, SDL_Color tint, SDL_BlendMode blend,
            double turn);

  // Where on `output` drawing this list would change the pixels that drawing
  // `before` left. A region over most of the output counts as the whole: the
  // renderer clears a whole output faster than it fills most of one.
  [[nodiscard]] Difference Compare(const DrawList& before, const SDL_Rect& output, SDL_Rect& region) const;
  // Draws the list over the background: on the whole output, or within
  // `region` alone, leaving the rest as it stands.
  void Draw(SDL_Renderer* renderer, SDL_Color background, const SDL_Rect* region = nullptr) const;

 private:
  enum class Kind : uint8_t { Rects, Triangles, Copy };
  struct Command {
    Kind kind;
    SDL_BlendMode blend;
    SDL_Color color;  // of the rectangles, or the copy's tint
    SDL_Rect clip;    // w < 0: none
    // Rects: rects_[first, first + count); Triangles: vertices_ likewise and indices_[firstIndex, + indexCount).
    int32_t first, count, firstIndex, indexCount;
    SDL_Texture* texture;
    SDL_Rect part;
    SDL_FRect to;
    double turn;
    bool exact;  // whether drawn under another clip it gives the same pixels
  };

  bool Same(const DrawList& other, size_t i) const;
  // The pixels a command may change, within its clip.
  SDL_Rect Bounds(const Command& command) const;
  void Add(Command command);

  std::vector<Command> commands_;
  std::vector<SDL_FRect> rects_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;  // from the first vertex of their command
  SDL_Rect clip_{0, 0, -1, -1};
};

}  // namespace engine
