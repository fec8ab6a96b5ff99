#pragma once
// A mixer's exposed parameters (the music and effects levels, in decibels),
// recorded by name. Reading a parameter never set fails, as the platform's does.
#include <map>
#include <string>

namespace engine {

class AudioMixer {
 public:
  explicit AudioMixer(std::string name = "Mixer") : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  // False when the parameter is not exposed (never set).
  bool GetFloat(const std::string& parameter, float& value) const;
  void SetFloat(const std::string& parameter, float value) { parameters_[parameter] = value; }

 private:
  std::string name_;
  std::map<std::string, float> parameters_;
};

}  // namespace engine
