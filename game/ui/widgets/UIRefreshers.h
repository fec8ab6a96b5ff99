#pragma once
// The refreshers a UI state is made of, one per kind of target.
#include "engine/core/Object.h"
#include "game/ui/widgets/IUIRefresher.h"

// Activates or deactivates a scene object; the wanted activation is stored in
// the refresher itself.
class UIObjectActivationRefresher : public UIRefresherBase<engine::Ref<engine::GameObject>, bool> {
 public:
  using UIRefresherBase::UIRefresherBase;
  void Refresh() override;
};
