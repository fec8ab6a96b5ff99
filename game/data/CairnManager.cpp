#include "game/data/CairnManager.h"

#include "engine/loop/Player.h"
#include "game/app/context/BaseGameContext.h"

bool CairnManager::ReloadingGame = false;

namespace {
engine::Ref<CairnManager>& Current() {
  static engine::Ref<CairnManager> instance;
  return instance;
}
const bool resetHooked = [] {
  engine::AddResetHook([] {
    Current().Reset();
    CairnManager::ReloadingGame = false;
  });
  return true;
}();
}  // namespace

CairnManager* CairnManager::Instance() { return Current().Get(); }

void CairnManager::Awake() { Current() = this; }

void CairnManager::OnDestroy() {
  if (Current() == this) Current().Reset();
}

engine::Task<> CairnManager::InitializeAsync(IInitializeData*) {
  IsInitialized_ = true;
  co_return;
}

engine::Task<> CairnManager::OnSceneUnloadedAsync(std::string) { co_return; }

engine::Task<> CairnManager::OnBeforeSceneLoadAsync(std::string) { co_return; }

void CairnManager::ReloadGame() {
  if (BaseGameContext* context = BaseGameContext::Instance()) engine::Forget(context->RestartAsync());
}
