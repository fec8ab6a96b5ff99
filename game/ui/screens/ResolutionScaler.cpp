/*
 * Builds canvas scalers against the shared reference size and, at start, applies one
 * width-or-height match to the UI manager's scalers and to the listed ones.
 */
#include "game/ui/screens/ResolutionScaler.h"

#include "engine/ui/Screen.h"
#include "game/ui/screens/UIManager.h"

engine::CanvasScaler* ResolutionScaler::AddReferenceScaler(engine::GameObject& canvas) {
  auto* scaler = canvas.AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = ReferenceResolution;
  return scaler;
}

float ResolutionScaler::GetResolution() {
  // Both casts are needed: dividing the integers would turn 1920 / 1080 into 1.
  return static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
}

bool ResolutionScaler::IsPhone() { return GetResolution() >= 2.0f; }

void ResolutionScaler::Start() {
  OnResolutionChanged(GetResolution());
  // A 1080 x 2400 screen gives about 2.22 and matches width (0); 1080 x 1920 gives about 1.78 and
  // matches height (1).
  auto apply = [](engine::CanvasScaler& scaler) { scaler.matchWidthOrHeight = IsPhone() ? 0.0f : 1.0f; };
  if (UIManager* manager = UIManager::Instance()) manager->ApplyToCanvasScaler(apply);
  for (auto& scaler : _canvasScalers)
    if (scaler) apply(*scaler);
}
