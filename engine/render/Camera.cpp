#include "engine/render/Camera.h"

#include <vector>

#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Every camera alive, in creation order. Never freed: the engine's world, made
// before any camera, destroys the cameras it still owns at exit after a
// function's static list would be gone.
std::vector<Camera*>& Cameras() {
  static auto* cameras = new std::vector<Camera*>;
  return *cameras;
}

}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() { std::erase(Cameras(), this); }

float Camera::Aspect() const {
  if (aspect_ > 0) return aspect_;
  Rect pixels = PixelRect();
  return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Rect Camera::PixelRect() const {
  auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = GetTransform();
  // The offset on the camera's own axes (it turns about z only, so z is the depth).
  Vector3 d = world - t.Position();
  Vector2 right = t.TransformDirection(Vector3::right()), up = t.TransformDirection(Vector3::up());
  Vector3 local{Vector2::Dot(d, right), Vector2::Dot(d, up), d.z};
  float halfHeight = orthographicSize, halfWidth = orthographicSize * Aspect();
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(local.x, 2 * halfWidth) + 0.5f, div(local.y, 2 * halfHeight) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Transform& t = GetTransform();
  float halfHeight = orthographicSize, halfWidth = orthographicSize * Aspect();
  Vector3 local{(viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight, viewport.z};
  return t.Position() + t.TransformDirection(local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  Rect pixels = PixelRect();
  return {pixels.x + v.x * pixels.width, pixels.y + v.y * pixels.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Rect pixels = PixelRect();
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return ViewportToWorldPoint({div(screen.x - pixels.x, pixels.width), div(screen.y - pixels.y, pixels.height), screen.z});
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

Camera* Camera::main() {
  for (Camera* camera : Cameras())
    if (camera->IsActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera;
  return nullptr;
}

}  // namespace engine
