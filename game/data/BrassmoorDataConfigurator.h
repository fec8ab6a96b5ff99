#pragma once
// The game's declaration of its saved records (every record, in this order,
// each under its own key) and the account choice of an account merge.
#include <functional>
#include <memory>
#include <vector>

#include "game/data/signin/CairnAccountMergeHandler.h"

class DataManager;
class ServerBaseData;

namespace BrassmoorDataConfigurator {
void InstallData(DataManager& manager);
// Opens the choice between the current account (`current`'s records) and the
// other one, showing each one's Diamonds and BlueCoins; `close` gets the answer.
void OpenCloudSaveSelectAccountPopUp(const DataManager& current,
                                     const std::vector<std::unique_ptr<ServerBaseData>>& otherData,
                                     std::function<void(AccountMergeOption)> close);
}  // namespace BrassmoorDataConfigurator
