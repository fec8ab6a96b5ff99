#pragma once
// The sounds of a kind's basic hits. The basic skills look this up on their
// troop once, when they are built: a melee hit sounds the basic or, when
// critical, the critical source; a ranged shot sounds the basic source when
// it leaves and the critical one when a critical projectile lands. A kind
// without it is silent, and so is a source left unset.
#include "engine/core/Object.h"
#include "game/core/utilities/AudioSourceVariable.h"

class IAttackAudioProvider {
 public:
  virtual ~IAttackAudioProvider() = default;
  virtual AudioSourceVariable* BasicHitAttackSource() const = 0;
  virtual AudioSourceVariable* CriticalHitAttackSource() const = 0;

  // Plays `source` when there is one.
  static void Play(AudioSourceVariable* source) {
    if (source) source->Play();
  }
};

// The two sources a kind with hit sounds carries, set on its template.
class AttackAudio : public IAttackAudioProvider {
 public:
  engine::Ref<AudioSourceVariable> basicHitAttackSource;
  engine::Ref<AudioSourceVariable> criticalHitAttackSource;

  AudioSourceVariable* BasicHitAttackSource() const override { return basicHitAttackSource.Get(); }
  AudioSourceVariable* CriticalHitAttackSource() const override { return criticalHitAttackSource.Get(); }
};

// For the kinds that have no hit sounds.
struct NoAttackAudio {};
