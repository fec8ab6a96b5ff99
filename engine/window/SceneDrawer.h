#pragma once
// The window's output: draws the live scene as it stands after a frame, and
// nothing else. First the world through the main camera (sprites by draw
// order, a sorting group's renderers at its order; board pieces with a
// collider and no renderer as their collider's shape), then every root canvas
// in sorting order, each element in hierarchy order: images, fill amounts,
// texts, canvas groups' alpha, scroll views clipping their content.
//
// A sprite is its art (SpriteArt) tinted by its renderer's colour, turned
// and flipped with its object; a board piece is the art named after its
// object. A name with no art is drawn as a shape in a colour that comes from
// the name, with the name as its label. What to draw is collected again only
// after the hierarchy changed; positions, colours and texts are read every
// frame. Rectangles go to the renderer as rectangles, in runs of one colour,
// discs as runs of rows, other shapes as batches of triangles; a steady frame
// allocates nothing.
//
// Each frame's drawing is first a draw list, set beside the last one drawn:
// where the renderer keeps its output from frame to frame (SDL's software
// renderer, which draws into the window's own pixels), a frame like the one
// before draws nothing and one where something moved draws that region
// alone. Another renderer, a new output size or an output lost (Invalidate)
// draws the whole.
#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/window/DrawList.h"

namespace engine {

class Camera;
class Canvas;
class CanvasGroup;
class Collider2D;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class SpriteArt;
class SpriteRenderer;
class Text;
class TextDrawer;

class SceneDrawer {
 public:
  SceneDrawer(SDL_Renderer* renderer, TextDrawer& text, SpriteArt& art);

  // Draws the scene as it stands; whether any pixel of the output changed.
  bool Draw();
  // The output no longer holds the last drawing (it was resized, or shown
  // over): the next Draw draws all of it.
  void Invalidate() { kept_ = false; }

  // The colour a sprite of this name is drawn in (before its tint): the same
  // name always gives the same colour, and near names differ.
  static Color SpriteColor(std::string_view name);

 private:
  struct WorldItem {
    GameObject* object;
    const SpriteRenderer* sprite;  // or the collider below
    const Collider2D* collider;
    int32_t order;     // draw order: the sorting group's, else the renderer's
    int32_t sequence;  // creation order breaks ties
  };
  struct Scope {  // a canvas group or a clipping scroll view, over its `outer` scope
    const CanvasGroup* group;
    const RectTransform* clip;
    int32_t outer;
  };
  struct UiItem {
    const Image* image;  // or the text below
    const Text* text;
    const RectTransform* rect;
    int32_t scope;
  };
  struct CanvasItems {
    Canvas* canvas;
    size_t firstScope, endScope, firstItem, endItem;
  };

  void Collect();
  void CollectUi(GameObject& object, int32_t scope);
  void DrawWorld();
  void DrawCanvas(const CanvasItems& canvas);
  void DrawImage(const Image& image, const SDL_FRect& box, float alpha);
  // Draws the art of `name` over `box`, `turn` degrees clockwise; false when the name has no art.
  bool DrawArt(std::string_view name, const SDL_FRect& box, Color tint, double turn, SDL_RendererFlip flip,
               float fill = 1);
  // Whether any of the box, turned `turn` degrees about its middle, falls on the output.
  bool OnOutput(const SDL_FRect& box, double turn) const;
  // The canvas rectangle in window pixels (y down).
  SDL_FRect ToWindow(const Canvas& canvas, const Rect& rect) const;

  void Quad(const SDL_FPoint (&corners)[4], Color color);
  void Box(const SDL_FRect& box, Color color);
  void Disc(SDL_FPoint centre, float radiusX, float radiusY, Color color);

  SDL_Renderer* renderer_;
  TextDrawer& text_;
  SpriteArt& art_;
  int32_t width_ = 0, height_ = 0;  // of the output, in pixels
  uint64_t collectedAt_ = UINT64_MAX;
  std::vector<WorldItem> world_;
  std::vector<CanvasItems> canvases_;
  std::vector<Scope> scopes_;
  std::vector<UiItem> items_;
  // Per scope of the canvas being drawn: its alpha and its clip (w < 0: none).
  std::vector<float> alpha_;
  std::vector<SDL_Rect> clip_;
  DrawList frame_;  // the frame being drawn
  DrawList shown_;  // the frame drawn before
  const bool keepsOutput_;  // whether the renderer's output holds its pixels from one frame to the next
  bool kept_ = false;       // whether the output holds shown_
  uint64_t artFreed_ = 0;
};

}  // namespace engine
