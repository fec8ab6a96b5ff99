#include "game/battle/flow/scene/CameraManager2D.h"

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/core/utilities/SceneSingleton.h"

CameraManager2D* CameraManager2D::Instance() { return SceneSingleton<CameraManager2D>::Instance(); }

void CameraManager2D::Awake() {
  (void)SceneSingleton<CameraManager2D>::Claim(this);
}

void CameraManager2D::OnDestroy() {
  (void)SceneSingleton<CameraManager2D>::Release(this);
}

float CameraManager2D::CameraX() const { return cam ? cam->GetTransform().Position().x : 0.0f; }

float CameraManager2D::EdgeOffset(float& cached, float viewportX) {
  if (cached == 0 && cam) cached = cam->ViewportToWorldPoint({viewportX, 0.5f, 0}).x - CameraX();
  return cached;
}

float CameraManager2D::GetLeftBound(bool includeBuffer) {
  return CameraX() + EdgeOffset(cachedLeftBound, 0) + (includeBuffer ? xBuffer : 0.0f);
}

float CameraManager2D::GetRightBound(bool includeBuffer) {
  return CameraX() + EdgeOffset(cachedRightBound, 1) - (includeBuffer ? xBuffer : 0.0f);
}

bool CameraManager2D::IsInBounds(engine::Vector3 position, float additionalX) {
  return GetLeftBound() + additionalX <= position.x && position.x <= GetRightBound() - additionalX;
}
