/*
 * Builds two debugger pages and lists the factories that make them. The ad page loads stored
 * switches into its fields, then each toggle callback updates field, preference and plug-in
 * together. The live-ops page shows its open button at once, or a waiting entry that the init
 * event later replaces.
 */
#include "game/debug/sdk/DebuggerPages.h"

#include "engine/platform/Clipboard.h"
#include "game/debug/liveops/LiveOpsDebugScreen.h"
#include "game/liveops/sdk/OrvaneLive.h"
#include "game/sdk/yxo/YxoSdk.h"

void YxoDebuggerScreen::SetupScreen(Debugger::Screen& screen) {
  // Read before the toggles are made, since their starting state comes from these fields.
  _isTestAdsEnabled = YxoPreferences::IsTestAdsEnabled();
  _isDebugModeEnabled = YxoPreferences::IsDebugModeEnabled();
  screen.Label("Status");
  screen.Label("Yxo Initialized", YxoSdk::IsSdkInitialized() ? "Yes" : "No");
  screen.Label("Debug Settings");
  screen.Toggle("Enable Test Ads", _isTestAdsEnabled, [this](bool on) {
    _isTestAdsEnabled = on;
    YxoPreferences::SetTestAdsEnabled(on);
    YxoSdk::SetTestAdsEnabled(on);
  });
  screen.Toggle("Enable Debug Mode", _isDebugModeEnabled, [this](bool on) {
    _isDebugModeEnabled = on;
    YxoPreferences::SetDebugModeEnabled(on);
    YxoSdk::SetDebugModeEnabled(on);
  });
  screen.Button("Copy Debug Info", [] {
    // With no info returned, the clipboard keeps its old content.
    if (std::optional<std::string> info = YxoSdk::LogSdkDebugInfo()) engine::Clipboard::SetText(*info);
  });
}

namespace Orvane::Live::Debugger {

namespace {
constexpr const char* kOpen = "Open OrvaneLive Debugger";

void AddOpenButton(::Debugger::Screen& screen) {
  screen.Button(kOpen, [] { OrvaneLiveDebuggerManager::Instance().ShowDebugScreen(); });
}
}  // namespace

void OrvaneLiveDebugger::SetupScreen(::Debugger::Screen& screen) {
  screen.image = "orvanelivelogo";
  if (OrvaneLive::IsInitialized()) {
    AddOpenButton(screen);
    return;
  }
  // This text is also the key the handler below searches by, so both strings must stay identical.
  screen.Button("!!! OrvaneLive hasn't been initialized", nullptr);
  _initFinished = OrvaneLive::SubscribeOnInitFinishedEvent([&screen] {
    if (::Debugger::Screen::Widget* waiting = screen.Find("!!! OrvaneLive hasn't been initialized"))
      waiting->visible = false;
    // Looking for the button first keeps a repeated event from adding a second one.
    if (!screen.Find(kOpen)) AddOpenButton(screen);
  });
}

}  // namespace Orvane::Live::Debugger

std::vector<std::function<std::unique_ptr<Debugger::CustomDebugger>()>> Debugger::CustomDebuggerFactories() {
  return {[] { return std::make_unique<YxoDebuggerScreen>(); },
          [] { return std::make_unique<Orvane::Live::Debugger::OrvaneLiveDebugger>(); }};
}
