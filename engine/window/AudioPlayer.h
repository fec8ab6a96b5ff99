#pragma once
// The sources' sounds through SDL2_mixer: each play a source records starts
// its clip on a free channel (a looping source's clip loops until the source
// stops), each frame a channel's volume follows its source (volume, mute)
// and the main mixer's group it plays through, and a stopped or destroyed
// source's sounds end. Focus loss pauses every channel.
//
// A clip is the WAV of its name under the audio folder, without the name's
// own "Audio/" ("Audio/Hits/ClubHit" is "<audio>/Hits/ClubHit.wav"); the
// folder is listed when the player opens and each clip loaded on its first
// play, so a name never becomes a path. A clip with no file, or one that
// cannot be read, is logged once and plays nothing. SDL2_mixer plays a
// clip at its own rate, so a play at another pitch plays the clip resampled
// to it (to the nearest hundredth, from a half to twice the rate), each pitch
// made once per clip and kept: its sound is as much shorter as it is higher.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioSource.h"

struct Mix_Chunk;

namespace engine {

class AudioPlayer final : public AudioDevice {
 public:
  // Opens the audio device through SDL's `driver` ("dummy" plays to
  // nothing, for tests; empty: the system's own). Null with the reason when
  // there is none: the game then plays in silence.
  static std::unique_ptr<AudioPlayer> Open(const std::filesystem::path& folder, const std::string& driver,
                                           std::string* error);
  ~AudioPlayer() override;
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  void Play(AudioSource& source, const AudioSource::PlayRecord& play) override;
  void Stop(AudioSource& source) override;
  // Once a frame: volumes follow their sources; sounds of destroyed sources end.
  void Update();
  void SetPaused(bool paused);

  // What the mixer's channels hold: the clip each last started (empty when
  // none, kept when it has ended), whether it still sounds, is paused or
  // loops, its volume (0 to 128), and the pitch it plays at with the
  // length of its sound at that pitch.
  struct Channel {
    std::string_view clip;
    bool playing;
    bool paused;
    bool looping;
    int volume;
    float pitch;
    float seconds;
  };
  std::vector<Channel> Channels() const;

 private:
  struct Pitched {  // the clip resampled to play at `hundredths` of its rate
    int hundredths;
    std::vector<int16_t> samples;
    Mix_Chunk* chunk;
  };
  struct Clip {
    std::string file;
    Mix_Chunk* chunk = nullptr;
    bool failed = false;  // logged once, never tried again
    std::vector<Pitched> pitched;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  struct Use {  // what a channel plays, or last played
    bool active = false;    // still followed: it sounds, or did at the last update
    Ref<AudioSource> source;
    std::string_view clip;  // the key of its entry in clips_
    float volume = 0;       // the play's own, before the source's mute and the group's gain
    float pitch = 1;
    float seconds = 0;      // how long its sound lasts at that pitch
    bool oneShot = false;
    bool looping = false;
  };

  AudioPlayer() = default;
  // The clip's entry, loaded; null when it has no sound.
  std::pair<const std::string, Clip>* Load(std::string_view name);
  // The clip's sound at `hundredths` of its rate, resampled on its first play at it.
  Mix_Chunk* AtPitch(Clip& clip, int hundredths);
  float Seconds(const Mix_Chunk& chunk) const;
  int Volume(const Use& use) const;

  std::unordered_map<std::string, Clip, NameHash, std::equal_to<>> clips_;
  std::unordered_set<std::string, NameHash, std::equal_to<>> missing_;  // names warned of
  std::vector<Use> channels_;
  int rate_ = 0;           // the device's frames per second
  int frameBytes_ = 0;     // of a frame in the device's format (16-bit samples, one per output channel)
  bool paused_ = false;
};

}  // namespace engine
