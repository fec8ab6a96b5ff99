/*
 * Answers two yes/no questions from stored integer preferences, or with a constant false when
 * BRASSMOOR_DEBUG_TOOLS is not defined.
 */
#include "game/core/platform/AccessGate.h"

#include "engine/io/Preferences.h"

namespace AccessProcess {
namespace {

bool GatePreference(const char* key) {
#ifdef BRASSMOOR_DEBUG_TOOLS
  // Only exactly 1 opens it: a missing key reads as 0, and 2 counts as off too.
  return engine::Preferences::GetInt(key, 0) == 1;
#else
  (void)key;
  return false;
#endif
}

}  // namespace

bool HasAccess() { return GatePreference("accessButton"); }
bool IsTrusted() { return GatePreference("trustedUser"); }

}  // namespace AccessProcess
