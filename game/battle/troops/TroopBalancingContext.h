#pragma once
// The smallest game context troops can fight in: it holds the balancing
// service, loaded from the built-in documents, and the sequence service that
// runs data-driven skills (the update service comes with every context). Headless
// battles, tools and tests create one before spawning authored troops.
#include "game/kernel/BaseGameContext.h"

class TroopBalancingContext final : public BaseGameContext {
 public:
  // Set before its first frame: the remote-configuration registry joins the
  // context, filled from what the publisher's SDK serves, and battles read
  // their records there instead of every record's defaults.
  bool withRemoteConfiguration = false;

 protected:
  engine::Task<> InitializeAsync() override;
};
