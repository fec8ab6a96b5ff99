/*
 * Stores mixer parameters by name and turns the one routed to a group into a linear gain, with one
 * process-wide main mixer that a reset hook empties.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/loop/Player.h"

namespace engine {

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  value = it->second;
  return true;
}

void AudioMixer::SetGroupVolumeParameter(std::string group, std::string parameter) {
  groupVolumes_[std::move(group)] = std::move(parameter);
}

float AudioMixer::GroupGain(std::string_view group) const {
  auto routed = groupVolumes_.find(group);
  if (routed == groupVolumes_.end()) return 1;
  auto level = parameters_.find(routed->second);
  if (level == parameters_.end()) return 1;
  // Decibels to amplitude: 0 dB gives 1, -20 dB gives 10^-1 = 0.1.
  return std::pow(10.0f, level->second / 20.0f);  // -80 dB and below are as good as silent
}

AudioMixer& AudioMixer::Main() {
  static AudioMixer main("Main");
  // The static initialiser makes the hook register once, on the first call.
  static const bool registered = (AddResetHook([] { main = AudioMixer("Main"); }), true);
  (void)registered;
  return main;
}

}  // namespace engine
