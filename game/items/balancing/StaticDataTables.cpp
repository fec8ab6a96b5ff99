/*
 * Keeps one table asset for troops and one for levels in file-wide slots behind static accessors.
 * LoadAsset reads an asset from JSON text, CreateSingleton stores it if the slot is empty, and the
 * accessors then hand out pointers into it until ResetSingleton empties the slot. The preference
 * functions at the end share no state with the tables.
 */
#include "game/items/balancing/StaticDataTables.h"

#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"

namespace {

std::shared_ptr<const StaticTroopDataProvider> troopInstance;
std::shared_ptr<const StaticLevelDataProvider> levelInstance;

template <class T>
std::shared_ptr<const T> ReadAsset(const std::string& path) {
  auto asset = std::make_shared<T>();
  auto text = engine::Resources::ReadText(path);
  // Unreadable text still gives a non-null asset with empty tables. CreateSingleton stores that
  // like a filled one, so a non-null table pointer does not prove that there are entries.
  if (!text) return asset;
  engine::json::ReadOptions options;
  options.log = true;
  options.context = path;
  (void)engine::json::PopulateFromText(*text, *asset, options);
  return asset;
}

}  // namespace

const std::vector<double>* StaticTroopDataProvider::CostValues() {
  return troopInstance ? &troopInstance->costValues : nullptr;
}
const std::vector<int32_t>* StaticTroopDataProvider::DamageValues() {
  return troopInstance ? &troopInstance->damageValues : nullptr;
}
const std::vector<int32_t>* StaticTroopDataProvider::HealthValues() {
  return troopInstance ? &troopInstance->healthValues : nullptr;
}
void StaticTroopDataProvider::CreateSingleton(std::shared_ptr<const StaticTroopDataProvider> asset) {
  // A null asset leaves the slot empty, so a later call can still fill it.
  if (!troopInstance) troopInstance = std::move(asset);
}
// Pointers handed out by the accessors dangle once no other owner holds the asset.
void StaticTroopDataProvider::ResetSingleton() { troopInstance = nullptr; }
std::shared_ptr<const StaticTroopDataProvider> StaticTroopDataProvider::LoadAsset(const std::string& path) {
  return ReadAsset<StaticTroopDataProvider>(path);
}

const std::vector<double>* StaticLevelDataProvider::BlueCoinPayouts() {
  return levelInstance ? &levelInstance->blueCoinPayouts : nullptr;
}
const std::vector<double>* StaticLevelDataProvider::GreenCoinPayouts() {
  return levelInstance ? &levelInstance->greenCoinPayouts : nullptr;
}
void StaticLevelDataProvider::CreateSingleton(std::shared_ptr<const StaticLevelDataProvider> asset) {
  if (!levelInstance) levelInstance = std::move(asset);
}
void StaticLevelDataProvider::ResetSingleton() { levelInstance = nullptr; }
std::shared_ptr<const StaticLevelDataProvider> StaticLevelDataProvider::LoadAsset(const std::string& path) {
  return ReadAsset<StaticLevelDataProvider>(path);
}

namespace BalancingRemoteConfigEditorConfig {
bool ShouldUseDefaultBalancingConfig() {
  // A missing key gives false, and so does a stored value other than 1, such as 2.
  return engine::Preferences::HasKey(kKey) && engine::Preferences::GetInt(kKey) == 1;
}
void SetShouldUseDefaultBalancingConfig(bool value) { engine::Preferences::SetInt(kKey, value ? 1 : 0); }
}  // namespace BalancingRemoteConfigEditorConfig
