#pragma once
// What the battle driver shows at its four points: the battle screen when the
// battle starts and again after a revive, the win popup and the fail popup.
// The driver stays free of views: a played battle gets a presentation when a
// UI exists; the simulator installs none, so its battles are the same with or
// without screens.
#include <functional>

class IBattlePresentation {
 public:
  virtual ~IBattlePresentation() = default;
  virtual void BattleStarted() = 0;
  // `onContinue` leaves the battle for the menu.
  virtual void Won(std::function<void()> onContinue) = 0;
  // `progress` is the share of the level's fights passed (0 to 1); `onRevive`
  // takes whether the revive is the premium one.
  virtual void Lost(float progress, std::function<void()> onContinue, std::function<void(bool)> onRevive) = 0;
  virtual void Revived() = 0;
};
