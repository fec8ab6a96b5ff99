#pragma once
// The buttons a shop screen shows above its sections for the live offers,
// kept in step with them. The live-ops layer makes them for the screen's
// template; the screen follows its content with them while it lives.
#include <vector>

#include "engine/core/Object.h"

class EventButton;
namespace engine {
class Transform;
}

class IShopEventButtons {
 public:
  virtual ~IShopEventButtons() = default;
  // Builds the buttons in `container` and keeps them in step from then on; a
  // no-op while they are kept in step, so it may be called each frame.
  virtual void Follow(engine::Transform* container) = 0;
  // Stops keeping them in step; the buttons go with their container.
  virtual void Stop() = 0;
  virtual const std::vector<engine::Ref<EventButton>>& Buttons() const = 0;
};
