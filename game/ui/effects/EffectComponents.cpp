/*
 * Runs small timed effects on UI objects: delayed activation, a fade that ends by deactivating the
 * object, and a white flash. The fade and the flash write to a copy of the material, so other
 * graphics sharing the original keep their look.
 */
#include "game/ui/effects/EffectComponents.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"

void ActivateObjects::SetActive(bool value) {
  for (auto& object : objects)
    if (object) object->SetActive(value);
}

void ActivateObjects::OnEnable() {
  if (_delay <= 0) {
    SetActive(true);
    return;
  }
  // The callback tests this reference, so a component destroyed during the delay is not used.
  engine::Ref<ActivateObjects> self = this;
  _tween = engine::Tweens::DelayedCall(_delay, [self] {
             if (self) self->SetActive(true);
           }).SetLink(this);
}

void UIFadeAway::FadeAway() {
  if (!image) return;
  auto own = image->GetMaterial() ? image->GetMaterial()->Copy() : std::make_shared<engine::Material>();
  image->SetMaterial(own);
  StartCoroutine(Fade(own));
}

engine::Task<> UIFadeAway::Fade(std::shared_ptr<engine::Material> material) {
  // Starting below zero makes the total rise 1.1: a fadeRate of 0.5 takes about 2.2 seconds. The
  // rate must be positive for the loop to end.
  float value = -0.1f;
  while (true) {
    co_await engine::NextFrame();
    value += engine::Time::deltaTime() * fadeRate;
    material->SetFloat("_FadeAmount", value);
    if (value >= 1) break;
  }
  GetGameObject().SetActive(false);
}

void UIWhiteFlashEffect::Awake() {
  if (!targetGraphic || !targetGraphic->GetMaterial()) {
    engine::Log::Error("Missing material on targetGraphic.");
    return;
  }
  runtimeMaterial = targetGraphic->GetMaterial()->Copy();
  targetGraphic->SetMaterial(runtimeMaterial);
}

void UIWhiteFlashEffect::TriggerWhiteFlash() {
  if (!runtimeMaterial) return;
  // Two running flashes would write the same property, so the old one ends first and the value
  // restarts from 0.
  currentTween.Kill();
  runtimeMaterial->SetFloat(shaderProperty, 0);
  // A flashDuration of 0.2 gives 0.1 seconds up to 0.8 and 0.1 back to 0.
  float half = flashDuration / 2;
  engine::Sequence flash = engine::Tweens::NewSequence();
  flash.Append(engine::DOFloat(runtimeMaterial, shaderProperty, 0.8f, half))
      .Append(engine::DOFloat(runtimeMaterial, shaderProperty, 0, half));
  flash.SetLink(this);
  currentTween = flash;
}
