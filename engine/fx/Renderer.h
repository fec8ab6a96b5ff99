#pragma once
// A renderer of a non-UI object: its materials, by index, and its draw order
// (higher draws in front). Headless: both record what is set on them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Material.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  std::vector<std::shared_ptr<Material>> materials;
  int32_t sortingOrder = 0;
  // The material at `index`, or null when there is none.
  Material* GetMaterial(size_t index) const {
    return index < materials.size() ? materials[index].get() : nullptr;
  }
};

}  // namespace engine
