#pragma once
// Sound as the game asks for it: clips are names with a length, a source
// records what it was asked to play (and at which pitch and volume), so game
// code and tests can read it. Where there is an audio device (the window's
// mixer) each play also goes to it; headless there is none.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds
};

class AudioDevice;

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
  // The main mixer's group this source plays through (AudioMixer); empty: its master group.
  std::string outputAudioMixerGroup;

  // Whether there is an audio device to play to. Headless runs (simulations,
  // benchmarks) switch it off: then sources keep their playing state but
  // record nothing, so the sounds of a long battle cost neither time nor
  // memory. On after an engine reset.
  static void SetOutputEnabled(bool enabled);
  static bool OutputEnabled();
  // The device that plays what sources record; none (null) after an engine reset.
  static void SetDevice(AudioDevice* device);

  // Plays `clip` from the start, replacing what this source plays.
  void Play();
  // Plays `oneShot` once on top of anything playing; the source's clip stays.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  // Stops what this source plays, its one-shots included.
  void Stop();
  bool IsPlaying() const { return playing_; }
  const std::vector<PlayRecord>& Plays() const { return plays_; }

 private:
  void Record(PlayRecord play);

  bool playing_ = false;
  std::vector<PlayRecord> plays_;
};

// What turns the sources' plays into sound. It sees each play as it is
// recorded and each stop; the rest (mute, volume, a source destroyed) it
// reads from the source while the sound lasts.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Play(AudioSource& source, const AudioSource::PlayRecord& play) = 0;
  virtual void Stop(AudioSource& source) = 0;
};

}  // namespace engine
