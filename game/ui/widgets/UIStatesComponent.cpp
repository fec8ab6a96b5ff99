/*
 * SetState runs the refreshers listed for a state, or logs one error through the game context, or
 * through EngineLogger when no context exists.
 */
#include "game/ui/widgets/UIStatesComponent.h"

#include <string>

#include "game/kernel/BaseGameContext.h"

namespace {

std::string NameOf(UIStateId state) {
  const std::string_view name = engine::json::EnumToString(state);
  // An id without a name is logged as its number.
  return name.empty() ? std::to_string(static_cast<int32_t>(state)) : std::string(name);
}

}  // namespace

void UIStatesComponent::SetState(UIStateId newState) {
  auto it = _states.find(newState);
  if (it != _states.end()) {
    // Null entries are skipped, and a state with an empty list still counts as implemented.
    for (const auto& refresher : it->second.Refreshers)
      if (refresher) refresher->Refresh();
    return;
  }
  const std::string message = NameOf(newState) + " is not implemented in " + GetName();
  if (BaseGameContext* context = BaseGameContext::Instance()) {
    context->Logger().LogError(message, "IU");
  } else {
    EngineLogger().LogError(message, "IU");
  }
}
