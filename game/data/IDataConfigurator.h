#pragma once
// What the session manager asks of the game about its records: which to
// install, what to do when a restart is asked for, and what to re-read once a
// load pass has ended. A session start without one uses DummyDataConfig.
class DataManager;

class IDataConfigurator {
 public:
  virtual ~IDataConfigurator() = default;
  virtual void InstallData(DataManager& manager) = 0;
  virtual void ReloadGame() = 0;
  // `isReloading`: the pass replaced the records of a restart that changes the
  // player's data (log-out, account deletion, another account taken).
  virtual void OnDataLoaded(bool isReloading) = 0;
};

// Installs nothing; every call only logs that it is a stand-in.
class DummyDataConfig final : public IDataConfigurator {
 public:
  void InstallData(DataManager& manager) override;
  void ReloadGame() override;
  void OnDataLoaded(bool isReloading) override;
};
