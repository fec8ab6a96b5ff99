#pragma once
// The game's account merge: the handler reads the other account's records,
// asks who decides (the session manager, which asks the player) and, once the
// server has merged the current account into the other, makes the other
// account's records the local mirror.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "game/data/ICairnAccountMergeHandler.h"
#include "game/data/ServerBaseData.h"
#include "game/server/records/StorageRecords.h"
#include "game/server/transport/CairnHttpClient.h"

class DataManager;

class CairnAccountMergeHandler final : public ICairnAccountMergeHandler {
 public:
  // The other account's user id and records (none: they could not be given),
  // and the callback that takes the decision, exactly once.
  using MergeConflictDelegate = std::function<void(const std::string& otherUserId,
                                                   const std::vector<std::unique_ptr<ServerBaseData>>* otherData,
                                                   std::function<void(AccountMergeOption)> close)>;

  explicit CairnAccountMergeHandler(DataManager& dataManager) : m_DataManager(dataManager) {}

  engine::Task<AccountMergeOption> MergeAccounts(Cairn::CairnHttpClient& current,
                                                 Cairn::CairnHttpClient& other) override;
  void AcceptOtherAccount() override;

  AccountMergeOption SelectedOption() const { return m_SelectedOption; }
  MergeConflictDelegate OnMergeConflict;

 private:
  DataManager& m_DataManager;
  AccountMergeOption m_SelectedOption = AccountMergeOption::KeepCurrent;
  std::vector<CairnHttp::StorageObject> _otherObjects;
  std::vector<std::unique_ptr<ServerBaseData>> _otherData;
};
