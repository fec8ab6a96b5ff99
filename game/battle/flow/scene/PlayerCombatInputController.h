#pragma once
// A tap on the battlefield during a fight shows a small hit effect with a
// sound; about one tap in five shows the critical one. It deals no damage,
// and a tap on the battle screen's UI shows nothing. Its draws come from the
// battle's presentation stream, so taps never change the battle.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

class PlayerCombatInputController final : public engine::Behaviour {
 public:
  // Set by the scene.
  float critChance01 = 0.2f;
  engine::Ref<engine::AudioSource> audioSource;

  // The effect of one tap at a world position.
  void Tap(engine::Vector2 worldPosition);
  int32_t CriticalTaps() const { return criticalTaps_; }
  int32_t Taps() const { return taps_; }

 protected:
  void Update() override;

 private:
  int32_t taps_ = 0;
  int32_t criticalTaps_ = 0;
};
