#pragma once
// The time left of an offer on its screen or button: days, hours, then
// hh:mm:ss, then mm:ss, and "LastChance" once the window has closed.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Text.h"
#include "game/liveops/features/TimeConditions.h"

class Countdown : public engine::Behaviour {
 public:
  bool _useShortTxt = false;  // fixed short forms instead of the translated ones
  engine::Ref<engine::Text> _countdownText;
  engine::Ref<engine::GameObject> _container;  // none: this object

  // Hidden when `display` is false (the window is kept); else shown on
  // `activeTime` and refreshed every `refreshRate`-th frame (-1: every frame).
  void Init(bool display, std::weak_ptr<TimeConditions> activeTime, int32_t refreshRate);
  void Display(bool active);
  // False without a window (or once its feature is gone); else whether no time is left.
  bool IsOver() const;

  // The label's text for `left`: a pure function of the time and the form.
  static std::string Text(engine::TimeSpan left, bool useShortText);

 protected:
  void Update() override;

 private:
  std::weak_ptr<TimeConditions> _activeTime;
  int32_t _clampedRefreshRate = -1;
};
