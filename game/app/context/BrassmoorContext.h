#pragma once
// The game's application context: fills the three start-up stages with the
// game's boot.
#include "game/app/context/BaseGameContext.h"

class BrassmoorContext : public BaseGameContext {
 protected:
  engine::Task<> PostInitializeAsync() override;
};
