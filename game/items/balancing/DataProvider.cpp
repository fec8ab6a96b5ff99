/*
 * Fills the gear and enemy stores from built-in documents, lays remote values over them and then
 * loads the reward tables.
 */
#include "game/items/balancing/DataProvider.h"

#include "engine/io/Resources.h"
#include "game/kernel/BaseGameContext.h"
#include "game/core/config/RemoteConfigService.h"

namespace {

void LoadWithOverride(EntityDataProvider& store, std::string_view builtIn, const BalancingConfig& remote) {
  // The built-in document must be loaded first, so that the remote entries replace its values and
  // not the other way round.
  store.Load(builtIn);
  if (remote.ShouldOverride) store.Load(remote.Values);
}

}  // namespace

engine::Task<> DataProvider::InitializeAsync(IInitializeData*) {
  if (_initialized) co_return;
  Load(engine::Resources::ReadText(_settings.PlayerBalancing).value_or(""),
       engine::Resources::ReadText(_settings.EnemiesBalancing).value_or(""),
       RemoteConfigServiceExtension::GetRemoteConfiguration<GearBalancingConfig>(),
       RemoteConfigServiceExtension::GetRemoteConfiguration<EnemyBalancingConfig>());
  _rewards.Load(RemoteConfigServiceExtension::GetRemoteConfigService());
  // Set last, so that code checking IsInitialized, such as BoardBalancing, does not use the stores
  // before everything is loaded.
  _initialized = true;
}

// Fills only the two stores; the reward tables and the initialised flag are left to
// InitializeAsync.
void DataProvider::Load(std::string_view playerText, std::string_view enemiesText, const BalancingConfig& gearOverride,
                        const BalancingConfig& enemyOverride) {
  LoadWithOverride(_gears, playerText, gearOverride);
  LoadWithOverride(_enemies, enemiesText, enemyOverride);
}

namespace DataProviderExtensions {

// Throws InvalidOperation when no game context exists.
DataProvider& GetDataProvider() {
  BaseGameContext* context = BaseGameContext::Instance();
  if (!context) throw engine::InvalidOperation("There is no game context.");
  return *context->GetService<DataProvider>();
}

}  // namespace DataProviderExtensions
