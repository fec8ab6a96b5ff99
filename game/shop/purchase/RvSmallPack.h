#pragma once
// A shop pack's rewarded-video option: while its placement allows it, a press
// on the pack plays a video in place of the purchase and the watched video
// grants the pack for free, a limited number of times per period. While the
// placement is closed the pack sells normally and a timer on the trusted
// clock brings the option back when the placement reopens.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PurchaseButton;
class Timer;

class RvSmallPack final : public engine::Behaviour {
 public:
  // Set by the template. `_button` is the pack's own press button.
  engine::Ref<engine::Text> _rvCounterText;
  engine::Ref<PurchaseButton> _parentPurchaseButton;
  engine::Ref<engine::Button> _button;
  std::string _placementId;
  std::vector<engine::Ref<engine::GameObject>> _objectsToHide;

  // Offers the video while the placement allows one, else restores the pack.
  void Refresh();
  // Shows or hides every direct child of this object.
  void EnableChildren(bool enabled);
  void OnButtonClicked();
  void OnTimerComplete(Timer& timer);
  bool IsOffered() const { return _offered; }
  bool IsShowInFlight() const { return _inFlight; }
  bool HasTimer() const { return static_cast<bool>(_timer); }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void OnWatched();
  void RestoreHidden();

  std::vector<bool> _initialActiveStates;  // of `_objectsToHide`, in order
  std::shared_ptr<Timer> _timer;
  engine::Subscription _click;
  bool _offered = false;
  bool _inFlight = false;
};
