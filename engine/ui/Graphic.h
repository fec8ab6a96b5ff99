#pragma once
// A drawable UI element: a colour, an optional material, and whether pointer
// hits land on it. Graphics are what hit-testing tests, by their rectangle
// (see HitTargets).
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Material.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* GetRectTransform() const;
  // Shared by handle; may be null (the default UI material).
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

 private:
  std::shared_ptr<Material> material_;
};

}  // namespace engine
