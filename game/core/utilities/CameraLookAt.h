#pragma once
// Turns its object to face a camera after each frame's updates (billboards,
// labels over the field), optionally scaling it with the distance so it keeps
// a readable size.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

class CameraLookAt : public engine::Behaviour {
 public:
  bool constrainY = true;   // turn about the vertical only: the object stays upright
  bool flipY = true;        // face the camera with the object's front
  bool hardCameraClamp = false;  // copy the camera's rotation instead of looking at it
  bool scaleWithDistance = false;
  float distanceScale = 25;  // world units over which the scale goes from near to far
  engine::Vector2 scaleRange{1, 1};  // scale factor near, far
  engine::Ref<engine::Camera> Cam;   // the scene's main camera when not set
  engine::Vector3 baseScale;         // the local scale at start

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void ScaleByDistance(float distance);
};
