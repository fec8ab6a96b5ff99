/*
 * Sets the reference resolution once, a frame after start, by dividing the full-screen size by the
 * camera's viewport fractions.
 */
#include "game/core/utilities/PixelPerfectCameraHelper.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"

namespace Tallowmere::Utility {

engine::Task<> PixelPerfectCameraHelper::ApplyNextFrame() {
  co_await engine::NextFrame();
  // Both handles are read after the wait, since either object may be destroyed during that frame.
  engine::PixelPerfectCamera* settings = _cameraReference.Get();
  engine::Camera* camera = _cam.Get();
  if (!settings || !camera) co_return;
  engine::Rect viewport = camera->rect;
  // A viewport of no size would ask for an infinite resolution.
  if (!(viewport.width > 0 && viewport.height > 0)) {
    engine::Log::Warning("PixelPerfectCameraHelper: the camera's viewport has no size; resolution left as it is");
    co_return;
  }
  // A viewport 0.8 wide gives 1080 / 0.8 = 1350.
  settings->refResolutionX = engine::Mathf::RoundToInt(ReferenceWidth / viewport.width);
  settings->refResolutionY = engine::Mathf::RoundToInt(ReferenceHeight / viewport.height);
}

}  // namespace Tallowmere::Utility
