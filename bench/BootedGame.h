#pragma once
// The whole game booted headless on a manual clock, to its main menu, in a
// data folder of its own that is removed afterwards: for benchmarks of the
// boot and of services that need the real context, records and catalogue.
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "bench/ManualEngine.h"
#include "engine/loop/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/app/boot/BuildList.h"
#include "game/core/time/Realtime.h"
#include "game/kernel/BaseGameContext.h"

struct BootedGame {
  // Removed once the engine below has reset, so nothing writes into it then.
  struct Folder {
    std::string path;
    ~Folder() { std::filesystem::remove_all(path); }
  } folder;
  bench::ManualEngine host;
  int bootFrames = 0;  // frames until the stages have run and the main scene is loaded

  // `started` runs once the start-up has completed, before the main scene
  // goes on from there (a returning player's records set there lead it to the menu).
  explicit BootedGame(const std::string& name, const std::function<void()>& started = {})
      : folder{(std::filesystem::temp_directory_path() / ("brassmoor-bench-" + name + "-" + std::to_string(::getpid())))
                   .string()},
        host([this] {
          std::filesystem::create_directories(folder.path);
          engine::Application::SetPersistentDataPath(folder.path);
          Realtime::Configure({.hosts = {}});  // the trusted clock asks no web host from a benchmark
          Boot::RegisterBuildList();
        }) {
    bool hasStarted = false;
    do {
      host.Frame();
      ++bootFrames;
      if (!hasStarted && BaseGameContext::Instance()->Startup().IsCompleted()) {
        hasStarted = true;
        if (started) started();
      }
    } while ((!BaseGameContext::Instance()->Startup().IsCompleted() ||
              !engine::SceneManager::GetSceneByName("MainScene").IsLoaded()) &&
             bootFrames < 10000);
  }
  void Frame() { host.Frame(); }
};
