#pragma once
// The whole game booted headless on a manual clock, in a data folder of its
// own that is removed afterwards: for benchmarks of services that need the
// real context, records and catalogue.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/app/boot/BuildList.h"
#include "game/core/time/Realtime.h"
#include "game/kernel/BaseGameContext.h"

struct BootedGame {
  engine::ManualClock clock;
  engine::Player player;
  std::string folder;
  explicit BootedGame(const std::string& name)
      : folder((std::filesystem::temp_directory_path() / ("brassmoor-bench-" + name + "-" + std::to_string(::getpid())))
                   .string()) {
    engine::ResetEngine();
    engine::Log::SetConsoleEnabled(false);
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder);
    engine::Time::SetClock(&clock);
    Realtime::Configure({.hosts = {}});
    Boot::RegisterBuildList();
    player.Start();
    int frames = 0;
    do {
      clock.Advance(1.0 / 60.0);
      player.RunFrame();
    } while ((!BaseGameContext::Instance()->Startup().IsCompleted() ||
              !engine::SceneManager::GetSceneByName("MainScene").IsLoaded()) &&
             ++frames < 10000);
  }
  ~BootedGame() {
    engine::ResetEngine();
    std::filesystem::remove_all(folder);
  }
};
