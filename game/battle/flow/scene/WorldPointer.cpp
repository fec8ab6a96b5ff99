#include "game/battle/flow/scene/WorldPointer.h"

#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/flow/scene/CameraManager2D.h"

namespace WorldPointer {
std::vector<engine::Vector2> PressesThisFrame() {
  std::vector<engine::Vector2> world;
  const auto& presses = engine::EventSystem::PressesThisFrame();
  if (presses.empty()) return world;
  const CameraManager2D* manager = CameraManager2D::Instance();
  const engine::Camera* camera = manager ? manager->cam.Get() : nullptr;
  if (!camera) return world;
  for (const engine::EventSystem::Press& press : presses) {
    if (press.overUI) continue;
    const engine::Vector3 at = camera->ScreenToWorldPoint({press.position.x, press.position.y, 0});
    world.push_back({at.x, at.y});
  }
  return world;
}
}  // namespace WorldPointer
