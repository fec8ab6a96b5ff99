#include "game/battle/flow/scene/WorldPointer.h"

#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "game/battle/flow/scene/CameraManager2D.h"

namespace WorldPointer {
std::optional<engine::Vector2> PressedThisFrame() {
  if (!engine::Input::GetMouseButtonDown(0)) return std::nullopt;
  // Hit-tested here, not through the pointer held down: by the frame's update
  // a quick tap has come up again already.
  const engine::Vector2 screen = engine::Input::mousePosition();
  if (!engine::EventSystem::RaycastAll(screen).empty()) return std::nullopt;
  const CameraManager2D* manager = CameraManager2D::Instance();
  const engine::Camera* camera = manager ? manager->cam.Get() : nullptr;
  if (!camera) return std::nullopt;
  const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return engine::Vector2{world.x, world.y};
}
}  // namespace WorldPointer
