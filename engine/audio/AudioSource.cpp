#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  plays_.push_back({clip, pitch, volume, false});
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  plays_.push_back({std::move(oneShot), pitch, volume * volumeScale, true});
}

}  // namespace engine
