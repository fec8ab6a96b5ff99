#pragma once
// An image: a sprite by name, drawn as a whole or filled to a fraction.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };

  std::string sprite;
  Type type = Type::Simple;
  float fillAmount = 1;
  bool preserveAspect = false;
};

}  // namespace engine
