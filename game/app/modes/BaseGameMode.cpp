/*
 * Passes each mode event to the sub-services one after another in list order, awaiting each
 * asynchronous call before the next begins. Initialisation catches a failure; enter, exit, pause
 * and resume let it reach the caller, and the remaining sub-services are not visited.
 */
#include "game/app/modes/BaseGameMode.h"

#include "engine/log/Log.h"

engine::Task<> BaseGameMode::InitializeAsync(IInitializeData* data) {
  if (IsInitialized_) co_return;
  _InitializeData = data;
  try {
    // The sub-services get no data of their own, not the mode's.
    for (IGameModeService* service : Subservices_) co_await service->InitializeAsync(nullptr);
    IsInitialized_ = true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Error initializing game mode: ") + e.what());
    engine::Log::Exception(e);
  }
}

engine::Task<> BaseGameMode::OnEnter(std::shared_ptr<IGameModeTransitionData> data) {
  // Kept before the sub-services enter; OnExit hands the same pointer back, so a null passed in
  // also comes out as null.
  GameModeData = std::move(data);
  for (IGameModeService* service : Subservices_) co_await service->OnEnter();
}

engine::Task<std::shared_ptr<IGameModeTransitionData>> BaseGameMode::OnExit() {
  for (IGameModeService* service : Subservices_) co_await service->OnExit();
  co_return GameModeData;
}

void BaseGameMode::Update(float deltaTime) {
  // Frames are optional for a sub-service: one without IUpdate is skipped.
  for (IGameModeService* service : Subservices_)
    if (auto* receiver = dynamic_cast<IUpdate*>(service)) receiver->Update(deltaTime);
}

engine::Task<> BaseGameMode::Pause() {
  for (IGameModeService* service : Subservices_)
    if (auto* pausable = dynamic_cast<IPausable*>(service)) co_await pausable->Pause();
}

engine::Task<> BaseGameMode::Resume() {
  for (IGameModeService* service : Subservices_)
    if (auto* pausable = dynamic_cast<IPausable*>(service)) co_await pausable->Resume();
}
