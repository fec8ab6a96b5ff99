#pragma once
// Lays the pixel-perfect reference resolution out for the part of the screen
// its camera covers: a camera over half the screen's width needs twice the
// reference width for the artwork to keep its pixel size.
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelPerfectCamera.h"

namespace Tallowmere::Utility {

class PixelPerfectCameraHelper : public engine::Behaviour {
 public:
  // The artwork's resolution for a camera over the whole screen, in pixels.
  static constexpr float ReferenceWidth = 1080;
  static constexpr float ReferenceHeight = 1920;

  engine::Ref<engine::PixelPerfectCamera> _cameraReference;
  engine::Ref<engine::Camera> _cam;

 protected:
  // Waits a frame so the camera's viewport set up by other starts is in place.
  void Start() override { StartCoroutine(ApplyNextFrame()); }

 private:
  engine::Task<> ApplyNextFrame();
};

}  // namespace Tallowmere::Utility
