#pragma once
// Where the live-ops documents come from: the live-ops service's base address
// for each remote-configuration server choice, and the shop catalogues' host.
// Set from the command line or the config file; with none set, nothing is
// downloaded and the client runs on its cache and the built-in documents.
#include <optional>
#include <string>

#include "game/sdk/OrvaneCalibrexPersistentData.h"

struct LiveOpsSettings {
  std::optional<std::string> liveops;  // every server choice's service, unless one is named below
  std::optional<std::string> tech, staging, dev;
  std::optional<std::string> cdn;  // the catalogues' host; default: the service's address + "/cdn"

  // Fills what is not set yet from the config file's "liveops", "liveops_tech",
  // "liveops_staging", "liveops_dev" and "liveops_cdn".
  void ReadConfigObject(const std::string& configText);
  // Installs them; false (with the reason) for an address that is not https
  // (plain http only to this machine).
  bool Apply(std::string* error) const;

  // The installed addresses, without a trailing "/"; empty when none is set.
  static std::string ServiceBase(OrvaneCalibrexServerType server);
  // One host serves the catalogues of every server choice.
  static std::string CatalogueBase();
};
