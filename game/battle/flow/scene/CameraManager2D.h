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

  // World x of the view's left edge, plus xBuffer with the buffer. Inline:
  // every moving unit reads an edge every step.
  float GetLeftBound(bool includeBuffer = false) {
    return CameraX() + EdgeOffset(cachedLeftBound, 0) + (includeBuffer ? xBuffer : 0.0f);
  }
  // World x of the view's right edge, minus xBuffer with the buffer.
  float GetRightBound(bool includeBuffer = false) {
    return CameraX() + EdgeOffset(cachedRightBound, 1) - (includeBuffer ? xBuffer : 0.0f);
  }
  // left + additionalX <= x <= right - additionalX (no buffer; y and z ignored).
  bool IsInBounds(engine::Vector3 position, float additionalX = 0);

  // The camera that renders the battlefield; set in the scene.
  engine::Ref<engine::Camera> cam;
  float xBuffer = 0.5f;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float CameraX() const { return cam ? cam->GetTransform().Position().x : 0.0f; }
  float EdgeOffset(float& cached, float viewportX) {
    if (cached == 0 && cam) MeasureEdge(cached, viewportX);
    return cached;
  }
  void MeasureEdge(float& cached, float viewportX);

  // Offsets from the camera's x to its edges; 0 until measured.
  float cachedLeftBound = 0;
  float cachedRightBound = 0;
};
