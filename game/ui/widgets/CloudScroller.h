#pragma once
// Scrolls a cloud texture sideways: the main texture offset's x runs from 0 to
// just under 1 every 1 / `scrollSpeed` seconds of game time, then jumps back.
// It works on the material of the graphic on its own object, which it takes
// its own copy of so that other users of a shared material stay still.
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Material.h"

class CloudScroller : public engine::Behaviour {
 public:
  float scrollSpeed = 0.1f;

  const std::shared_ptr<engine::Material>& CloudMaterial() const { return cloudMaterial; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector2 startPosition;
  std::shared_ptr<engine::Material> cloudMaterial;
};
