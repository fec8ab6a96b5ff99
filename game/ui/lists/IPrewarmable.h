#pragma once
// An object that builds many instances (list entries, say) and lets a
// `UIPrewarmer` spread their creation over several frames.
#include <cstdint>

#include "engine/event/Event.h"

class IPrewarmable {
 public:
  virtual ~IPrewarmable() = default;
  // How many instances the object needs; read once when prewarming starts.
  virtual int32_t TotalInstances() const = 0;
  virtual void OnStartPrewarm() = 0;
  virtual void SpawnInstance() = 0;
  virtual void OnCompletePrewarm() = 0;
  // Raised by the object when it needs every remaining instance now (for
  // example just before it is shown).
  virtual engine::Event<>& OnFinishPrewarmRequest() = 0;
};
