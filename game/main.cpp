// brassmoor: the game, in a window where a display is, else headless. Runs in
// real time until interrupted or closed, or for a given number of frames on a
// stepped clock.
#include <CLI/CLI.hpp>

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "engine/io/File.h"
#include "engine/io/FolderLock.h"
#include "engine/loop/Application.h"
#include "engine/loop/Player.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/time/Time.h"
#include "engine/window/Window.h"
#include "game/app/boot/BuildList.h"
#include "game/app/boot/Shutdown.h"
#include "game/battle/board/ScriptableGridData.h"
#include "game/battle/board/headless/HeadlessBoardRun.h"
#include "game/battle/flow/sim/SimulateCommand.h"
#include "game/core/time/Realtime.h"
#include "game/data/CairnManager.h"
#include "game/data/DataSettings.h"
#include "game/liveops/sdk/LiveOpsSettings.h"
#include "game/sdk/yxo/YxoSdk.h"

namespace {
std::atomic<bool> interrupted{false};
void OnSignal(int) { interrupted.store(true); }

// The longest board run, in seconds of fight, and its fastest frame rate.
constexpr double kMaxBoardSeconds = 86400;
constexpr double kMaxBoardFps = 1000;

// The whole text as a number of that type, nothing before or after it.
template <class T>
bool ParseWhole(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

// "WxH" in pixels, each from 1 to 16384.
bool ParseSize(const std::string& text, engine::WindowOptions& options) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto whole = [](std::string_view part, int32_t& out) {
    auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), out);
    return error == std::errc() && stop == part.data() + part.size() && out > 0 && out <= 16384;
  };
  std::string_view view(text);
  if (!whole(view.substr(0, x), options.width) || !whole(view.substr(x + 1), options.height)) return false;
  options.exactSize = true;
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Brassmoor"};
  std::string framesText;
  CLI::Option* framesOption =
      app.add_option("--frames", framesText, "Run this many frames at 60 per second of game time, then quit");
  DataSettings data;
  std::optional<std::string> configFile;
  app.add_option("--data", data.dataFolder, "The data folder (default: $XDG_DATA_HOME/brassmoor)");
  app.add_option("--server", data.serverUrl, "The game server to sync with, https://host[:port] (http only to this machine)");
  app.add_option("--server-key", data.serverKey, "The game server's key (or BRASSMOOR_SERVER_KEY)");
  LiveOpsSettings liveops;
  app.add_option("--liveops", liveops.liveops,
                 "The live-ops service, https://host[:port]/path (http only to this machine; default none: no download)");
  app.add_option("--liveops-cdn", liveops.cdn, "The live-ops shop catalogues' host (default: the service's address + /cdn)");
  app.add_option("--geoip", data.geoIpUrl, "The GeoIP service naming the player's country, https://host[:port]");
  app.add_option("--config", configFile,
                 "A JSON file with \"data\", \"server\", \"server_key\", \"geoip\", \"liveops\" (\"liveops_tech\", "
                 "\"liveops_staging\", \"liveops_dev\") and \"liveops_cdn\"");
  HeadlessBoardRunOptions board;
  CLI::App* boardRun = app.add_subcommand("board", "Run a board alone in one fight and print every spawn");
  boardRun->add_option("--grid", board.grid, "Grid asset, a resource path")->capture_default_str();
  boardRun->add_option("--spinners", board.spinners, "Spinners scattered on the grid")->capture_default_str();
  boardRun->add_option("--seed", board.seed, "The board's seed")->capture_default_str();
  // Their ranges are checked here rather than by CLI11, whose message prints the limits of a double.
  boardRun->add_option("--seconds", board.seconds, "Seconds of fight")->capture_default_str();
  boardRun->add_option("--fps", board.framesPerSecond, "Frames per second of wall time")->capture_default_str();
  SimulateArgs simulate;
  auto* simulateOption =
      app.add_option("--simulate", simulate.level, "Run headless battles of this level of the chapter progression (from 1)");
  std::string seedText;
  app.add_option("--seed", seedText, "The first battle's seed, 0 to 18446744073709551615 (--simulate)")
      ->needs(simulateOption);
  app.add_option("--battles", simulate.battles, "Battles to run, with seeds S, S+1, ... (--simulate)")
      ->needs(simulateOption);
  app.add_option("--jobs", simulate.jobs, "Processes that share the battles (--simulate)")->needs(simulateOption);
  app.add_option("--loadout", simulate.loadout,
                 "The board's troops, by definition name, and spell gears cast every N seconds: "
                 "\"Caveman,GearFire@3\" (--simulate)")
      ->needs(simulateOption);
  app.add_option("--deck", simulate.deck,
                 "A saved GearData JSON file: its current deck's troops, powers and total power (--simulate)")
      ->needs(simulateOption);
  app.add_option("--remote", simulate.remote,
                 "A JSON file of remote-configuration records by type name, as the publisher's SDK serves them (--simulate)")
      ->needs(simulateOption);
  app.add_option("--boss", simulate.boss,
                 "A boss troop: the level's fights become its named battle of grunts and the boss (--simulate)")
      ->needs(simulateOption);
  app.add_option("--fps", simulate.fps, "Pace the battles at this many frames per second of wall time (--simulate)")
      ->needs(simulateOption);
  // A window opens where a display is; tests, counted runs and the tools stay headless.
  bool windowForced = false, headless = false;
  engine::WindowOptions windowOptions;
  std::string sizeText, screenshot;
  auto* windowFlag = app.add_flag("--window", windowForced, "Open a window (fails without a display)");
  app.add_flag("--headless", headless, "Run without a window")->excludes(windowFlag);
  app.add_option("--size", sizeText, "The window's size in pixels, WxH (default 720x1280, scaled to fit the screen)");
  app.add_flag("--fullscreen", windowOptions.fullscreen, "Fill the screen");
  app.add_option("--screenshot", screenshot, "With --frames: write the window's pixels as PNG after the last frame");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "brassmoor: " << e.what() << "\n" << "Run with --help for the options.\n";
    return 2;
  }
  if (*simulateOption) {
    if (app.count("--seed") == 0) {
      std::cerr << "brassmoor: --simulate needs --seed\n";
      return 2;
    }
    // Read here: CLI11 would bring a seed beyond 64 bits silently to the largest one.
    if (!ParseWhole(seedText, simulate.seed)) {
      std::cerr << "brassmoor: --seed must be a whole number from 0 to 18446744073709551615\n";
      return 2;
    }
    return RunSimulateCommand(simulate, std::cout, std::cerr);
  }
  // Read here rather than by CLI11, whose range message prints the limits of a double.
  int64_t frames = -1;
  if (framesOption->count() > 0) {
    if (!ParseWhole(framesText, frames) || frames <= 0) {
      std::cerr << "brassmoor: --frames must be a positive whole number\n";
      return 2;
    }
  }

  if (!sizeText.empty() && !ParseSize(sizeText, windowOptions)) {
    std::cerr << "brassmoor: --size must be WIDTHxHEIGHT in pixels, such as 720x1280\n";
    return 2;
  }
  if (!screenshot.empty() && frames < 0) {
    std::cerr << "brassmoor: --screenshot needs --frames\n";
    return 2;
  }
  // Written into a folder that is there: the run makes none, wherever the path points.
  if (const std::filesystem::path folder = std::filesystem::path(screenshot).parent_path();
      !screenshot.empty() && !folder.empty() && !std::filesystem::is_directory(folder)) {
    std::cerr << "brassmoor: --screenshot's folder does not exist: " << folder.string() << "\n";
    return 2;
  }
  windowForced = windowForced || !screenshot.empty();

  if (boardRun->parsed()) {
    for (const auto& [name, value] : {std::pair{"--seconds", board.seconds}, std::pair{"--fps", board.framesPerSecond}})
      if (!(value > 0)) {
        std::cerr << "brassmoor: board " << name << " must be more than 0\n";
        return 2;
      }
    // A run of more than a day, or frames slower than one a second, is no
    // board anyone watches: refused rather than run for ever.
    if (board.seconds > kMaxBoardSeconds || board.framesPerSecond < 1 || board.framesPerSecond > kMaxBoardFps) {
      std::cerr << "brassmoor: board --seconds must be at most " << kMaxBoardSeconds << ", --fps from 1 to "
                << kMaxBoardFps << "\n";
      return 2;
    }
    if (!ScriptableGridData::Load(board.grid)) {
      std::cerr << "brassmoor: board --grid names no grid asset: " << board.grid << "\n";
      return 2;
    }
    const HeadlessBoardRunResult result = RunHeadlessBoard(board);
    for (const HeadlessSpawn& spawn : result.spawns)
      std::cout << spawn.step << " " << static_cast<int>(spawn.request.kind) << " " << spawn.request.what << "\n";
    std::cout << result.spawns.size() << " spawns in " << result.steps << " steps\n";
    return 0;
  }

  data.ReadEnvironment();
  std::string dataError;
  if (configFile) liveops.ReadConfigObject(engine::File::ReadAllText(*configFile).value_or(""));
  if ((configFile && !data.ReadConfigFile(*configFile, &dataError)) || !data.Apply(&dataError) ||
      !liveops.Apply(&dataError)) {
    std::cerr << "brassmoor: " << dataError << "\n";
    return 2;
  }
  // Checked before anything is read or written: a game that cannot keep its
  // records must not start, and a second game would overwrite the first's.
  engine::FolderLock dataLock(engine::Application::persistentDataPath());
  if (dataLock.Result() != engine::FolderLock::Outcome::Held) {
    std::cerr << "brassmoor: " << dataLock.Why() << "\n";
    return 2;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  // A stepped clock for a counted run, starting at the machine's time.
  engine::ManualClock stepped(engine::SystemClock().UtcNow());
  stepped.SetLocalOffset(engine::SystemClock().LocalOffset());
  if (frames >= 0) {
    engine::Time::SetClock(&stepped);
    // The stepped clock runs far ahead of the wall clock, so a web request's
    // time-out would pass before any answer could come: a counted run asks
    // the trusted clock's hosts nothing and follows the device time.
    Realtime::Configure({.hosts = {}});
  }

  std::unique_ptr<engine::Window> window;
  if (windowForced || (!headless && frames < 0 && !std::getenv("BRASSMOOR_TEST"))) {
    std::string why;
    window = engine::Window::Open(windowOptions, &why);
    if (!window && windowForced) {
      std::cerr << "brassmoor: " << why << "\n";
      return 2;
    }
    if (!window) std::cerr << "brassmoor: " << why << "; running headless\n";
  }

  // The publisher SDK as the run's settings file scripts it; its ads start the
  // ad network's bridge through the mediation adapter.
  YxoSdk::InstallMediationAdapter();
  engine::PublisherSdk::Configure(engine::PublisherSdk::LoadSettings(
      engine::File::Combine(engine::Application::assetsPath(), "PublisherSdk.json"),
      engine::Application::persistentDataPath()));

  Boot::RegisterBuildList();
  engine::Player player;
  player.Start();
  bool screenshotWritten = screenshot.empty();
  if (frames >= 0) {
    for (int64_t i = 0; i < frames && !interrupted.load() && !(window && window->CloseRequested()); ++i) {
      if (window) window->PumpEvents(player);
      // While the game server's answer is due the stepped clock stands still,
      // so a request's time-out stays on the wall clock and a local server's
      // answer arrives within the run.
      CairnManager* cairn = CairnManager::Instance();
      if (cairn && cairn->IsAwaitingServer()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      else stepped.Advance(1.0 / 60.0);
      player.RunFrame();
      if (!window) continue;
      window->Draw();
      if (!screenshot.empty() && i == frames - 1) screenshotWritten = engine::WritePng(screenshot, window->ReadPixels());
      window->Present();
    }
  } else if (window) {
    window->RunRealtime(player, interrupted);
  } else {
    player.RunRealtime(interrupted);
  }
  Boot::QuitAndSave(player);
  // The world goes down here, pending tasks first, while every service it may
  // reach still stands; left to the statics at exit, objects would be freed in
  // no order and detached tasks never.
  engine::ResetEngine();
  if (!screenshotWritten) {
    std::cerr << "brassmoor: no screenshot was written to " << screenshot << "\n";
    return 1;
  }
  return 0;
}
