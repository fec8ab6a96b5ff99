#pragma once
// An orthographic camera. It looks along its transform's +z, turned about z
// by the transform's rotation; `orthographicSize` is half the view's height in
// world units. `rect` is the part of the screen it draws to, in normalised
// screen coordinates (0..1 from the bottom left). Headless: it draws nothing,
// but maps points between the world, its viewport and the screen (pixels).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera final : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  float orthographicSize = 5;
  Rect rect{0, 0, 1, 1};

  // Width over height: the one set, else that of the camera's pixel rectangle.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }
  // `rect` in screen pixels.
  Rect PixelRect() const;

  // Viewport points are (0, 0) at the view's bottom left to (1, 1) at its top
  // right; z is the distance in front of the camera, in world units.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  // Screen points are in pixels from the screen's bottom left; z as above.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  // The first enabled camera, in creation order, whose object is tagged
  // "MainCamera"; null without one. Looks only at the cameras, never at
  // every object: battles ask it whenever a unit pays out.
  static Camera* main();
  // Every camera alive, enabled or not, in creation order.
  static const std::vector<Camera*>& allCameras();

 private:
  float aspect_ = 0;  // 0: follow the pixel rectangle
};

}  // namespace engine
