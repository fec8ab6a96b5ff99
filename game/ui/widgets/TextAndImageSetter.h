#pragma once
// A label-and-image pair filled together (reward lines, the chained-offer bar).
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TextAndImageSetter : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Image> _image;

  // Sets whichever of the two is assigned.
  void Set(const std::string& text, const std::string& sprite);
};
