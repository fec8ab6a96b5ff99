#include "engine/audio/AudioSource.h"

#include "engine/loop/Player.h"

namespace engine {

namespace {
bool& Output() {
  static bool enabled = true;
  static const bool registered = (AddResetHook([] { enabled = true; }), true);
  (void)registered;
  return enabled;
}
}  // namespace

void AudioSource::SetOutputEnabled(bool enabled) { Output() = enabled; }
bool AudioSource::OutputEnabled() { return Output(); }

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  if (Output()) plays_.push_back({clip, pitch, volume, false});
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !Output()) return;
  plays_.push_back({std::move(oneShot), pitch, volume * volumeScale, true});
}

}  // namespace engine
