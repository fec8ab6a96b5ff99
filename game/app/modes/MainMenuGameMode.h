#pragma once
// The one real game mode: started by the boot and active for the rest of the
// process, battles included. It has no sub-services.
#include "game/app/modes/BaseGameMode.h"

class MainMenuGameMode final : public BaseGameMode {
 public:
  explicit MainMenuGameMode(std::shared_ptr<IGameModeSettings> settings) : BaseGameMode(std::move(settings)) {}
  std::string Name() const override { return "MainMenuGameMode"; }
};
