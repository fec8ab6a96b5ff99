#pragma once
// A blocking "processing" popup that closes itself once its time-out has run
// out, counted in unscaled seconds, so a request that never answers cannot
// hold the player forever. Its opener sets the time-out when it opens.
#include "game/ui/screens/Popup.h"

class ProcessingPopup final : public Popup {
 public:
  void SetTimeOut(float seconds) { _timeOutTimer = seconds; }
  float TimeOut() const { return _timeOutTimer; }

 protected:
  void Update() override;

 private:
  float _timeOutTimer = 0;
};
