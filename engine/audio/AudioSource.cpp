/*
 * Turns play requests into records on the source and forwards them to the one output that all
 * sources share. Play and PlayOneShot both go through Record, so the enabled switch gates the
 * history and the device together.
 */
#include "engine/audio/AudioSource.h"

#include "engine/loop/Player.h"

namespace engine {

namespace {
struct Output {
  bool enabled = true;
  AudioDevice* device = nullptr;
};
Output& TheOutput() {
  static Output output;
  static const bool registered = (AddResetHook([] { output = {}; }), true);
  (void)registered;
  return output;
}
}  // namespace

void AudioSource::SetOutputEnabled(bool enabled) { TheOutput().enabled = enabled; }
bool AudioSource::OutputEnabled() { return TheOutput().enabled; }
void AudioSource::SetDevice(AudioDevice* device) { TheOutput().device = device; }

void AudioSource::Record(PlayRecord play) {
  plays_.push_back(std::move(play));
  // The device gets a reference into plays_, which the next push_back may invalidate.
  if (AudioDevice* device = TheOutput().device) device->Play(*this, plays_.back());
}

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  if (TheOutput().enabled) Record({clip, pitch, volume, false});
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !TheOutput().enabled) return;
  Record({std::move(oneShot), pitch, volume * volumeScale, true});
}

void AudioSource::Stop() {
  playing_ = false;
  // Reaches the device even while output is disabled, so sound begun earlier can still end.
  if (AudioDevice* device = TheOutput().device) device->Stop(*this);
}

}  // namespace engine
