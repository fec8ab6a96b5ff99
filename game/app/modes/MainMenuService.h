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

 private:
  bool IsInitialized_ = false;
};
