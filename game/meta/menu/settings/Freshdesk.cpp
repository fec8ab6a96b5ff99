/*
 * Builds the support desk's address from an authored settings file and the player's data, and
 * opens it. The site part is made on first use and kept for the rest of the run; the query is put
 * together anew on each call, so it follows the current user.
 */
#include "game/meta/menu/settings/Freshdesk.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "game/core/platform/PlatformName.h"
#include "game/data/CairnManager.h"
#include "game/server/transport/CallFrame.h"

// A missing file is logged and yields settings with empty fields, not a failure the caller could
// test for.
FreshdeskSettings FreshdeskSettings::LoadAsset() {
  engine::Log::Info("Gettings FD settings");
  FreshdeskSettings settings;
  std::optional<std::string> text = engine::Resources::ReadText(kResourcePath);
  if (!text) {
    engine::Log::Error(std::string("The support desk settings are missing: ") + kResourcePath);
    return settings;
  }
  engine::json::ReadOptions options;
  options.log = true;
  options.context = NAME;
  (void)engine::json::PopulateFromText(*text, settings, options);
  return settings;
}

namespace Freshdesk {

namespace {

const std::string& HomePage() {
  // The static initializer runs once, so the settings file is read and logged about only on the
  // first link.
  static const std::string page = [] {
    FreshdeskSettings settings = FreshdeskSettings::LoadAsset();
    return "https://" + Cairn::CallFrame::EscapeDataString(settings._linkSuffix) + "." + settings._supportHost +
           "/support/home";
  }();
  return page;
}

std::string Value(std::string_view text) { return Cairn::CallFrame::EscapeDataString(text); }

}  // namespace

std::string GetLink(const std::string& paidStatus) {
  CairnManager* cairn = CairnManager::Instance();
  // Without a manager the user_id member stays in the query with an empty value.
  const std::string userId = cairn ? cairn->UserId() : std::string();
  return HomePage() + "?user_id=" + Value(userId) + "&platform=" + Value(PlatformName()) +
         "&version=" + Value(engine::Application::version()) + "&paidStatus=" + Value(paidStatus);
}

void OpenLink(const std::string& paidStatus) { engine::Application::OpenURL(GetLink(paidStatus)); }

}  // namespace Freshdesk
