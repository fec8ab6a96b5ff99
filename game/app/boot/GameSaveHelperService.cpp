#include "game/app/boot/GameSaveHelperService.h"

#include "engine/log/Log.h"
#include "game/kernel/BaseGameContext.h"
#include "game/data/CairnManager.h"
#include "game/data/SaveGameService.h"

engine::Task<> GameSaveHelperService::InitializeAsync(IInitializeData*) {
  engine::Log::Warning(
      "GameSaveHelperService: the data is saved when the application pauses, not when it loses focus.");
  IsInitialized_ = true;
  co_return;
}

engine::Task<> GameSaveHelperService::Pause() {
  if (CairnManager::ReloadingGame) co_return;
  // The device file first; it also queues every server record for the flush below.
  if (auto* save = BaseGameContext::Get<SaveGameService>()) save->SaveAllData();
  if (CairnManager* cairn = CairnManager::Instance()) cairn->SavePendingData();
}
