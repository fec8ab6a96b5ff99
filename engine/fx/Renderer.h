#pragma once
// A renderer of a non-UI object: its materials, by index. Headless: the
// materials record what is set on them.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Material.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  std::vector<std::shared_ptr<Material>> materials;
  // The material at `index`, or null when there is none.
  Material* GetMaterial(size_t index) const {
    return index < materials.size() ? materials[index].get() : nullptr;
  }
};

}  // namespace engine
