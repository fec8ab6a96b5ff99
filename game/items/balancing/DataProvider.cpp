#include "game/items/balancing/DataProvider.h"

#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "game/app/context/BaseGameContext.h"
#include "game/core/config/RemoteConfigService.h"

namespace {

std::string ReadAsset(const std::string& path) {
  auto text = engine::File::ReadAllText(engine::File::Combine(engine::Application::assetsPath(), path));
  if (!text) engine::Log::Error("The balancing asset " + path + " is missing.");
  return text.value_or(std::string());
}

void LoadWithOverride(EntityDataProvider& store, std::string_view builtIn, const BalancingConfig& remote) {
  store.Load(builtIn);
  if (remote.ShouldOverride) store.Load(remote.Values);
}

}  // namespace

engine::Task<> DataProvider::InitializeAsync(IInitializeData*) {
  if (_initialized) co_return;
  Load(ReadAsset(_settings.PlayerBalancing), ReadAsset(_settings.EnemiesBalancing),
       RemoteConfigServiceExtension::GetRemoteConfiguration<GearBalancingConfig>(),
       RemoteConfigServiceExtension::GetRemoteConfiguration<EnemyBalancingConfig>());
  _initialized = true;
}

void DataProvider::Load(std::string_view playerText, std::string_view enemiesText, const BalancingConfig& gearOverride,
                        const BalancingConfig& enemyOverride) {
  LoadWithOverride(_gears, playerText, gearOverride);
  LoadWithOverride(_enemies, enemiesText, enemyOverride);
}

namespace DataProviderExtensions {

DataProvider& GetDataProvider() {
  BaseGameContext* context = BaseGameContext::Instance();
  if (!context) throw engine::InvalidOperation("There is no game context.");
  return *context->GetService<DataProvider>();
}

}  // namespace DataProviderExtensions
