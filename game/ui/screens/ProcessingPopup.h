#pragma once
// A blocking "processing" popup that closes itself once its time-out has run
// out, counted in unscaled seconds, so a request that never answers cannot
// hold the player forever. Its opener sets the time-out when it opens.
#include "game/ui/screens/Popup.h"
#include "game/ui/screens/PopupBuilder.h"

class ProcessingPopup final : public Popup {
 public:
  // Requests one that closes itself after `seconds`; an empty builder when no
  // UI is live (a headless game shows nothing).
  static PopupBuilder<ProcessingPopup> Request(float seconds);
  // Drops the request or closes its popup; nothing for an empty builder.
  static void Cancel(PopupBuilder<ProcessingPopup>& request);

  void SetTimeOut(float seconds) { _timeOutTimer = seconds; }
  float TimeOut() const { return _timeOutTimer; }

 protected:
  void Update() override;

 private:
  float _timeOutTimer = 0;
};
