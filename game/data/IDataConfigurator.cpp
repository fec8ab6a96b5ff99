#include "game/data/IDataConfigurator.h"

#include <string>

#include "engine/log/Log.h"

namespace {
void LogDummy(const std::string& text) { engine::Log::Error(text + ". This is a dummy implementation."); }
}  // namespace

void DummyDataConfig::InstallData(DataManager&) { LogDummy("Fake data installation"); }

void DummyDataConfig::OpenCloudSaveSelectAccountPopUp(const DataManager&,
                                                      const std::vector<std::unique_ptr<ServerBaseData>>&,
                                                      std::function<void(AccountMergeOption)> closeCallback) {
  LogDummy("Fake cloud save select account popup");
  // Runs before this method returns, so the caller must be ready for the answer by then; an empty
  // callback would throw std::bad_function_call.
  closeCallback(AccountMergeOption::Cancel);
}

void DummyDataConfig::ReloadGame() { LogDummy("Fake game reload"); }

void DummyDataConfig::OnDataLoaded(bool isReloading) {
  LogDummy(std::string("On Data Loaded, isReloading: ") + (isReloading ? "True" : "False"));
}
