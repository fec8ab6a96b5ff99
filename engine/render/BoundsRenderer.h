#pragma once
// Renderers of meshes, kept for their bounds: the box of the mesh in the
// object's own space. Headless: there are no meshes, so the mesh's box is
// authored with the renderer.
#include <vector>

#include "engine/fx/Renderer.h"
#include "engine/render/Bounds.h"

namespace engine {

class BoundsRenderer : public Renderer {
 public:
  // The mesh's own box, in the object's local space.
  Bounds meshBounds{{0, 0, 0}, {1, 1, 1}};
  // The box the renderer uses; set it to override, `ResetBounds` to compute it again.
  Bounds localBounds = meshBounds;

  void ResetBounds() { localBounds = meshBounds; }
  // `localBounds` placed in the world: the box around its eight corners.
  Bounds WorldBounds() const;

 protected:
  BoundsRenderer() = default;
};

class MeshRenderer final : public BoundsRenderer {};
// Its box follows the skinned pose; here the mesh's box as authored.
class SkinnedMeshRenderer final : public BoundsRenderer {};

}  // namespace engine
