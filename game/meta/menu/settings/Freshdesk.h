#pragma once
// The support desk: its home page with the player's id, platform, version and
// paid status in the query, opened in the system browser. The site is
// authored in "FreshdeskSettings".
#include <string>

#include "engine/json/Json.h"

struct FreshdeskSettings {
  static constexpr const char* NAME = "FreshdeskSettings";
  static constexpr const char* kResourcePath = "Features/FreshdeskSettings.json";

  // The support desk's account name, which selects the support site.
  std::string _linkSuffix;
  // The host the account's site lives under: the site is https://<suffix>.<host>.
  std::string _supportHost;

  static FreshdeskSettings LoadAsset();

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("linkSuffix", &FreshdeskSettings::_linkSuffix),
                      Field("supportHost", &FreshdeskSettings::_supportHost)};
  }
};

namespace Freshdesk {

// The site's "/support/home" with user_id, platform, version and paidStatus,
// each value escaped so that no value can add a query member or leave the page.
std::string GetLink(const std::string& paidStatus);
void OpenLink(const std::string& paidStatus);

}  // namespace Freshdesk
