/*
 * Holds the application's settings in one static AppState that the functions here read or write
 * through S(). Values start at the struct's defaults, change through the setters, and return to
 * the defaults in Reset, except for the data path. The data folder is worked out lazily: the first
 * read with an empty path picks a default and creates it. Quit and OpenURL only record the
 * request, for a caller to find later through quitRequested and lastOpenedURL.
 */
#include "engine/loop/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine::Application {
namespace {

struct AppState {
  std::string version = "1.0.0";
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::string identifier = "com.brassmoor.game";
  std::string dataPath;
  std::string assetsPath = BRASSMOOR_ASSETS_DIR;
  bool quit = false;
  int32_t sleepTimeout = -2;  // the system setting
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::string lastOpenedURL;
};

AppState& S() {
  static AppState state;
  return state;
}

// A variable that is set but empty counts as unset and falls through to the next. BRASSMOOR_DATA
// is taken as it stands, while the others get a suffix: XDG_DATA_HOME=/x gives /x/brassmoor.
std::string DefaultDataPath() {
  if (const char* dir = std::getenv("BRASSMOOR_DATA"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/brassmoor";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/brassmoor";
  return std::filesystem::temp_directory_path().string() + "/brassmoor";
}

}  // namespace

const std::string& version() { return S().version; }
void SetVersion(std::string v) { S().version = std::move(v); }
RuntimePlatform platform() { return S().platform; }
void SetPlatform(RuntimePlatform p) { S().platform = p; }
bool isMobilePlatform() {
  return S().platform == RuntimePlatform::Android || S().platform == RuntimePlatform::IPhonePlayer;
}
const std::string& identifier() { return S().identifier; }
void SetIdentifier(std::string id) { S().identifier = std::move(id); }

const std::string& persistentDataPath() {
  if (S().dataPath.empty()) {
    S().dataPath = DefaultDataPath();
    // The error_code overload does not throw for a folder that can't be made; the path is returned
    // all the same, and later file access shows the failure.
    std::error_code error;
    std::filesystem::create_directories(S().dataPath, error);
  }
  return S().dataPath;
}
void SetPersistentDataPath(std::string path) {
  S().dataPath = std::move(path);
  std::error_code error;
  std::filesystem::create_directories(S().dataPath, error);
}
const std::string& assetsPath() { return S().assetsPath; }
void SetAssetsPath(std::string path) { S().assetsPath = std::move(path); }
bool isEditor() { return false; }

void Quit() { S().quit = true; }
bool quitRequested() { return S().quit; }
NetworkReachability internetReachability() { return S().reachability; }
void SetInternetReachability(NetworkReachability reachability) { S().reachability = reachability; }
void OpenURL(std::string url) { S().lastOpenedURL = std::move(url); }
const std::string& lastOpenedURL() { return S().lastOpenedURL; }
int32_t sleepTimeout() { return S().sleepTimeout; }
void SetSleepTimeout(int32_t seconds) { S().sleepTimeout = seconds; }

void Reset() {
  // Copied out first, because the assignment below overwrites the whole state.
  std::string data = S().dataPath;
  S() = AppState{};
  S().dataPath = data;  // tests pick their folder once per process
}

}  // namespace engine::Application
