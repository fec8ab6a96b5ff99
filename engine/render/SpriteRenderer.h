#pragma once
// A renderer of one sprite on a non-UI object. Headless: the sprite is its
// name, kept so that game code and tests can read what is shown.
#include <string>

#include "engine/core/Math.h"
#include "engine/fx/Renderer.h"

namespace engine {

class SpriteRenderer final : public Renderer {
 public:
  std::string sprite;  // empty: nothing is shown
  Color color{1, 1, 1, 1};  // the tint the sprite is drawn with; alpha 0 hides it
};

}  // namespace engine
