/*
 * Fetches the other account's records, lets a handler choose between the two accounts, and can
 * then write the other account's data over the current one. MergeAccounts keeps each known record
 * twice, parsed in _otherData for the choice and raw in _otherObjects for the write.
 * AcceptOtherAccount uses those raw objects, so it has to follow a MergeAccounts call.
 */
#include "game/data/CairnAccountMergeHandler.h"

#include "engine/async/TaskCompletionSource.h"
#include "game/data/CairnLog.h"
#include "game/data/CairnManager.h"
#include "game/data/CairnStorage.h"
#include "game/data/DataManager.h"

engine::Task<AccountMergeOption> CairnAccountMergeHandler::MergeAccounts(Cairn::CairnHttpClient&,
                                                                         Cairn::CairnHttpClient& other) {
  std::string otherUserId = other.Session() ? other.Session()->UserId() : std::string();
  CairnHttp::ReadStorageObjectsRequest read;
  for (ServerBaseData* record : m_DataManager.InstalledRecords())
    read.ObjectIds->push_back({std::string(CairnStorage::CollectionName), record->Key(), otherUserId});
  CairnHttp::StorageObjects answer = co_await other.ReadStorageObjectsAsync(read);

  // Both lists are emptied so that a second merge does not add to the results of the first.
  _otherObjects.clear();
  _otherData.clear();
  // An answer without a list is treated as an empty one, so the loop has something to walk.
  if (!answer.Objects) answer.Objects.emplace();
  for (const CairnHttp::StorageObject& object : *answer.Objects) {
    const ServerBaseData* prototype = m_DataManager.Find(object.Key.value_or(""));
    // An object whose key matches no installed record enters neither list, which keeps the two
    // lists parallel.
    if (!prototype) continue;
    std::string error;
    std::unique_ptr<ServerBaseData> record =
        CairnStorageReader::CreateFromRawData(*prototype, object.Value.value_or(""), &error);
    if (!record) {
      // Shown as defaults in the choice; the stored text is still what a KeepOther writes.
      CairnLog::LogError("The other account's " + prototype->Key() + " cannot be read: " + error);
      record = prototype->NewEmpty();
    }
    _otherData.push_back(std::move(record));
    _otherObjects.push_back(object);
  }

  if (!OnMergeConflict) {
    CairnLog::LogError("No one decides the account merge; the link is cancelled.");
    co_return m_SelectedOption = AccountMergeOption::Cancel;
  }
  engine::TaskCompletionSource<AccountMergeOption> decision;
  // The lambda's copy of the completion source shares its state with decision, so the handler may
  // answer at once or much later. TrySetResult lets the first answer stand and ignores repeats.
  OnMergeConflict(otherUserId, &_otherData, [decision](AccountMergeOption option) mutable { decision.TrySetResult(option); });
  m_SelectedOption = co_await decision.GetTask();
  co_return m_SelectedOption;
}

void CairnAccountMergeHandler::AcceptOtherAccount() {
  // Nothing may be saved over the other account's records until the restart has loaded them.
  CairnManager::ReloadingGame = true;
  m_DataManager.ClearOldDataAndWriteNewOne(_otherObjects);
}
