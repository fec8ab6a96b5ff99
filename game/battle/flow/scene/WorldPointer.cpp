#include "game/battle/flow/scene/WorldPointer.h"

#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "game/battle/flow/scene/CameraManager2D.h"

namespace WorldPointer {

engine::Vector2 ToWorld(const engine::Camera& camera, engine::Vector2 screen) {
  const engine::Vector3 world = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
  return {world.x, world.y};
}

std::optional<engine::Vector2> OffUi(const engine::Camera& camera, engine::Vector2 screen) {
  if (engine::EventSystem::Raycast(screen)) return std::nullopt;
  return ToWorld(camera, screen);
}

std::optional<engine::Vector2> PressedThisFrame() {
  if (!engine::Input::GetMouseButtonDown(0)) return std::nullopt;
  const CameraManager2D* manager = CameraManager2D::Instance();
  const engine::Camera* camera = manager ? manager->cam.Get() : nullptr;
  // Hit-tested here, not through the pointer held down: by the frame's update
  // a quick tap has come up again already.
  return camera ? OffUi(*camera, engine::Input::mousePosition()) : std::nullopt;
}

}  // namespace WorldPointer
