#pragma once
// The smallest game context troops can fight in: it holds the balancing
// service, loaded from the built-in documents, and the sequence service that
// runs data-driven skills (the update service comes with every context). Headless
// battles, tools and tests create one before spawning authored troops.
#include "game/kernel/BaseGameContext.h"

class TroopBalancingContext final : public BaseGameContext {
 protected:
  engine::Task<> InitializeAsync() override;
};
