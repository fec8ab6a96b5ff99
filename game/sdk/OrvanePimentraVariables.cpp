/*
 * Keeps a process-wide list of parameter providers and merges their answers on request; the reset
 * hook empties the list, so providers must register again afterwards.
 */
#include "game/sdk/OrvanePimentraVariables.h"

#include <vector>

#include "engine/loop/Player.h"

namespace OrvanePimentraVariables {
namespace {

std::vector<ParameterProvider>& Providers() {
  static std::vector<ParameterProvider> providers;
  return providers;
}

[[maybe_unused]] const bool hooked = [] {
  engine::AddResetHook([] { Providers().clear(); });
  return true;
}();

}  // namespace

void RegisterParameterProvider(ParameterProvider provider) { Providers().push_back(std::move(provider)); }

Parameters GetQZParams() {
  Parameters merged;
  // Providers run afresh on each call: {a=1, b=2} followed by {a=3} merges to a=3, b=2.
  for (const auto& provider : Providers())
    for (const auto& [key, value] : provider()) merged[key] = value;
  return merged;
}

}  // namespace OrvanePimentraVariables
