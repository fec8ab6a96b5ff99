#pragma once
// The clip events that the hand-written skills of each shipped template wait
// on. A template missing one would hold its skill until the wait's cap
// (TroopAnimationController::WaitForClipEvent) every time, so a test checks
// every row against the template as it is built.
#include <string_view>
#include <vector>

struct ClipEventNeed {
  std::string_view templatePath;  // "Troops/Templates/<Name>"
  std::string_view clip;
  std::string_view event;
};

const std::vector<ClipEventNeed>& ClipEventNeeds();
