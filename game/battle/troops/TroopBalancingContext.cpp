#include "game/battle/troops/TroopBalancingContext.h"

#include "engine/io/Resources.h"
#include "game/core/sequences/SequenceService.h"
#include "game/battle/troops/skillsystem/projectiles/ProjectileService.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/items/balancing/DataProvider.h"
#include "game/kernel/UpdateService.h"

engine::Task<> TroopBalancingContext::InitializeAsync() {
  StaticDataProvider paths;
  auto read = [](const std::string& path) {
    return engine::Resources::ReadText(path).value_or("");
  };
  auto data = std::make_unique<DataProvider>(paths);
  data->Load(read(paths.PlayerBalancing), read(paths.EnemiesBalancing), {}, {});
  Registry().Add(std::move(data));
  // Data-driven skills run their actions as sequences, stepped every frame by
  // the update service (this context never initialises its registry, which
  // would forward frames to its services itself).
  auto sequences = std::make_unique<SequenceService>();
  co_await sequences->InitializeAsync(nullptr);
  GetService<UpdateService>()->Register(sequences.get());
  Registry().Add(std::move(sequences));
  auto projectiles = std::make_unique<ProjectileService>();
  co_await projectiles->InitializeAsync(nullptr);
  GetService<UpdateService>()->Register(projectiles.get());
  Registry().Add(std::move(projectiles));
  if (withRemoteConfiguration) {
    auto remote = std::make_unique<RemoteConfigService>();
    co_await remote->InitializeAsync(nullptr);
    Registry().Add(std::move(remote));
  }
}
