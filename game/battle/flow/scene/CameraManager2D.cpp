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

void CameraManager2D::MeasureEdge(float& cached, float viewportX) {
  cached = cam->ViewportToWorldPoint({viewportX, 0.5f, 0}).x - CameraX();
}

bool CameraManager2D::IsInBounds(engine::Vector3 position, float additionalX) {
  return GetLeftBound() + additionalX <= position.x && position.x <= GetRightBound() - additionalX;
}
