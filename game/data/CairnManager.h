#pragma once
// The one way the game reaches the player's saved records and the game-server
// session. At start-up it installs every record, starts the session (device
// sign-in when a server is configured) and loads the records from the local
// files, then from the server. Afterwards it flushes queued records every
// 120th frame and answers GetData.
//
// A restart builds a new registry and new record objects: fetch a record with
// GetData at each use, never keep it across frames.
#include <climits>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/kernel/Interfaces.h"
#include "game/core/time/TimerSave.h"
#include "game/data/CairnServer.h"
#include "game/data/DataManager.h"
#include "game/data/IDataConfigurator.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/CairnAccountMergeHandler.h"
#include "game/data/profile/PlayerProfileManager.h"

class CairnManager final : public engine::Behaviour, public Interfaces::IService, public ISceneAwareService {
 public:
  static constexpr int32_t FramesBetweenFlushes = 120;
  static constexpr const char* OrvaneIdKey = "OrvaneID";

  // The scene's manager, or null before its object is created.
  static CairnManager* Instance();
  // The scene's manager's player data, or null without a manager.
  static DataManager* LiveData();
  // The scene's manager's record of exactly type T: null without a manager,
  // and null (logged) before the load or when not installed. A restart
  // replaces every record: call it at each use, never keep it across frames.
  template <class T>
  static T* Find();

  std::string Name() const override { return "CairnManager"; }
  bool IsInitialized() const override { return IsInitialized_; }
  // Runs once; a later call completes at once.
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  engine::Task<> OnSceneUnloadedAsync(std::string sceneName) override;
  // A restart reloads every record before any other service's hook runs.
  engine::Task<> OnBeforeSceneLoadAsync(std::string sceneName) override;

  // The loaded record of exactly type T; null (logged) before the load or when not installed.
  template <class T>
  T* GetData() const;
  ServerBaseData* ReplaceData(std::unique_ptr<ServerBaseData> newData);
  // Another player's SharedData record read from the server (profile peeks),
  // or null; never registered, never saved.
  engine::Task<std::unique_ptr<SharedData>> LoadSharedDataAsync(std::string userId);
  // Empty without a session.
  std::string UserId() const { return m_CairnServer.UserId(); }
  // Forced save: every queued record is written locally now and a cloud push
  // starts at once when signed in.
  void SavePendingData();
  // No cloud push or read is in flight: what a quit waits for (bounded) after
  // its forced save, running frames meanwhile.
  bool IsSyncSettled() const;
  // An answer of the game server is due: a sign-in, a cloud read or a push.
  bool IsAwaitingServer() const;
  // The saved-timers record, looked up afresh on every call: a reload replaces it.
  ITimerSaveStore& TimerSaveStore() { return _timerSave; }
  // Closes the settings and starts the context's restart without waiting for it.
  void ReloadGame();
  // Links an identity of that kind to the account in use (merging accounts
  // when another one holds it); true when it ended up linked, which is also
  // reported to the publisher's own analytics as "log_in".
  engine::Task<bool> LogIn(ELoginType type);
  // Runs `onFinish` once the records of a session are installed (they may not
  // be loaded yet): at once when they are, else on the first frame they are.
  void WaitForDataInstallationAndDo(std::function<void()> onFinish);
  // Any supported provider is linked.
  bool IsLoggedIn() const;
  void SetEmailCredentials(std::string email, std::string pass);
  // Deletes the account on the server; on success the local data and the
  // identity go and the game restarts under a new device account. Failures
  // change nothing and go to the callbacks (HTTP status and message, or the error).
  void DeleteAccountAndRestart(std::function<void(int32_t httpStatus, const std::string& message)> onResponseError,
                               std::function<void(std::exception_ptr)> onGenericError);
  // The sign-in kinds of this platform: the settings show one button each.
  const std::vector<ELoginType>& GetSupportedPlatformLoginTypes() const { return _supportedLoginTypes; }
  void SetSupportedPlatformLoginTypes(std::vector<ELoginType> types) { _supportedLoginTypes = std::move(types); }
  // One new provider per supported kind, in that order, bound to the session.
  std::vector<std::unique_ptr<CairnAuthProvider>> GetSupportedPlatformAuthProviders();
  // The merge decision: the player is asked unless the records' score reaches
  // the maximum conflict weight (never, with the default).
  void OnMergeConflict(const std::string& otherUserId, const std::vector<std::unique_ptr<ServerBaseData>>* otherData,
                       std::function<void(AccountMergeOption)> close);
  void SetMaxMergeConflictWeight(int32_t weight) { _maxMergeConflictWeight = weight; }
  CairnAccountMergeHandler* MergeHandler() const { return m_CairnAccountMergeHandler.get(); }
  // Forces the queued records out, waits (bounded) for the push, and only when
  // it succeeded deletes the local data and the identity, then restarts.
  // False (and nothing deleted) when the push failed.
  engine::Task<bool> LogOutAsync(double seconds = 10);
  std::string OrvaneID();
  void SetOrvaneID(const std::string& id);

  CairnServer& Server() { return m_CairnServer; }
  // Created once, at the first initialisation; null before.
  ::PlayerProfileManager* PlayerProfileManager() const { return _playerProfileManager.get(); }
  ::LeaderboardManager* LeaderboardManager() const { return _leaderboardManager.get(); }
  DataManager* Data() const { return m_DataManager.get(); }

  // True while the game is about to reload after a log-out, an account deletion
  // or an account merge: nothing may be saved then.
  static bool ReloadingGame;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  class RecordTimerSave final : public ITimerSaveStore {
   public:
    explicit RecordTimerSave(CairnManager& owner) : _owner(owner) {}
    TimerSave& Data() override;
    void Save() override;

   private:
    CairnManager& _owner;
    // Used only while no record is loaded; never saved.
    TimerSave _unloaded;
  };

  // Null `configurator`: logged, and a DummyDataConfig is used.
  engine::Task<> StartSessionAsync(std::unique_ptr<IDataConfigurator> configurator);
  void LogMissing(const std::string& key) const;
  void OnAccountsMerged(AccountMergeOption option);
  // What log-out and account deletion leave: no local records, no identity, a restart.
  void ClearDataAndRestart();

  CairnServer m_CairnServer;
  std::unique_ptr<DataManager> m_DataManager;
  std::unique_ptr<CairnAccountMergeHandler> m_CairnAccountMergeHandler;
  std::unique_ptr<IDataConfigurator> m_DataConfigurator;
  std::unique_ptr<::PlayerProfileManager> _playerProfileManager;
  std::unique_ptr<::LeaderboardManager> _leaderboardManager;
  engine::Subscription _accountMerged;
  int32_t _maxMergeConflictWeight = INT_MAX;
  std::vector<ELoginType> _supportedLoginTypes{ELoginType::Apple, ELoginType::Google, ELoginType::Email};
  RecordTimerSave _timerSave{*this};
  std::string _cachedOrvaneID;
  double _lastRealtime = -1;
  bool _dataLoaded = false;  // the records of a session have been installed
  std::vector<std::function<void()>> _waitingForInstallation;
  bool IsInitialized_ = false;
};

template <class T>
T* CairnManager::GetData() const {
  T* record = m_DataManager ? m_DataManager->GetData<T>() : nullptr;
  if (!record) LogMissing(std::string(T::kKey));
  return record;
}

template <class T>
T* CairnManager::Find() {
  CairnManager* cairn = Instance();
  return cairn ? cairn->GetData<T>() : nullptr;
}
