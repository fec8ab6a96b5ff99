#pragma once
// Ties a unit's (or an effect's) draw order to its y, so lower units are
// drawn in front of higher ones: the order is -1000 x y, rounded half to even.
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class Renderer;
class SortingGroup;
class Transform;
}  // namespace engine

class TroopSortingController : public engine::Behaviour {
 public:
  enum class SortingType : int32_t { ZPosition = 0, Group = 1, Particle = 2, Script = 3 };

  SortingType sortingType = SortingType::ZPosition;
  // Whose y counts instead of this object's; null for this object's.
  engine::Ref<engine::Transform> transformOverride;
  engine::Ref<engine::SortingGroup> sortingGroup;
  engine::Ref<engine::ParticleSystem> particleSystem;
  bool updateAlways = false;

  // Applies the order now. Only the Script type reads `yPositionFromScript`
  // (falling entities pass the y they will land at).
  void UpdateSorting(float yPositionFromScript);

  // The draw order of a unit standing at `y`.
  static int32_t OrderAt(float y);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  static constexpr float OffsetY = 10;  // added to y for the z of ZPosition

  engine::Renderer* ParticleRenderer();

  engine::Ref<engine::Renderer> particleSystemRenderer;
};
