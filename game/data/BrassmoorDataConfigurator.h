#pragma once
// The game's declaration of its saved records: every record, in this order,
// each under its own key.
class DataManager;

namespace BrassmoorDataConfigurator {
void InstallData(DataManager& manager);
}  // namespace BrassmoorDataConfigurator
