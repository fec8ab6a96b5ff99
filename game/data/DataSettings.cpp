/*
 * Gathers the player-data settings from several sources and then installs them. The config file
 * and the environment fill only what is still unset, so the source read first wins. Apply comes
 * last: it reads the merged values and hands them to the application, the profile manager and the
 * server class.
 */
#include "game/data/DataSettings.h"

#include <cstdlib>

#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "engine/loop/Application.h"
#include "engine/net/WebRequest.h"
#include "game/data/CairnServer.h"
#include "game/data/profile/PlayerProfileManager.h"

bool DataSettings::ReadConfigFile(const std::string& path, std::string* error) {
  std::optional<std::string> text = engine::File::ReadAllText(path);
  if (!text) {
    if (error) *error = "cannot read the config file " + path;
    return false;
  }
  std::string parseError;
  auto json = engine::json::Parse(*text, &parseError);
  if (!json || !json->is_object()) {
    if (error) *error = "the config file " + path + " is not a JSON object: " + parseError;
    return false;
  }
  auto take = [&](const char* name, std::optional<std::string>& into) {
    // A value set earlier is kept, and a member that is not a string is passed over without an
    // error.
    if (!into && json->contains(name) && (*json)[name].is_string()) into = (*json)[name].get<std::string>();
  };
  take("data", dataFolder);
  take("server", serverUrl);
  take("server_key", serverKey);
  take("geoip", geoIpUrl);
  return true;
}

void DataSettings::ReadEnvironment() {
  if (const char* key = std::getenv("BRASSMOOR_SERVER_KEY"); key && !serverKey) serverKey = key;
}

bool DataSettings::Apply(std::string* error) const {
  if (dataFolder) engine::Application::SetPersistentDataPath(*dataFolder);
  if (geoIpUrl) {
    const std::string& url = *geoIpUrl;
    const bool allowed = url.starts_with("https://") ||
                         (url.starts_with("http://") && engine::IsLoopbackOrigin(std::string_view(url).substr(7)));
    if (!allowed) {
      if (error) *error = "the GeoIP service must be https://host[:port] (http only to this machine): " + url;
      return false;
    }
    PlayerProfileManager::ConfigureGeoIp(url);
  }
  if (!serverUrl) {
    // Running without a server is valid: the environment is cleared, and a key given alone is
    // ignored.
    CairnServer::Configure(std::nullopt);
    return true;
  }
  if (!serverKey || serverKey->empty()) {
    if (error) *error = "a game server needs its key (--server-key, BRASSMOOR_SERVER_KEY or \"server_key\")";
    return false;
  }
  std::optional<CairnServer::Environment> environment = CairnServer::ParseServerUrl(*serverUrl, *serverKey, error);
  if (!environment) return false;
  CairnServer::Configure(std::move(environment));
  return true;
}
