#include "engine/audio/AudioMixer.h"

namespace engine {

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  value = it->second;
  return true;
}

}  // namespace engine
