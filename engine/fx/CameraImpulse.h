#pragma once
// Camera shakes by impulse: a source generates impulses (a velocity, scaled
// by its force) and every impulse is recorded for whoever reacts to it (and
// for tests); nothing moves a camera here.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct CameraImpulseRecord {
  Vector3 position;  // where the impulse came from (the source's position)
  Vector3 velocity;
  float time = 0;    // game time when it was generated
};

class ImpulseSource : public Behaviour {
 public:
  Vector3 defaultVelocity{0, -1, 0};
  float force = 1;

  void GenerateImpulse() { GenerateImpulse(defaultVelocity); }
  void GenerateImpulse(Vector3 velocity);
  void GenerateImpulseWithForce(float f) { GenerateImpulse(defaultVelocity * f); }
};

namespace CameraImpulses {
// Every impulse since the engine started (or was reset), oldest first.
const std::vector<CameraImpulseRecord>& Recorded();
}  // namespace CameraImpulses

}  // namespace engine
