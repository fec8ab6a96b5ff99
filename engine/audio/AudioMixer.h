#pragma once
// A mixer's exposed parameters (the music and effects levels, in decibels),
// recorded by name. Reading a parameter never set fails, as the platform's does.
// Sources play through the mixer's groups, each group's volume following one
// exposed parameter; the main mixer is the one the sources of the game are
// heard through.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class AudioMixer {
 public:
  explicit AudioMixer(std::string name = "Mixer") : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  // False when the parameter is not exposed (never set).
  bool GetFloat(const std::string& parameter, float& value) const;
  void SetFloat(const std::string& parameter, float value) { parameters_[parameter] = value; }

  // The group's volume follows `parameter` ("" is the master group, where a
  // source with no group of its own plays).
  void SetGroupVolumeParameter(std::string group, std::string parameter);
  // The linear gain of a group: its parameter's decibels; 1 when it has none, or the parameter is unset.
  float GroupGain(std::string_view group) const;

  // The mixer the game's sources play through: empty again after an engine reset.
  static AudioMixer& Main();

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> parameters_;
  std::map<std::string, std::string, std::less<>> groupVolumes_;
};

}  // namespace engine
