#pragma once
// The screen behind the end popups: it opens the win popup or the fail popup
// as a priority popup, so either waits until no other popup is open.
#include <functional>

#include "game/ui/screens/Screen.h"

class EndScreen final : public UI::Screen {
 public:
  static constexpr int32_t kPopupPriority = 1;

  // Without a popup template nothing would lead back: the battle then goes
  // on to the menu at once (logged).
  void OpenWin(std::function<void()> onContinue);
  void OpenLose(float progress, std::function<void()> onContinue, std::function<void(bool)> onRevive);
};
