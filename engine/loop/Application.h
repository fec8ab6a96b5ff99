#pragma once
// What the game asks of the application: its version, platform, data folder,
// store identifier, and the requests to quit or keep the screen awake.
#include <cstdint>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsEditor };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

namespace Application {
const std::string& version();
void SetVersion(std::string version);
RuntimePlatform platform();
void SetPlatform(RuntimePlatform platform);
bool isMobilePlatform();
const std::string& identifier();
void SetIdentifier(std::string id);
// The per-user data folder: $BRASSMOOR_DATA, else $XDG_DATA_HOME/brassmoor,
// else ~/.local/share/brassmoor. Created on first use.
const std::string& persistentDataPath();
void SetPersistentDataPath(std::string path);
// The folder of the shipped assets.
const std::string& assetsPath();
void SetAssetsPath(std::string path);
bool isEditor();

void Quit();
bool quitRequested();

// What the device reports of its connection (reachable by default; tests set it).
NetworkReachability internetReachability();
void SetInternetReachability(NetworkReachability reachability);
// Opening a web page is the platform's: the address is recorded for tests.
void OpenURL(std::string url);
const std::string& lastOpenedURL();

// Screen sleep time-out in seconds; -1 = never sleep.
int32_t sleepTimeout();
void SetSleepTimeout(int32_t seconds);

void Reset();
}  // namespace Application

}  // namespace engine
