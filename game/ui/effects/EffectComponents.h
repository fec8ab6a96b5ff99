#pragma once
// Small effects: objects activated after a delay, an image faded out through
// its material and then hidden, and a white flash of a graphic's material.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

// Activates its objects when enabled: at once, or after `_delay` seconds of
// real time; disabling it first cancels the pending activation.
class ActivateObjects : public engine::Behaviour {
 public:
  float _delay = 0;
  std::vector<engine::Ref<engine::GameObject>> objects;

  void SetActive(bool value);

 protected:
  void OnEnable() override;
  void OnDisable() override { _tween.Kill(); }

 private:
  engine::Tween _tween;
};

// Raises the material's "_FadeAmount" from -0.1 by `fadeRate` per second of
// game time, on the image's own copy of its material, then hides the object.
class UIFadeAway : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> image;
  float fadeRate = 1;

  void FadeAway();

 private:
  engine::Task<> Fade(std::shared_ptr<engine::Material> material);
};

// Flashes a graphic white: its own material's `shaderProperty` goes from 0 to
// 0.8 and back over `flashDuration` seconds; a new flash restarts from 0.
class UIWhiteFlashEffect : public engine::Behaviour {
 public:
  engine::Ref<engine::Graphic> targetGraphic;
  float flashDuration = 0.3f;
  std::string shaderProperty = "_WhiteOverlayAmount";

  void TriggerWhiteFlash();
  const std::shared_ptr<engine::Material>& RuntimeMaterial() const { return runtimeMaterial; }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<engine::Material> runtimeMaterial;
  engine::Tween currentTween;
};
