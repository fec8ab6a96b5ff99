/*
 * Keeps one process-wide set of addresses. ReadConfigObject fills the gaps of a settings object,
 * Apply checks and installs it, and the static getters read what was installed. The getters give
 * empty texts before the first Apply and again after the engine's reset hook has run.
 */
#include "game/liveops/sdk/LiveOpsSettings.h"

#include "engine/json/Json.h"
#include "engine/loop/Player.h"
#include "engine/net/WebRequest.h"

namespace {

struct Installed {
  std::string tech, staging, dev, cdn;
};

Installed& Current() {
  static Installed installed;
  return installed;
}

[[maybe_unused]] const bool hooked = [] {
  engine::AddResetHook([] { Current() = {}; });
  return true;
}();

std::string Trimmed(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

bool Allowed(const std::optional<std::string>& url, std::string* error) {
  if (!url) return true;
  if (url->starts_with("https://") && url->size() > 8) return true;
  if (url->starts_with("http://") && engine::IsLoopbackOrigin(url->substr(7))) return true;
  if (error) *error = "the live-ops address " + *url + " must be https:// (plain http only to this machine)";
  return false;
}

}  // namespace

void LiveOpsSettings::ReadConfigObject(const std::string& configText) {
  auto json = engine::json::Parse(configText);
  if (!json || !json->is_object()) return;
  auto take = [&](const char* name, std::optional<std::string>& into) {
    // A value already set stays, so the source read first wins.
    if (!into && json->contains(name) && (*json)[name].is_string()) into = (*json)[name].get<std::string>();
  };
  take("liveops", liveops);
  take("liveops_tech", tech);
  take("liveops_staging", staging);
  take("liveops_dev", dev);
  take("liveops_cdn", cdn);
}

bool LiveOpsSettings::Apply(std::string* error) const {
  // All addresses are checked before one is installed, so a refusal leaves the earlier set in
  // force.
  for (const auto* url : {&liveops, &tech, &staging, &dev, &cdn})
    if (!Allowed(*url, error)) return false;
  const std::string all = Trimmed(liveops.value_or(""));
  Installed& installed = Current();
  installed.tech = Trimmed(tech.value_or(all));
  installed.staging = Trimmed(staging.value_or(all));
  installed.dev = Trimmed(dev.value_or(all));
  // Trimming `all` first avoids a double slash before "cdn". Without `liveops` the default stays
  // empty rather than "/cdn", so naming only `tech` leaves the catalogues without a host.
  installed.cdn = Trimmed(cdn.value_or(all.empty() ? "" : all + "/cdn"));
  return true;
}

std::string LiveOpsSettings::ServiceBase(OrvaneCalibrexServerType server) {
  switch (server) {
    case OrvaneCalibrexServerType::staging: return Current().staging;
    case OrvaneCalibrexServerType::dev: return Current().dev;
    // Leaves the switch for the final return, so a value outside the listed cases also gets the
    // tech address.
    case OrvaneCalibrexServerType::tech: break;
  }
  return Current().tech;
}

std::string LiveOpsSettings::CatalogueBase() { return Current().cdn; }
