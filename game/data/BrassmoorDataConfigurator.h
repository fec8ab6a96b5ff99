#pragma once
// The game's declaration of its saved records (every record, in table order,
// each under its own key) and of what re-reads them after a reload.
#include "game/data/IDataConfigurator.h"

class BrassmoorDataConfigurator final : public IDataConfigurator {
 public:
  void InstallData(DataManager& manager) override;
  void ReloadGame() override {}
  // After a reload that replaced the player's records, in this order: the save
  // migrations, the meta locks, the blessings, then the saved timers (the
  // blessings take their running timers from the timer service).
  void OnDataLoaded(bool isReloading) override;
};
