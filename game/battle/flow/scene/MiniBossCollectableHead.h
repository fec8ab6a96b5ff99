#pragma once
// The head of a beaten mini-boss, or the chest of a structure, thrown to the
// middle of the battlefield: the player taps it, or it collects itself a few
// seconds after landing, and the reward popup opens. Collected once.
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/battle/flow/scene/ShadowProjector.h"

class MiniBossCollectableHead final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<ShadowProjector> shadowProjector;
  engine::Ref<engine::SpriteRenderer> displaySprite;
  engine::Ref<engine::GameObject> shineObject;
  engine::Ref<engine::AudioSource> landingSource;
  float delayBeforeAutoCollect = 3;  // seconds of game time after landing
  float jumpHeight = 2;
  float jumpDuration = 0.8f;
  float tapRange = 1.5f;  // world units

  // A given sprite replaces the template's.
  void Initialize(const std::string& sprite, bool isChest, std::function<void()> onPopupOpenCallback);
  void Collect();
  bool IsCollected() const { return isCollected; }
  bool IsChest() const { return isChest; }

  // Collects every head still lying on the field: the battle is ending, and
  // its reward must not be lost with the scene.
  static void CollectAll();

 protected:
  void Update() override;

 private:
  void OnLanded();

  engine::Tween jump;
  bool isCollected = false;
  bool isChest = false;
  bool landed = false;
  float sinceLanding = 0;
  std::function<void()> _onPopupOpenCallback;
};
