#pragma once
// The game's own pages of the SDK debugger: the ad network's switches and
// the live-ops client's entry. Built only with the debug tools.
#include "engine/event/Event.h"
#include "game/debug/sdk/Debugger.h"

// The ad network's plug-in: whether it runs, its test ads and debug mode
// (stored, and applied to the plug-in at once), and its debug summary.
class YxoDebuggerScreen final : public Debugger::CustomDebugger {
 public:
  bool ReSetupScreenOnShown() const override { return true; }
  std::string GetTitle() const override { return "Yxo Debugger"; }
  int32_t GetOrderIndex() const override { return 0; }
  void SetupScreen(Debugger::Screen& screen) override;

 private:
  bool _isTestAdsEnabled = false;
  bool _isDebugModeEnabled = false;
};

namespace Orvane::Live::Debugger {

// The live-ops client's entry: the button that opens its tester screen once
// the client is initialised.
class OrvaneLiveDebugger final : public ::Debugger::CustomDebugger {
 public:
  std::string GetTitle() const override { return "OrvaneLive"; }
  int32_t GetOrderIndex() const override { return 0; }
  void SetupScreen(::Debugger::Screen& screen) override;

 private:
  engine::Subscription _initFinished;
};

}  // namespace Orvane::Live::Debugger
