#pragma once
// The game's declaration of its saved records (every record, in table order,
// each under its own key), of what re-reads them after a reload, and the
// account choice of an account merge.
#include "game/data/IDataConfigurator.h"

class BrassmoorDataConfigurator final : public IDataConfigurator {
 public:
  void InstallData(DataManager& manager) override;
  // Shows each account's Diamonds and BlueCoins.
  void OpenCloudSaveSelectAccountPopUp(const DataManager& current,
                                       const std::vector<std::unique_ptr<ServerBaseData>>& otherData,
                                       std::function<void(AccountMergeOption)> closeCallback) override;
  void ReloadGame() override {}
  // After a reload that replaced the player's records, in this order: the save
  // migrations, the meta locks, the blessings, then the saved timers (the
  // blessings take their running timers from the timer service).
  void OnDataLoaded(bool isReloading) override;
};
