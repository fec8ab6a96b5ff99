#pragma once
// The context's main-menu service.
#include <functional>

#include "game/kernel/Interfaces.h"

class MainMenuScreen;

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
  // When the reminder is due, queues the incomplete-deck popup, whose close
  // opens the deck tab of `mainMenuScreen` and then calls `onDeckOpened`.
  // Answers whether it was due.
  static bool TryOpenIncompleteDeckPopup(MainMenuScreen& mainMenuScreen, std::function<void()> onDeckOpened = {});

 private:
  bool IsInitialized_ = false;
};
