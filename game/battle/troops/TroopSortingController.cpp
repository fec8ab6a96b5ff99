/*
 * Converts a y position into a sorting order or a z coordinate, as the sorting type decides. Start
 * applies it once, and LateUpdate repeats it when updateAlways is set, after the frame's Update
 * calls. Both leave Script objects alone, which change only when a caller passes a y to
 * UpdateSorting.
 */
#include "game/battle/troops/TroopSortingController.h"

#include "engine/core/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/render/SortingGroup.h"

// y 1.5 gives -1500 and y -2 gives 2000, so the lower unit gets the higher order.
int32_t TroopSortingController::OrderAt(float y) {
  return static_cast<int32_t>(engine::Mathf::RoundHalfEven(-1000.0 * static_cast<double>(y)));
}

// Looked up on first use and cached; while it is still null, each call tries again.
engine::Renderer* TroopSortingController::ParticleRenderer() {
  if (!particleSystemRenderer && particleSystem)
    particleSystemRenderer = particleSystem->GetComponent<engine::Renderer>();
  return particleSystemRenderer.Get();
}

void TroopSortingController::UpdateSorting(float yPositionFromScript) {
  const engine::Transform& from = transformOverride ? *transformOverride : GetTransform();
  float y = from.Position().y;
  switch (sortingType) {
    case SortingType::ZPosition: {
      // Only z is written, taken from the override's y when there is one: y 2 gives z 12.
      engine::Vector3 p = GetTransform().Position();
      GetTransform().SetPosition({p.x, p.y, y + OffsetY});
      break;
    }
    case SortingType::Group:
      if (sortingGroup) sortingGroup->sortingOrder = OrderAt(y);
      break;
    case SortingType::Particle:
      if (engine::Renderer* renderer = ParticleRenderer()) renderer->sortingOrder = OrderAt(y);
      break;
    case SortingType::Script:
      if (sortingGroup) sortingGroup->sortingOrder = OrderAt(yPositionFromScript);
      break;
  }
}

void TroopSortingController::Start() {
  ParticleRenderer();
  if (sortingType != SortingType::Script) UpdateSorting(0);
}

void TroopSortingController::LateUpdate() {
  if (updateAlways && sortingType != SortingType::Script) UpdateSorting(0);
}
