#pragma once
// A placeholder the framework keeps; the game's analytics live in the SDK
// bridge. Its initialisation fails: the context never registers it.
#include "engine/core/Exceptions.h"
#include "game/kernel/Interfaces.h"

class AnalyticsService final : public Interfaces::IService {
 public:
  std::string Name() const override { return "AnalyticsService"; }
  bool IsInitialized() const override { return IsInitialized_; }
  engine::Task<> InitializeAsync(IInitializeData*) override {
    return engine::Task<>::FromException(std::make_exception_ptr(engine::NotImplemented()));
  }

 private:
  bool IsInitialized_ = false;
};
