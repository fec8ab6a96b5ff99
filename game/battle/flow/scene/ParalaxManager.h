#pragma once
// Background layers that move against the battle camera for depth, each by
// its own share of the camera's horizontal motion; chosen layers are also
// kept from standing lower than the top of the view would be with the camera
// at the shop's height.
#include <vector>

#include "engine/render/Camera.h"

class ParalaxManagerHelper;

class ParalaxManager final : public engine::Behaviour {
 public:
  struct ParalaxZone {
    engine::Ref<engine::Transform> Root;
    float MotionMultiplier = 0;
    bool ClampToTopOfCamera = false;
  };
  // Set by the scene.
  std::vector<ParalaxZone> allZones;

  void SetCamera(engine::Camera* camera);

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<engine::Camera> cam;
  std::vector<ParalaxZone> activeZones;
  float lastCheckedXPosition = 0;
};

class ParalaxManagerHelper final : public engine::Behaviour {
 public:
  // The camera's height over the shop, in world units.
  static constexpr float purchaseCameraYPosition = 4.41f;

  void Set(std::vector<ParalaxManager::ParalaxZone> zones, engine::Camera* camera);

 protected:
  void LateUpdate() override;

 private:
  std::vector<ParalaxManager::ParalaxZone> activeZones;
  engine::Ref<engine::Camera> cam;
};
