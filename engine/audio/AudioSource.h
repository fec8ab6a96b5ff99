#pragma once
// Sound without speakers: clips are names with a length, a source records
// what it was asked to play (and at which pitch and volume), so game code
// and tests can read it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds
};

class AudioSource : public Behaviour {
 public:
  struct PlayRecord {
    std::shared_ptr<const AudioClip> clip;
    float pitch;
    float volume;
    bool oneShot;  // on top of anything playing, rather than replacing it
  };

  std::shared_ptr<const AudioClip> clip;
  float pitch = 1;
  float volume = 1;
  bool loop = false;
  bool mute = false;

  // Whether there is an audio device to play to. Headless runs (simulations,
  // benchmarks) switch it off: then sources keep their playing state but
  // record nothing, so the sounds of a long battle cost neither time nor
  // memory. On after an engine reset.
  static void SetOutputEnabled(bool enabled);
  static bool OutputEnabled();

  // Plays `clip` from the start, replacing what this source plays.
  void Play();
  // Plays `oneShot` once on top of anything playing; the source's clip stays.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  const std::vector<PlayRecord>& Plays() const { return plays_; }

 private:
  bool playing_ = false;
  std::vector<PlayRecord> plays_;
};

}  // namespace engine
