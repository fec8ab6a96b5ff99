/*
 * Keeps the session's context parameters in one process-wide vector, which the reset hook empties.
 */
#include "game/sdk/SessionContext.h"

#include "engine/loop/Player.h"

namespace OrvanePimentra {
namespace {

std::vector<SessionContextParameter>& Parameters() {
  static std::vector<SessionContextParameter> parameters;
  return parameters;
}

[[maybe_unused]] const bool hooked = [] {
  engine::AddResetHook([] { Parameters().clear(); });
  return true;
}();

}  // namespace

void AddOANSessionContextParameter(const std::string& key, SessionValue value,
                                   std::optional<std::vector<std::string>> selectedEventNames) {
  // The search keeps keys unique. The event list is replaced along with the value, so leaving it
  // out on a later call widens the parameter to every event.
  for (auto& p : Parameters()) {
    if (p.key == key) {
      p.value = std::move(value);
      p.selectedEventNames = std::move(selectedEventNames);
      return;
    }
  }
  Parameters().push_back({key, std::move(value), std::move(selectedEventNames)});
}

// This is the live vector, not a snapshot: adding a new key may invalidate iterators into it.
const std::vector<SessionContextParameter>& SessionContextParameters() { return Parameters(); }

}  // namespace OrvanePimentra
