#pragma once
// Settings of pixel-perfect rendering for a camera: the resolution, in pixels,
// the artwork is laid out for. Headless: nothing renders, the values are kept
// for whoever reads them.
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

class PixelPerfectCamera final : public Behaviour {
 public:
  int32_t refResolutionX = 320;
  int32_t refResolutionY = 180;
};

}  // namespace engine
