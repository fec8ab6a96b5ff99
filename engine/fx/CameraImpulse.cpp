/*
 * Appends each generated impulse to one process-wide list, which readers get by reference and an
 * engine reset empties.
 */
#include "engine/fx/CameraImpulse.h"

#include "engine/loop/Player.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

std::vector<CameraImpulseRecord>& Records() {
  static std::vector<CameraImpulseRecord> records;
  // A static initializer runs once, so the first call registers the reset hook and later calls add
  // no duplicates.
  static bool hooked = [] {
    AddResetHook([] { records.clear(); });
    return true;
  }();
  (void)hooked;
  return records;
}

}  // namespace

void ImpulseSource::GenerateImpulse(Vector3 velocity) {
  Records().push_back({GetTransform().Position(), velocity * force, static_cast<float>(Time::time())});
}

namespace CameraImpulses {
const std::vector<CameraImpulseRecord>& Recorded() { return Records(); }
}  // namespace CameraImpulses

}  // namespace engine
