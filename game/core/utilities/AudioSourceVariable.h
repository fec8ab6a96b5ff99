#pragma once
// Plays the clip of the sound source on its object with a random pitch (from
// a generator of the sounds' own), with two rules shared by every component
// naming the same id: a minimum time between plays of one sound, and a pitch
// that rises for sounds repeated in quick succession (hits, coins, taps).
// Times are game time in seconds.
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"

class AudioSourceVariable : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> source;
  engine::Vector2 pitchRange{1, 1};  // minimum, maximum
  bool constantPitchChange = false;
  bool limitMultiplePlays = false;
  float timeBetweenPlays = 0.1f;
  std::string uniqueID;
  bool incrementPitch = false;
  std::string uniquePitchID;
  float pitchIncrement = 0.1f;
  float pitchIncrementMax = 0.5f;
  float pitchIncrementMaxTime = 2;

  // Plays the source's own clip once on top of anything it plays.
  void Play();
  // Plays `clip` the same way; the source's own clip is put back afterwards.
  void PlayOneShot(std::shared_ptr<const engine::AudioClip> clip);

 protected:
  void Awake() override;
  void Update() override;

 private:
  float RandomPitch() const;
};
