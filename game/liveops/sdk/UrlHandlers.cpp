/*
 * Builds the offers and shop catalogue addresses from the saved debug choices, the app's identity
 * and the configured bases. Each constructor fixes the base, and without one GetURL returns an
 * empty string. The offers handler picks its form at each GetURL call: simulation first, then
 * sandbox, then the live query. The shop handler picks its form once, in the constructor, and each
 * call fills in only the shop id. A newly saved server therefore takes effect only with new
 * handlers.
 */
#include "game/liveops/sdk/UrlHandlers.h"

#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/text/PlainName.h"
#include "game/liveops/game/ShopManagementClass.h"
#include "game/liveops/sdk/LiveOpsSettings.h"
#include "game/liveops/sdk/TimeProvider.h"
#include "game/sdk/OrvaneCalibrexPersistentData.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/OrvanePimentraVariables.h"
#include "game/server/transport/CallFrame.h"

namespace {

namespace Saved = OrvaneCalibrexPersistentData;

// A query key or value: escaped, but for the characters a query value may hold
// as they are, so ordinary values (the time stamp) go out unchanged.
std::string QueryPart(std::string_view text) { return Cairn::CallFrame::EscapeDataString(text, ":@/,"); }

// Escapes each id and puts commas between them: ids 12 and 34 give "12,34". The id callable picks
// the member, so one template serves segments, tests and cohorts.
template <class List, class Id>
std::string Joined(const List& list, Id id) {
  std::string out;
  for (const auto& item : list) {
    if (!out.empty()) out += ',';
    out += QueryPart(id(item));
  }
  return out;
}

}  // namespace

OfferUrlHandler::OfferUrlHandler() {
  const std::string base = LiveOpsSettings::ServiceBase(Saved::SavedServer());
  if (!base.empty()) _url = base + "/api/offers";
}

// Static, so the shop handler can ask without an offers handler. Saved A/B tests alone do not
// count: without cohorts or segments the request is not a simulation.
bool OfferUrlHandler::isSimulation() {
  const auto& cohorts = Saved::SavedCohorts();
  const auto& segments = Saved::SavedSegments();
  return (cohorts && !cohorts->empty()) || (segments && !segments->empty());
}

std::string OfferUrlHandler::GetURL() {
  if (_url.empty()) return {};
  std::string url;
  if (isSimulation()) {
    url = _url + "/simulations?appId=" + QueryPart(Saved::SavedAppId()) + "&platform=" + _platform +
          "&appVersion=" + QueryPart(engine::Application::version()) + "&versionId=" + QueryPart(Saved::SavedVersionId());
    const auto& segments = Saved::SavedSegments();
    if (segments && !segments->empty())
      url += "&segments=" + Joined(*segments, [](const auto& s) { return s.Id; });
    const auto& tests = Saved::SavedABTests();
    const auto& cohorts = Saved::SavedCohorts();
    // Tests and cohorts go out as two lists that can only be matched by position, so they are sent
    // only when equally long: two tests with one cohort add neither parameter.
    if (tests && cohorts && !tests->empty() && tests->size() == cohorts->size())
      url += "&abTestId=" + Joined(*tests, [](const auto& t) { return t.Id; }) +
             "&cohortId=" + Joined(*cohorts, [](const auto& c) { return c.Id; });
  } else if (const auto& sandbox = Saved::SavedSandbox()) {
    // Reached only when no simulation is saved, so cohorts or segments win over a sandbox.
    url = _url + "/sandboxes?appId=" + QueryPart(Saved::SavedAppId()) + "&sandboxId=" + QueryPart(sandbox->Id);
  } else {
    std::string query;
    // The separator goes before each pair but the first, so the query is well formed even when the
    // publisher gives no parameters.
    auto add = [&](std::string_view key, std::string_view value) {
      if (!query.empty()) query += '&';
      query += QueryPart(key) + "=" + QueryPart(value);
    };
    for (const auto& [key, value] : OrvanePimentraVariables::GetQZParams()) add(key, value);
    add("bundle_id", engine::Application::identifier());
    add("app_version", engine::Application::version());
    add("platform", _platform);
    add("date_time", TimeProvider::Now().ToString("yyyy-MM-ddTHH:mm:ss.fffZ"));
    url = _url + "?" + query;
  }
  // The '&' fits all three forms, since each already has its '?' and at least one parameter.
  return url + "&ol_version=" + OrvaneLive::kVersion;
}

ShopUrlHandler::ShopUrlHandler() {
  // Only the bundle is escaped here. The placeholder is added raw, braces included, because GetURL
  // searches for that exact text.
  const std::string bundle = QueryPart(engine::Application::identifier());
  if (!OfferUrlHandler::isSimulation()) {
    const std::string host = LiveOpsSettings::CatalogueBase();
    if (!host.empty()) _url = host + "/" + bundle + "/" + kPlaceholder + ".json";
    return;
  }
  const std::string base = LiveOpsSettings::ServiceBase(Saved::SavedServer());
  if (base.empty()) return;
  _url = base + "/api/shop/simulations?appId=" + bundle + "&versionId=" +
         (Saved::SavedStatus() == Status::live ? "live" : "wip") + "&shopId=" + kPlaceholder;
}

// Looked up at each GetURL call, so a remote shop id that arrives after construction is still
// used.
std::string ShopUrlHandler::ShopId() {
  auto item = OrvanePimentra::GetItem<ShopManagementClass>();
  if (!item || item->shopId.empty()) return "default";
  // The id enters the address unescaped, so this check is what keeps '/', '?' and '&' out of it.
  if (engine::IsPlainName(item->shopId)) return item->shopId;
  engine::Log::Warning("The remote shop id is not 1 to 64 letters, digits, '_' and '-'; the default shop is used.");
  return "default";
}

std::string ShopUrlHandler::GetURL() {
  if (_url.empty()) return {};
  std::string url = _url;
  // The search cannot miss: both forms the constructor stores hold the placeholder, and an empty
  // address has already returned. A new form without it would make replace throw. The work is done
  // on a copy, so _url keeps its placeholder for the next call.
  url.replace(url.find(kPlaceholder), std::string_view(kPlaceholder).size(), ShopId());
  return url;
}
