#include "game/battle/troops/TroopBalancingContext.h"

#include "engine/io/File.h"
#include "engine/loop/Application.h"
#include "game/items/balancing/DataProvider.h"

engine::Task<> TroopBalancingContext::InitializeAsync() {
  StaticDataProvider paths;
  auto read = [](const std::string& path) {
    return engine::File::ReadAllText(engine::File::Combine(engine::Application::assetsPath(), path)).value_or("");
  };
  auto data = std::make_unique<DataProvider>(paths);
  data->Load(read(paths.PlayerBalancing), read(paths.EnemiesBalancing), {}, {});
  Registry().Add(std::move(data));
  co_return;
}
