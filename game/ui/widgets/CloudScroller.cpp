/*
 * Start makes the private material copy and Update moves its texture offset. Without a graphic or
 * material cloudMaterial stays null, and Update then does nothing.
 */
#include "game/ui/widgets/CloudScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

namespace {
const char* const kMainTexture = "_MainTex";
}

void CloudScroller::Start() {
  auto* graphic = GetComponent<engine::Graphic>();
  if (!graphic || !graphic->GetMaterial()) return;
  if (!std::isfinite(scrollSpeed)) {
    engine::Log::Error(GetName() + ": CloudScroller speed is not a number; using 0.");
    scrollSpeed = 0;
  }
  cloudMaterial = graphic->GetMaterial()->Copy();
  graphic->SetMaterial(cloudMaterial);
  startPosition = cloudMaterial->GetTextureOffset(kMainTexture);
}

void CloudScroller::Update() {
  if (!cloudMaterial) return;
  // Computed from absolute time in double, so no rounding error accumulates: 2.5 s at speed 0.5
  // gives 1.25 and x 0.25. floor also wraps negative speeds, -0.25 becoming 0.75.
  const double travelled = engine::Time::time() * static_cast<double>(scrollSpeed);
  const float x = std::clamp(static_cast<float>(travelled - std::floor(travelled)), 0.0f, 1.0f);
  cloudMaterial->SetTextureOffset(kMainTexture, {x, startPosition.y});
}
