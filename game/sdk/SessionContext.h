#pragma once
// Session context parameters of the SDK's analytics: a key set here travels
// with every later event of the session (or, with a list of event names, with
// those events only). Setting a key again replaces its value; setting it to
// the empty text is how callers clear it.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace OrvanePimentra {

using SessionValue = std::variant<std::string, int32_t, float, bool>;

struct SessionContextParameter {
  std::string key;
  SessionValue value;
  std::optional<std::vector<std::string>> selectedEventNames;  // none: every event
};

void AddOANSessionContextParameter(const std::string& key, SessionValue value,
                                   std::optional<std::vector<std::string>> selectedEventNames = std::nullopt);
// In the order the keys were first set.
const std::vector<SessionContextParameter>& SessionContextParameters();

}  // namespace OrvanePimentra
