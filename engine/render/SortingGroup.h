#pragma once
// Draws every renderer under its object as one, at one draw order (higher
// draws in front), so a unit's body parts never interleave with another's.
// Headless: the order is recorded.
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

class SortingGroup final : public Behaviour {
 public:
  int32_t sortingOrder = 0;
};

}  // namespace engine
