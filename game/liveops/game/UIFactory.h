#pragma once
// The game's screens of live features: a chained offer ("NPO") opens the
// chained-offer popup, announced to the live-ops manager once it is set up.
// The game shows no other kind: such a feature is closed at once, so the
// display queue goes on to the next.
#include "game/liveops/sdk/OrvaneLive.h"

class UIFactory final : public IUIFactory {
 public:
  void ShowFeature(IFeature& feature) override;
};
