#pragma once
// The settings of the player-data layer given on the command line or in a
// config file: where the data folder is and which game server to sync with.
// The server key is a secret: it comes from a setting, never from the code,
// and is never printed.
#include <optional>
#include <string>

struct DataSettings {
  std::optional<std::string> dataFolder;
  std::optional<std::string> serverUrl;
  std::optional<std::string> serverKey;
  // The GeoIP service that names the player's country, https://host[:port]
  // (http only to this machine); none: the device region alone.
  std::optional<std::string> geoIpUrl;

  // Fills what is not set yet from a JSON file {"data": ..., "server": ...,
  // "server_key": ..., "geoip": ...}; false (with the reason) when it cannot be read.
  bool ReadConfigFile(const std::string& path, std::string* error);
  // Fills a key not set yet from the environment (BRASSMOOR_SERVER_KEY), which
  // keeps it out of the process list.
  void ReadEnvironment();
  // Installs the data folder and the server environment; false (with the
  // reason) for a server or GeoIP address that is not allowed or a server
  // without a key.
  bool Apply(std::string* error) const;
};
