#pragma once
// The battle camera's scene singleton. It tells where the battlefield's edges
// are: sides spawn just beyond them, troops die at them, skills aim at them
// and movement stays within them. The view's width is measured once (from the
// battlefield set-up's zoom when there is one, whatever set-up is on when it
// is first asked); the bounds then follow the camera as it moves. With
// set-ups (a played battle's) it also switches between the camp, the shop and
// the battlefield as the battle state changes; without them (the simulator)
// the camera is left where it is.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/scene/CameraSetup.h"

class CameraManager2D final : public engine::Behaviour {
 public:
  static CameraManager2D* Instance();

  // World x of the view's left edge, plus xBuffer with the buffer. Inline:
  // every moving unit reads an edge every step.
  float GetLeftBound(bool includeBuffer = false) { return LeftEdge(CameraX()) + (includeBuffer ? xBuffer : 0.0f); }
  // World x of the view's right edge, minus xBuffer with the buffer.
  float GetRightBound(bool includeBuffer = false) { return RightEdge(CameraX()) - (includeBuffer ? xBuffer : 0.0f); }
  // left + additionalX <= x <= right - additionalX (no buffer; y and z ignored).
  // Inline, reading the camera once: units ask it of their targets every frame.
  bool IsInBounds(engine::Vector3 position, float additionalX = 0) {
    const float cameraX = CameraX();
    return LeftEdge(cameraX) + additionalX <= position.x && position.x <= RightEdge(cameraX) - additionalX;
  }

  // The camera that renders the battlefield; set in the scene.
  engine::Ref<engine::Camera> cam;
  float xBuffer = 0.5f;
  engine::Ref<CameraSetup> storeCamera;
  engine::Ref<CameraSetup> combatCamera;
  engine::Ref<CameraSetup> pregameCamera;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  float CameraX() const { return cam ? cam->GetTransform().Position().x : 0.0f; }
  float EdgeOffset(float& cached, float viewportX) {
    if (cached == 0 && cam) MeasureEdge(cached, viewportX);
    return cached;
  }
  // The view's edges with the camera at `cameraX`.
  float LeftEdge(float cameraX) { return cameraX + EdgeOffset(cachedLeftBound, 0); }
  float RightEdge(float cameraX) { return cameraX + EdgeOffset(cachedRightBound, 1); }
  void MeasureEdge(float& cached, float viewportX);
  void OnStateChanged(GameStateManager::GameState state);

  engine::Subscription stateChanged_;

  // Offsets from the camera's x to its edges; 0 until measured.
  float cachedLeftBound = 0;
  float cachedRightBound = 0;
};
