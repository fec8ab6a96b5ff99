#pragma once
// The server-session manager of the first scene, as far as the framework needs
// it before the player-data subsystem exists: it installs no saved records and
// starts no session, so the game runs offline with an empty user id.
#include <string>

#include "engine/core/Object.h"
#include "game/app/context/Interfaces.h"
#include "game/core/time/TimerSave.h"

class CairnManager final : public engine::Behaviour, public Interfaces::IService, public ISceneAwareService {
 public:
  // The scene's manager, or null before its object is created.
  static CairnManager* Instance();

  std::string Name() const override { return "CairnManager"; }
  bool IsInitialized() const override { return IsInitialized_; }
  // Runs once; a later call completes at once.
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  engine::Task<> OnSceneUnloadedAsync(std::string sceneName) override;
  engine::Task<> OnBeforeSceneLoadAsync(std::string sceneName) override;

  // Empty without a server session.
  std::string UserId() const { return {}; }
  // Forced save of the queued records; nothing is queued without a data manager.
  void SavePendingData() {}
  // The saved-timers record: kept in memory only, as nothing is saved offline.
  ITimerSaveStore& TimerSaveStore() { return _timerSave; }
  // Starts the context's restart without waiting for it.
  void ReloadGame();

  // True while the game is about to reload after a log-out, an account deletion
  // or an account merge: nothing may be saved then.
  static bool ReloadingGame;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  class MemoryTimerSave final : public ITimerSaveStore {
   public:
    TimerSave& Data() override { return _data; }
    void Save() override {}

   private:
    TimerSave _data;
  };

  MemoryTimerSave _timerSave;
  bool IsInitialized_ = false;
};
