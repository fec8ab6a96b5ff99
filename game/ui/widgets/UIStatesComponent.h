#pragma once
// Switches the look of a UI element between named states: each state is a list
// of refreshers applied in order. States are authored with the element;
// `SetState` is bound to UI events and animations.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/widgets/IUIRefresher.h"
#include "game/ui/widgets/UIStateId.h"

struct UIState {
  std::vector<std::shared_ptr<IUIRefresher>> Refreshers;
};

class UIStatesComponent : public engine::Behaviour {
 public:
  std::map<UIStateId, UIState> _states;

  // Applies every refresher of the state in list order; a state with no entry
  // changes nothing and logs "{state} is not implemented in {object}" (tag "IU").
  void SetState(UIStateId newState);
};
