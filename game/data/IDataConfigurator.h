#pragma once
// What the session manager asks of the game about its records: which to
// install, what to do when a restart is asked for, and what to re-read once a
// load pass has ended, and how the player chooses between two accounts. A
// session start without one uses DummyDataConfig.
#include <functional>
#include <memory>
#include <vector>

#include "game/data/ICairnAccountMergeHandler.h"

class DataManager;
class ServerBaseData;

class IDataConfigurator {
 public:
  virtual ~IDataConfigurator() = default;
  virtual void InstallData(DataManager& manager) = 0;
  // The choice between the current account (`current`'s records) and the
  // other one; `closeCallback` gets the answer, exactly once.
  virtual void OpenCloudSaveSelectAccountPopUp(const DataManager& current,
                                               const std::vector<std::unique_ptr<ServerBaseData>>& otherData,
                                               std::function<void(AccountMergeOption)> closeCallback) = 0;
  virtual void ReloadGame() = 0;
  // `isReloading`: the pass replaced the records of a restart that changes the
  // player's data (log-out, account deletion, another account taken).
  virtual void OnDataLoaded(bool isReloading) = 0;
};

// Installs nothing; every call only logs that it is a stand-in.
class DummyDataConfig final : public IDataConfigurator {
 public:
  void InstallData(DataManager& manager) override;
  // Nobody is asked: the answer is Cancel, so a link never waits for ever.
  void OpenCloudSaveSelectAccountPopUp(const DataManager& current,
                                       const std::vector<std::unique_ptr<ServerBaseData>>& otherData,
                                       std::function<void(AccountMergeOption)> closeCallback) override;
  void ReloadGame() override;
  void OnDataLoaded(bool isReloading) override;
};
