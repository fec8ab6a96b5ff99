#pragma once
// A renderer of one sprite on a non-UI object. Headless: the sprite is its
// name, kept so that game code and tests can read what is shown.
#include <string>

#include "engine/fx/Renderer.h"

namespace engine {

class SpriteRenderer final : public Renderer {
 public:
  std::string sprite;  // empty: nothing is shown
};

}  // namespace engine
