/*
 * SetCamera copies the layers and hands them to a helper on the same object; after that, the
 * manager changes only their x and the helper only their y, frame by frame.
 */
#include "game/battle/flow/scene/ParalaxManager.h"

#include <algorithm>

void ParalaxManager::SetCamera(engine::Camera* camera) {
  cam = camera;
  if (!camera) return;
  // Starting from the camera's present x keeps the first frame from shifting the layers.
  lastCheckedXPosition = camera->GetTransform().Position().x;
  activeZones = allZones;
  auto* helper = GetGameObject().GetComponent<ParalaxManagerHelper>();
  if (!helper) helper = GetGameObject().AddComponent<ParalaxManagerHelper>();
  helper->Set(activeZones, camera);
}

void ParalaxManager::LateUpdate() {
  if (!cam) return;
  const float x = cam->GetTransform().Position().x;
  const float dx = x - lastCheckedXPosition;
  lastCheckedXPosition = x;
  if (dx == 0) return;
  for (auto zone = activeZones.rbegin(); zone != activeZones.rend(); ++zone) {
    if (!zone->Root) continue;
    engine::Vector3 at = zone->Root->Position();
    at.x += dx * zone->MotionMultiplier;
    zone->Root->SetPosition(at);
  }
}

void ParalaxManagerHelper::Set(std::vector<ParalaxManager::ParalaxZone> zones, engine::Camera* camera) {
  activeZones = std::move(zones);
  cam = camera;
}

void ParalaxManagerHelper::LateUpdate() {
  if (!cam) return;
  const float top = cam->ViewportToWorldPoint({0, 1, 0}).y - cam->GetTransform().Position().y;
  for (const auto& zone : activeZones) {
    if (!zone.ClampToTopOfCamera || !zone.Root) continue;
    engine::Vector3 at = zone.Root->Position();
    // Raises, never lowers: with the view's top 5 above the camera the limit is 9.41, so a layer
    // at 8 rises and one at 12 stays.
    at.y += std::max(top + purchaseCameraYPosition - at.y, 0.0f);
    zone.Root->SetPosition(at);
  }
}
