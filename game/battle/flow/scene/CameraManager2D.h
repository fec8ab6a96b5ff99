#pragma once
// The battle camera's scene singleton, as far as the battlefield's edges go:
// sides spawn just beyond them, troops die at them, skills aim at them and
// movement stays within them. The view's width is measured once; the bounds
// then follow the camera as it moves.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class CameraManager2D final : public engine::Behaviour {
 public:
  static CameraManager2D* Instance();

  // World x of the view's left edge, plus xBuffer with the buffer.
  float GetLeftBound(bool includeBuffer = false);
  // World x of the view's right edge, minus xBuffer with the buffer.
  float GetRightBound(bool includeBuffer = false);
  // left + additionalX <= x <= right - additionalX (no buffer; y and z ignored).
  bool IsInBounds(engine::Vector3 position, float additionalX = 0);

  // The camera that renders the battlefield; set in the scene.
  engine::Ref<engine::Camera> cam;
  float xBuffer = 0.5f;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float CameraX() const;
  float EdgeOffset(float& cached, float viewportX);

  // Offsets from the camera's x to its edges; 0 until measured.
  float cachedLeftBound = 0;
  float cachedRightBound = 0;
};
