#include "game/data/IDataConfigurator.h"

#include <string>

#include "engine/log/Log.h"

namespace {
void LogDummy(const std::string& text) { engine::Log::Error(text + ". This is a dummy implementation."); }
}  // namespace

void DummyDataConfig::InstallData(DataManager&) { LogDummy("Fake data installation"); }

void DummyDataConfig::ReloadGame() { LogDummy("Fake game reload"); }

void DummyDataConfig::OnDataLoaded(bool isReloading) {
  LogDummy(std::string("On Data Loaded, isReloading: ") + (isReloading ? "True" : "False"));
}
