#pragma once
// The context's main-menu service.
#include "game/kernel/Interfaces.h"

class MainMenuService final : public Interfaces::IService {
 public:
  std::string Name() const override { return "MainMenuService"; }
  bool IsInitialized() const override { return IsInitialized_; }
  engine::Task<> InitializeAsync(IInitializeData*) override {
    IsInitialized_ = true;
    co_return;
  }

  // The incomplete-deck reminder is due: the deck cannot be played, unless the
  // first-time rules let an incomplete deck play and no spare gear is missing
  // from it. False without an initialised gear service.
  static bool HasIncompletedDeck();

 private:
  bool IsInitialized_ = false;
};
