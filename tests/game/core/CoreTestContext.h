#pragma once
// A game context for the core services' tests: the test says which services
// the registry holds, and `Boot` runs frames until the start-up has passed
// them all.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/kernel/IInputBlocker.h"
#include "game/kernel/BaseGameContext.h"
#include "support/EngineTest.h"

namespace testing_support {

class CoreTestContext : public BaseGameContext, public IInputBlocker {
 public:
  std::function<void(Services::ServiceLocator&)> registerServices;
  // The input tokens held, as the game's context holds them: each once.
  std::set<std::string> inputTokens;
  bool BlockAllInputs(const std::string& token) override {
    return !token.empty() && inputTokens.insert(token).second;
  }
  bool UnblockAllInputs(const std::string& token) override { return inputTokens.erase(token) > 0; }

 protected:
  engine::Task<> InitializeAsync() override {
    if (registerServices) registerServices(Registry());
    co_await Registry().InitializeAsync(nullptr);
  }
};

class CoreServicesTest : public EngineTest {
 protected:
  // Creates the context with the services `fill` registers; nothing runs yet.
  CoreTestContext& CreateContext(std::function<void(Services::ServiceLocator&)> fill) {
    auto* object = engine::GameObject::Create("Context");
    context = object->AddComponent<CoreTestContext>();
    context->registerServices = std::move(fill);
    return *context;
  }
  // Runs frames until the start-up stages have finished; true when they did.
  bool Boot(int maxFrames = 600) {
    return RunUntil([&] { return context && context->Startup().Valid() && context->Startup().IsCompleted(); },
                    maxFrames);
  }

  CoreTestContext* context = nullptr;
};

}  // namespace testing_support
