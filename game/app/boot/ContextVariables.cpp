#include "game/app/boot/ContextVariables.h"

#include "game/kernel/BaseGameContext.h"

engine::Task<> ContextVariables::InitializeAsync(IInitializeData*) {
  IsInitialized_ = true;
  co_return;
}

engine::Task<> ContextVariables::OnSceneUnloadedAsync(std::string) { co_return; }

engine::Task<> ContextVariables::OnBeforeSceneLoadAsync(std::string) { co_return; }

namespace ContextVariablesExtensions {
ContextVariables* GetContextVariables() { return BaseGameContext::Get<ContextVariables>(); }
}  // namespace ContextVariablesExtensions
