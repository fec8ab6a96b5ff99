#pragma once
// A material: named shader properties, recorded, never drawn. Graphics and
// renderers share one by handle until one takes its own copy, as a shared
// asset would be.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name = "Default UI Material") : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  bool HasProperty(const std::string& property) const {
    return floats_.count(property) || textureOffsets_.count(property);
  }
  // A float property; 0 when never set.
  float GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
  }
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  Vector2 GetTextureOffset(const std::string& property) const {
    auto it = textureOffsets_.find(property);
    return it == textureOffsets_.end() ? Vector2{} : it->second;
  }
  void SetTextureOffset(const std::string& property, Vector2 offset) { textureOffsets_[property] = offset; }

  std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

 private:
  std::string name_;
  std::map<std::string, float> floats_;
  std::map<std::string, Vector2> textureOffsets_;
};

}  // namespace engine
