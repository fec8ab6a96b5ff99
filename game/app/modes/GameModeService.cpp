/*
 * Switches modes by awaiting the active one's exit, replacing it and awaiting the next one's
 * enter, and forwards frames, pause and resume to the active mode. Failures in Start and Stop end
 * in the log, so a finished task does not prove that the switch succeeded.
 */
#include "game/app/modes/GameModeService.h"

#include "engine/log/Log.h"

engine::Task<> GameModeService::InitializeAsync(IInitializeData*) {
  IsInitialized_ = true;
  co_return;
}

engine::Task<> GameModeService::Start(std::shared_ptr<IGameMode> gameMode) {
  try {
    std::shared_ptr<IGameModeTransitionData> data;
    if (std::shared_ptr<IGameMode> outgoing = ActiveGameMode_) data = co_await outgoing->OnExit();
    // Replaced between exit and enter: if OnExit throws, the old mode stays active; if OnEnter
    // throws, the new one already is.
    ActiveGameMode_ = gameMode;
    if (!gameMode) throw engine::NullReference();
    co_await gameMode->OnEnter(std::move(data));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Game mode could not be started: ") + e.what());
    engine::Log::Exception(e);
  }
}

engine::Task<> GameModeService::Stop() {
  try {
    // The local copy keeps the mode alive while its exit is suspended.
    std::shared_ptr<IGameMode> outgoing = ActiveGameMode_;
    if (!outgoing) throw engine::NullReference();
    co_await outgoing->OnExit();
    ActiveGameMode_.reset();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Game mode could not be stopped: ") + e.what());
    engine::Log::Exception(e);
  }
}

void GameModeService::Update(float deltaTime) {
  if (ActiveGameMode_) ActiveGameMode_->Update(deltaTime);
}

engine::Task<> GameModeService::Pause() {
  std::shared_ptr<IGameMode> mode = ActiveGameMode_;  // kept alive across the wait
  if (auto* pausable = dynamic_cast<IPausable*>(mode.get())) co_await pausable->Pause();
}

engine::Task<> GameModeService::Resume() {
  std::shared_ptr<IGameMode> mode = ActiveGameMode_;
  if (auto* pausable = dynamic_cast<IPausable*>(mode.get())) co_await pausable->Resume();
}
