#pragma once
// The testers' per-cheat switches (preferences "Cheat_<name>", on when absent)
// and the funnel-tracking switch, with the cheat menu's authored settings: the
// switch names and one template per view kind. Built only with the debug tools.
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Templates.h"

struct CheatSettings {
  static constexpr const char* CHEAT_KEY_PREFIX = "Cheat";
  static constexpr const char* CHEAT_FUNNEL_TRACKING_KEY = "Cheat_AllowFunnelTracking";

  // One template and the view kind (the component class on its root) it makes.
  struct VisualElement {
    std::type_index kind;
    engine::Prefab prefab;
  };

  std::vector<std::string> Cheats;
  std::vector<VisualElement> CheatVisualElements;
  // Built by the menu from CheatVisualElements.
  std::unordered_map<std::type_index, const engine::Prefab*> CheatViewBank;

  static void EnableCheat(const std::string& cheat, bool enabled);
  static bool IsCheatEnabled(const std::string& cheat);
  static void EnableFunnelTracking(bool enabled);
  static bool IsFunnelTrackingEnabled();
};

namespace Cheats {
// The tester gate, read afresh at every call: a trusted device with debug access.
bool GateOpen();
}  // namespace Cheats
