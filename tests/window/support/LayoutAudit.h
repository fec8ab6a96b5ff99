#pragma once
// Checks a laid-out UI tree as the window draws it, and says what a player
// would find wrong with it: every drawn graphic has a size, lies inside the
// window and keeps to the sides of the scroll view it scrolls in and to the
// ends of the content it scrolls with (past them no scrolling shows it); no
// text overlaps another text where both show, nor touches the one above or
// below it (an opaque panel drawn over one hides it, but a plain box that
// covers only part of it cuts it), and no box the rest of its canvas draws
// (a panel sliding in, a toast) covers a text of it; every text fits its
// rectangle at its own size (the window would shrink it to fit); every
// control that takes a click shows a label, an icon or a sprite; no text
// shows a format's placeholder ("{0}") unfilled, the name of the screen's
// template nor an item's id ("GreenCoins") in place of its name; no image is
// a white box for want of a sprite; nothing drawn sits at the rectangle a
// new element starts with.
//
// Only what is drawn is judged: an inactive object, a disabled graphic, a
// fully transparent one, an empty text or whatever a scroll view clips
// away is not.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class TextDrawer;
}  // namespace engine

namespace testing_support {

class LayoutAudit {
 public:
  // Opens the fonts the window draws with (the window must be open).
  LayoutAudit();
  ~LayoutAudit();

  // The faults of the tree under `root` on a screen of `screen` pixels, one
  // line each, naming the element by its path from `root` (what covers it
  // from outside, by its path from the canvas).
  std::vector<std::string> Check(const engine::GameObject& root, engine::Vector2 screen);

 private:
  std::unique_ptr<engine::TextDrawer> text_;
};

}  // namespace testing_support
