#pragma once
// A renderer of a polyline through world points. Headless: the points are
// kept so that game code and tests can read what is drawn.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/fx/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
 public:
  size_t PositionCount() const { return positions_.size(); }
  void SetPositionCount(size_t count) { positions_.resize(count); }
  Vector3 GetPosition(size_t index) const { return positions_.at(index); }
  void SetPosition(size_t index, Vector3 at) { positions_.at(index) = at; }

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
